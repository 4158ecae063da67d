#pragma once
// A day's record: choose, add, delete, today, the last day, and the reminder at start.
#include <QDate>

namespace calendarapp {

class frmMain;

namespace modActions {

// The date value 0 ("12:00:00 AM"), which no day has.
QDate EmptyDate();
// What a date box that holds no date compares as.
QDate FallbackDate();  // 12/12/9999

// Makes the record of `date` current, adding one when the file has none for it. The empty date
// does nothing; errors are ignored step by step.
void ChooseDay(frmMain& form, QDate& date);
// Appends a record for `date` (the empty date: the calendar's own, written back into `date`).
void AddDay(frmMain& form, QDate& date);
void DeleteDay(frmMain& form, bool& addAfter);
int LastRowIndex(frmMain& form);
QDate CurrentRecordDate(frmMain& form);
void DropIfEmpty(frmMain& form);
void ShowLastDay(frmMain& form);
void ShowToday(frmMain& form);
// Three beeps and "Today's Events" when today has notes and Alarm is on.
void Reminder(frmMain& form);

// Whether the last ChooseDay found its day among the records.
bool Found();

}  // namespace modActions
}  // namespace calendarapp
