#pragma once
// Printing a day: its date as a bold heading and its notes below, as one RTF document printed on
// the printer the person picks.
#include <QDate>
#include <QString>

namespace calendarapp {

class frmMain;

namespace modPrint {

// `text` with every CR replaced by `par`; line feeds and all else kept.
QString ToRtfLines(const QString& text, const QString& par);
// Text made safe inside an RTF document: \ { } escaped, characters outside code page 1252 as \uN?.
QString RtfText(const QString& text);
// The document of one day.
QString DayDocument(const QDate& date, const QString& notes);
void PrintDay(frmMain& form);

}  // namespace modPrint
}  // namespace calendarapp
