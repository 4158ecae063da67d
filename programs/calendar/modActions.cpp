/*
 * Moves the calendar file's current record to a chosen day and keeps the bound date and notes
 * boxes in step with it. ChooseDay is the hub. It drops the current record when its notes are
 * empty, writes pending notes and seeks the day through the Date index. If that fails it walks the
 * grid rows, and it appends a record with AddDay when nothing matches. The recordset steps in
 * ChooseDay, AddDay, DeleteDay and ShowLastDay run inside ignoringErrors, so a failed step is
 * skipped and the next one still runs.
 */
#include "programs/calendar/modActions.h"

#include <QApplication>

#include "platform/calendar/MonthCalendar.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"
#include "platform/data/BoundGrid.h"
#include "platform/data/BoundTextBox.h"
#include "platform/data/DataControl.h"
#include "platform/forms/Interaction.h"
#include "programs/calendar/forms/frmMain.h"
#include "programs/calendar/modProp.h"

namespace calendarapp::modActions {

namespace {
// Set false at the start of every ChooseDay and true only when its day is located; read through
// Found().
bool g_found = false;

// Runs one step of a procedure whose errors are ignored.
template <class Step>
void ignoringErrors(Step step) {
  // Only com::Error is swallowed; any other exception still leaves the step and its caller.
  try {
    step();
  } catch (const com::Error&) {
  }
}

QString dateText(const QDate& date) { return com::Variant(QDateTime(date, QTime(0, 0))).toString(); }

// The first record in file order whose date is `date`, through the file's index on Date.
bool seekDay(data::Recordset& records, const QDate& date) {
  // The index is switched only when it differs, so repeated seeks reuse the Date index already
  // set.
  if (records.Index() != QLatin1String("Date")) records.setIndex(QStringLiteral("Date"));
  records.Seek(QStringLiteral("="), com::Variant(QDateTime(date, QTime(0, 0))));
  return !records.NoMatch();
}
}  // namespace

QDate EmptyDate() { return QDate(1899, 12, 30); }
QDate FallbackDate() { return QDate(9999, 12, 12); }
bool Found() { return g_found; }

int LastRowIndex(frmMain& form) {
  const int count = form.Data1->Recordset().RecordCount();
  // An empty file gives 0, not -1, so the row walk in ChooseDay still visits row 0 once.
  return count == 0 ? 0 : count - 1;
}

QDate CurrentRecordDate(frmMain& form) {
  try {
    // Text that cannot be read as a date either throws or gives an invalid date; both fall through
    // to FallbackDate.
    const QDateTime d = com::Variant(form.txtDate->Text()).toDate();
    if (d.isValid()) return d.date();
  } catch (const com::Error&) {
  }
  return FallbackDate();
}

void ChooseDay(frmMain& form, QDate& date) {
  if (!date.isValid() || date == EmptyDate()) return;
  // Leaving a day whose notes are empty deletes its record first, so unused days do not pile up in
  // the file.
  if (form.txtDetails->Text().isEmpty()) {
    bool addAfter = false;
    DeleteDay(form, addAfter);
  }
  g_found = false;
  bool looked = false;
  ignoringErrors([&] {
    // The pending notes go into their day before the record moves.
    form.Data1->UpdateRecord();
    data::Recordset& records = form.Data1->Recordset();
    g_found = seekDay(records, date);
    looked = true;
  });
  if (!looked) {
    // No index (a file from elsewhere): walk the rows as the grid shows them.
    int last = 0;
    ignoringErrors([&] { last = LastRowIndex(form); });
    for (int i = 0; i <= last; ++i) {
      ignoringErrors([&] { form.DBGrid->setRow(i); });
      if (CurrentRecordDate(form) == date) {
        g_found = true;
        break;
      }
    }
  }
  // After AddDay the appended record is made current by moving to the last row.
  if (!g_found) {
    AddDay(form, date);
    ignoringErrors([&] { form.Data1->Recordset().MoveLast(); });
  }
}

void AddDay(frmMain& form, QDate& date) {
  if (!date.isValid() || date == EmptyDate()) date = form.Cal1->value();
  ignoringErrors([&] {
    data::Recordset& records = form.Data1->Recordset();
    // The date is set in the bound box between AddNew and Update, so Update stores it into the new
    // record.
    records.AddNew();
    form.txtDate->setText(dateText(date));
    records.Update();
  });
}

void DeleteDay(frmMain& form, bool& addAfter) {
  ignoringErrors([&] {
    data::Recordset& records = form.Data1->Recordset();
    records.Delete();
    // MoveFirst gives the bound boxes a current record again once the deleted one is gone.
    records.MoveFirst();
  });
  if (addAfter) {
    // The empty date makes AddDay take the calendar's date, so deleting with addAfter leaves a
    // fresh record for the shown day.
    QDate empty = EmptyDate();
    AddDay(form, empty);
  }
}

void DropIfEmpty(frmMain& form) {
  if (form.txtDetails->Text().isEmpty()) {
    bool addAfter = false;
    DeleteDay(form, addAfter);
  }
}

void ShowLastDay(frmMain& form) {
  ignoringErrors([&] {
    data::Recordset& records = form.Data1->Recordset();
    // An empty file returns here, leaving the calendar on its own date.
    if (records.RecordCount() == 0) return;
    records.MoveLast();
    form.Cal1->setValue(com::Variant(form.txtDate->Text()).toDate().date());
  });
}

void ShowToday(frmMain& form) {
  QDate today = QDate::currentDate();
  form.Cal1->setValue(today);
  ChooseDay(form, today);
}

void Reminder(frmMain& form) {
  if (form.txtDetails->Text().isEmpty() || !form.Prop().Get_Alarm()) return;
  for (int i = 0; i < 3; ++i) QApplication::beep();
  forms::MsgBox(form.txtDate->Text() + QStringLiteral("\r\n\r\n") + form.txtDetails->Text(), forms::vbInformation,
                QStringLiteral("Today's Events"));
}

}  // namespace calendarapp::modActions
