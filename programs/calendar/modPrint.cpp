/*
 * Turns the current day's date and notes into one RTF document and prints it through the shared
 * print helper. DayDocument builds the text. PrintDay reads the bound boxes and calls it, and
 * turns any com::Error other than a cancel into a failure message, preceded by the error's details
 * when Debug_mode is on.
 */
#include "programs/calendar/modPrint.h"

#include <QLocale>

#include "platform/com/Error.h"
#include "platform/data/BoundTextBox.h"
#include "platform/data/DataControl.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/richtext/RichTextBox.h"
#include "programs/calendar/forms/frmMain.h"
#include "programs/calendar/modActions.h"
#include "programs/calendar/modFile.h"
#include "programs/calendar/modProp.h"
#include "programs/common/PrintDocument.h"

namespace calendarapp::modPrint {

QString DayDocument(const QDate& date, const QString& notes) {
  // A fixed US English locale keeps day and month names the same whatever the system language,
  // e.g. 2026-03-05 gives "Thursday, March 5, 2026".
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  QString doc = common::PrintHeader();
  const QString kCrLf = QStringLiteral("\r\n");
  doc += kCrLf + QStringLiteral("\\deflang1033\\pard\\plain\\f0\\fs28\\cf0") + kCrLf;
  doc += QStringLiteral("\\b ") + english.dayName(date.dayOfWeek()) + QStringLiteral(", ") +
         english.monthName(date.month()) + u' ' + QString::number(date.day()) + QStringLiteral(", ") +
         QString::number(date.year());
  doc += QStringLiteral(" \\pard\\plain\\f0\\fs24\\cf0 \\par \\par ");
  doc += common::ToRtfLines(common::RtfText(notes), QStringLiteral(" \\par "));
  doc += kCrLf + QStringLiteral("\\par }");
  return doc;
}

void PrintDay(frmMain& form) {
  try {
    const QDate date = com::Variant(form.txtDate->Text()).toDate().date();
    common::PrintRtf(*form.rtfPrint, form.ComDlg, DayDocument(date, form.txtDetails->Text()));
  } catch (const com::Error& e) {
    if (e.number == 32755) return;  // the printer dialog's Cancel
    if (form.Prop().Get_Debug_mode()) {
      // No system call of ours sets a last error code: it reads 0.
      forms::MsgBox(e.description + QStringLiteral("\r\n") + QString::number(e.number) + QStringLiteral("\r\n") +
                        e.source + QStringLiteral("\r\n0"),
                    forms::vbOKOnly, forms::App::Title());
    }
    // Shown for every failure but a cancel, whether or not the debug box came first.
    forms::MsgBox(QStringLiteral("Printing of date and notes failed\r\nPlease check your print settings\r\n"
                                 "If error presists please contact customer support"),
                  forms::vbCritical, forms::App::Title());
  }
}

}  // namespace calendarapp::modPrint
