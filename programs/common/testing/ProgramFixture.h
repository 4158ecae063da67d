#pragma once
// A program run in the test's own process: its own root with the suite's four controls registered,
// every prompt answered from a script, Exit counted instead of ending the process and every modal
// form handled by the test (onModal_; unset: rejected).
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/forms/App.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/testsupport/TempRoot.h"

class QDialog;

namespace common {

class ProgramFixture : public testsupport::TempRootTest {
 protected:
  // `program`: the executable's name and title; `settingsKey`: its key under HKEY_CURRENT_USER.
  ProgramFixture(QString program, QString settingsKey);
  // With the program's own title and description, and the control libraries it places.
  ProgramFixture(forms::AppInfo app, QString settingsKey, QStringList controls);
  void SetUp() override;
  void TearDown() override;

 public:
  // The command line the next start procedure sees.
  void setCommandLine(const QStringList& args) const;
  // Copies a file of the suite folder beside the running program (its templates).
  void besideProgram(const QString& suiteFile) const;
  // A writable copy of a file of the suite folder (a template) at `relative` in the root, replacing
  // what was there; its path.
  QString copyOfSuiteFile(const QString& suiteFile, const QString& relative) const;

  QString setting(const QString& name) const;  // "<missing>" when there is none
  void setSetting(const QString& name, const QString& value) const;
  QStringList messages() const;  // the message boxes asked, as their texts

  std::unique_ptr<forms::ScriptedInteraction> script_;
  std::function<int(QDialog&)> onModal_;
  int ends_ = 0;               // how often the program ended
  std::vector<int> endCodes_;  // with which exit codes

  // The four controls every program places.
  static QStringList suiteControls();

 private:
  forms::AppInfo app_;
  QString settingsKey_;
  QStringList controls_;
};

}  // namespace common
