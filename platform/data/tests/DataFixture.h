#pragma once
// Contacts and calendar files made from the built templates, and a look at them through SQLite
// itself, so the tests check what really stands in the file.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/testsupport/TempRoot.h"

namespace datatest {

class DataTest : public testsupport::TempRootTest {
 protected:
  // A copy of the contacts template with `names` as records (Name field, other fields "").
  QString contactsFile(const QString& name, const QStringList& names = {});
  // A copy of the calendar template with (ISO date, details) records.
  QString calendarFile(const QString& name, const std::vector<std::pair<QString, QString>>& days = {});
};

// The built templates.
QString contactsTemplate();
QString calendarTemplate();

// Runs SQL on a file with SQLite directly; returns the rows, fields joined by '|' (NULL as "<null>").
QStringList query(const QString& file, const QString& sql);
void exec(const QString& file, const QString& sql);

}  // namespace datatest
