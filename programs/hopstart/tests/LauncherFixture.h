#pragma once
// The launcher's form loaded in this process with a scripted seam, its end noted instead of ending
// the test, and the registry control registered in the test's own root.
#include <QStringList>
#include <memory>

#include "platform/forms/ScriptedInteraction.h"
#include "platform/testsupport/TempRoot.h"
#include "programs/hopstart/forms/frmMain.h"

class LauncherFixture : public testsupport::TempRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads and shows frmMain as if started with `args` (argv[1..]).
  hopstart::frmMain& start(const QStringList& args);
  // Waits until the form has ended the program; false after a few seconds.
  bool waitForEnd();

  void writeEntry(const QString& name, const QString& path);
  QString entry(const QString& name);
  // The own entry as the launcher writes it in this process.
  static QString ownEntry();

  // A shell script that writes `marker` when it runs.
  QString writeProgram(const QString& relative, const QString& marker);

  std::unique_ptr<forms::ScriptedInteraction> script_;
  std::unique_ptr<hopstart::frmMain> form_;
  int ends_ = 0;
};

// Waits for `condition`, processing events, up to `timeoutMs`.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
