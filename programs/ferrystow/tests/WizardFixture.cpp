/*
 * Drives the wizard inside the test process. `start` sets the command line and builds the main
 * form, and every other helper reaches that form through modGen, so `start` must run first.
 * Navigation clicks the keyed status bar panels with the mouse. `backUp` and `restore` queue a
 * script answer before each browse click, so the dialog that click raises returns it. Archives are
 * checked by running Info-ZIP as a separate process, and `sameTree` compares two folders by
 * relative name and by bytes.
 */
#include "programs/ferrystow/tests/WizardFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "platform/forms/App.h"
#include "platform/forms/KeyedStatusBar.h"
#include "programs/ferrystow/forms/WizardPages.h"
#include "programs/ferrystow/modGen.h"

// Unloads the wizard before the base fixture tears down its own state.
void WizardFixture::TearDown() {
  ferrystow::modGen::Unload();
  ProgramFixture::TearDown();
}

ferrystow::frmMain& WizardFixture::start(const QStringList& args) {
  setCommandLine(args);
  return *ferrystow::modGen::Main();
}

ferrystow::frmMain& WizardFixture::main() const { return *ferrystow::modGen::MainWindow(); }

void WizardFixture::clickPanel(const QString& key) {
  forms::StatusBarPanel* panel = main().StatusBar1->panel(key);
  // Clicks at the panel's centre, so the press lands inside the panel as a person's click would.
  QTest::mouseClick(panel, Qt::LeftButton, {}, panel->rect().center());
}

bool WizardFixture::backEnabled() const { return main().StatusBar1->panel(QStringLiteral("back"))->isEnabled(); }

// The status text is read by index 3, the one panel the other helpers never reach by key.
QString WizardFixture::status() const { return main().StatusBar1->panel(3)->text(); }

void WizardFixture::backUp(const QString& source, const QString& archive) {
  main().pagWelc->optBackup->setChecked(true);
  next();
  // Each answer is queued before its browse click, so the prompt that click raises takes it. The
  // last two `next()` calls go from the file page to review, and then from review through the run
  // to finish.
  script_->answerFolder(source);
  main().cmdBrowse_Click();
  next();
  script_->answerFile(archive);
  main().cmdFile_Click();
  next();
  next();
}

void WizardFixture::restore(const QString& archive, const QString& folder, const std::function<void()>& beforeRun) {
  main().pagWelc->optRestore->setChecked(true);
  next();
  script_->answerFile(archive);
  main().cmdFile_Click();
  next();
  script_->answerFolder(folder);
  main().cmdBrowse_Click();
  next();
  // Runs on the review page, before the `next()` that starts the run, so any answer it queues,
  // such as a password, is already waiting when the run asks.
  if (beforeRun) beforeRun();
  next();
}

QString WizardFixture::finishText() const { return main().pagFinish->lblFinish->text(); }

QStringList WizardFixture::tempFiles() const {
  return QDir(root() + QStringLiteral("/windows/temp")).entryList(QDir::Files | QDir::Hidden);
}

int WizardFixture::runTool(const QString& program, const QStringList& args, const QString& folder) {
  QProcess p;
  if (!folder.isEmpty()) p.setWorkingDirectory(folder);
  p.start(program, args);
  // A process that runs past 30 seconds, or that crashes, gives -1, so callers can treat only 0 as
  // success.
  if (!p.waitForFinished(30000)) return -1;
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

int WizardFixture::unzipTest(const QString& archive) { return runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive}); }

QStringList WizardFixture::unzipNames(const QString& archive) {
  QProcess p;
  p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
  p.waitForFinished(30000);
  // `unzip -Z1` prints one name per line. Empty lines are dropped and the names are sorted, so
  // tests can compare against a fixed list. The exit status is not checked, so a failed run gives
  // an empty or partial list.
  QStringList names = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  names.sort();
  return names;
}

namespace {
QMap<QString, QByteArray> treeOf(const QString& folder) {
  QMap<QString, QByteArray> tree;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = QDir(folder).relativeFilePath(path);
    // Folders get a trailing slash and an empty value, so empty folders count in the comparison
    // and never collide with a file of the same name.
    if (it.fileInfo().isDir())
      tree.insert(relative + u'/', {});
    else
      tree.insert(relative, testsupport::readFile(path));
  }
  return tree;
}
}  // namespace

::testing::AssertionResult sameTree(const QString& expected, const QString& actual) {
  const auto want = treeOf(expected);
  const auto got = treeOf(actual);
  // QMap keys come out sorted, so this compares the sets of names whatever order the directory
  // walk used.
  if (want.keys() != got.keys())
    return ::testing::AssertionFailure() << "names differ: expected " << want.keys().join(' ').toStdString()
                                         << " got " << got.keys().join(' ').toStdString();
  // Contents are compared only once the names match, and the first differing entry is the one
  // reported.
  for (auto it = want.begin(); it != want.end(); ++it)
    if (got.value(it.key()) != it.value())
      return ::testing::AssertionFailure() << it.key().toStdString() << " differs";
  return ::testing::AssertionSuccess();
}
