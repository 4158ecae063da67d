#pragma once
// Printing a day: its date as a bold heading and its notes below, as one RTF document printed on
// the printer the person picks.
#include <QDate>
#include <QString>

namespace calendarapp {

class frmMain;

namespace modPrint {

// The document of one day.
QString DayDocument(const QDate& date, const QString& notes);
void PrintDay(frmMain& form);

}  // namespace modPrint
}  // namespace calendarapp
