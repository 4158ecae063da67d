#pragma once
// Rolodane in this process, in its own root with the suite's controls registered, every prompt
// answered from a script and every modal form handled by the test.
#include <QStringList>
#include <functional>
#include <memory>

#include "programs/common/testing/ProgramFixture.h"
#include "programs/rolodane/forms/frmMain.h"

class RolodaneFixture : public common::ProgramFixture {
 public:
  RolodaneFixture() : ProgramFixture(QStringLiteral("Rolodane"), QStringLiteral("Software\\Tallowby\\Rolodane")) {}
  void SetUp() override;
  void TearDown() override;

  // A contacts file (a copy of the template) holding these entries: each a list of up to twelve
  // field texts in record order.
  QString makeContacts(const QString& name, const std::vector<QStringList>& entries = {});
  rolodane::frmMain& start(const QStringList& args = {});
  rolodane::frmMain& startWith(const QString& file);
  rolodane::frmMain& main() const;

  // The Name field of every record, in stored order.
  static QStringList names(const QString& file);

  QStringList boxes() const;  // the twelve boxes' text
};
