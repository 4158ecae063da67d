#pragma once
// The wizard in this process, in its own root with the suite's controls registered, every prompt
// answered from a script.
#include <QStringList>
#include <functional>
#include <memory>

#include "programs/common/testing/ProgramFixture.h"
#include "programs/ferrystow/forms/frmMain.h"

class WizardFixture : public common::ProgramFixture {
 public:
  WizardFixture() : ProgramFixture(QStringLiteral("Ferrystow"), QStringLiteral("Software\\Tallowby\\Ferrystow")) {}
  void TearDown() override;

  // Runs the start procedure with `args` as the command line.
  ferrystow::frmMain& start(const QStringList& args = {});
  ferrystow::frmMain& main() const;

  // Clicks a status bar panel ("about", "back", "next") as a person would.
  void clickPanel(const QString& key);
  void next() { clickPanel(QStringLiteral("next")); }
  void back() { clickPanel(QStringLiteral("back")); }
  bool backEnabled() const;
  QString status() const;

  // Walks a backup of `source` into `archive` from the welcome page to the finish page.
  void backUp(const QString& source, const QString& archive);
  // Walks a restore of `archive` into `folder` from the welcome page to the finish page;
  // `beforeRun` queues the answers the run itself needs.
  void restore(const QString& archive, const QString& folder, const std::function<void()>& beforeRun = {});

  QString finishText() const;
  // Names in the temporary folder (a run leaves none behind).
  QStringList tempFiles() const;

  // Info-ZIP's own view of an archive.
  static int unzipTest(const QString& archive);
  static QStringList unzipNames(const QString& archive);
  static int runTool(const QString& program, const QStringList& args, const QString& folder = {});
};

// Whether two folders hold the same files with the same bytes (and the same empty folders).
::testing::AssertionResult sameTree(const QString& expected, const QString& actual);
