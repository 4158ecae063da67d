#pragma once
// Rolodane in this process, in its own root with the suite's controls registered, every prompt
// answered from a script and every modal form handled by the test.
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/forms/ScriptedInteraction.h"
#include "platform/testsupport/TempRoot.h"
#include "programs/rolodane/forms/frmMain.h"

class QDialog;

class RolodaneFixture : public testsupport::TempRootTest {
 public:
  void SetUp() override;
  void TearDown() override;

  // A contacts file (a copy of the template) holding these entries: each a list of up to twelve
  // field texts in record order.
  QString makeContacts(const QString& name, const std::vector<QStringList>& entries = {});
  rolodane::frmMain& start(const QStringList& args = {});
  rolodane::frmMain& startWith(const QString& file);
  rolodane::frmMain& main() const;

  QString setting(const QString& name) const;
  void setSetting(const QString& name, const QString& value) const;
  // The Name field of every record, in stored order.
  static QStringList names(const QString& file);

  QStringList messages() const;
  QStringList boxes() const;  // the twelve boxes' text

  std::unique_ptr<forms::ScriptedInteraction> script_;
  std::function<int(QDialog&)> onModal_;
  int ends_ = 0;
};
