// The wizard's window while it works and after: progress at a steady rate, a busy window that
// starts nothing else, every entry a restore renamed or left out in plain sight, temporary files
// of a killed run cleaned up, whole paths on the pages, and the small things of its dialogs.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <cmath>

#include "controls/about/AboutClient.h"
#include "platform/com/HostedControl.h"
#include "platform/forms/KeyedStatusBar.h"
#include "programs/ferrystow/cUnzip.h"
#include "programs/ferrystow/cZip.h"
#include "programs/ferrystow/forms/WizardPages.h"
#include "programs/ferrystow/forms/frmHidOpt.h"
#include "programs/ferrystow/modGen.h"
#include "programs/ferrystow/modIO.h"
#include "programs/ferrystow/tests/WizardFixture.h"

namespace {

constexpr int kManyFiles = 2000;

// Counts the paints of one widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class WizardWindowTest : public WizardFixture {
 protected:
  QString manyFiles() {
    for (int i = 0; i < kManyFiles; ++i)
      writeFile(QString("many/d%1/f%2.txt").arg(i / 100).arg(i), QByteArray("line of text\n").repeated(1 + i % 7));
    return root() + "/many";
  }
};

// --- Progress -------------------------------------------------------------------------------------

struct RunCase {
  const char* name;
  bool restore;
};

class WizardProgress : public WizardWindowTest, public ::testing::WithParamInterface<RunCase> {};

// Every line reaches the list, yet the window is updated a few times a second, not once per file;
// meanwhile the progress page shows, the cursor says the program is busy, and a click on Next
// or closing the window starts nothing.
TEST_P(WizardProgress, EveryLineShownAtASteadyRateWhileTheWindowStaysBusy) {
  const QString tree = manyFiles();
  const QString archive = root() + "/many.qzb";
  ASSERT_EQ(0, runTool("zip", {"-rq", archive, "."}, tree));
  ferrystow::frmMain& form = start();
  PaintCounter counter(form.pagProcessing->lstProgress->viewport());

  QStringList pagesSeen;
  int busyCallbacks = 0, callbacks = 0;
  auto duringRun = [&] {
    if (++callbacks == 1) {
      // A person clicking Next and closing the window while it works.
      forms::StatusBarPanel* nextPanel = form.StatusBar1->panel("next");
      const QPoint at = nextPanel->rect().center();
      QCoreApplication::postEvent(nextPanel, new QMouseEvent(QEvent::MouseButtonPress, at, nextPanel->mapToGlobal(at),
                                                             Qt::LeftButton, Qt::LeftButton, {}));
      QCoreApplication::postEvent(nextPanel, new QMouseEvent(QEvent::MouseButtonRelease, at, nextPanel->mapToGlobal(at),
                                                             Qt::LeftButton, Qt::NoButton, {}));
      QCoreApplication::postEvent(&form, new QCloseEvent);
    }
    pagesSeen << form.CurrentPage()->objectName();
    if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor) ++busyCallbacks;
  };
  form.pagProcessing->setObjectName("processing");
  form.pagReview->setObjectName("review");
  QObject::connect(form.clsZip, &cZip::Progress, &form, duringRun);
  QObject::connect(form.clsUnzip, &cUnzip::Progress, &form, duringRun);

  QElapsedTimer clock;
  clock.start();
  if (GetParam().restore)
    restore(archive, root() + "/restored", {});
  else
    backUp(tree, root() + "/backup.qzb");
  const qint64 elapsed = clock.elapsed();

  EXPECT_EQ("finish", form.Step()) << "a click during the run moved the wizard on";
  EXPECT_TRUE(form.isVisible()) << "closing during the run ended the program";
  EXPECT_FALSE(form.Failed());
  EXPECT_GE(form.pagProcessing->lstProgress->count(), kManyFiles);
  EXPECT_GE(callbacks, kManyFiles);
  pagesSeen.removeDuplicates();
  EXPECT_EQ(QStringList{"processing"}, pagesSeen);
  EXPECT_EQ(callbacks, busyCallbacks);
  EXPECT_EQ(nullptr, QApplication::overrideCursor()) << "the busy cursor outlived the run";
  // One update per 50 ms at most, and a few at the edges of the run.
  EXPECT_LE(counter.paints, elapsed / 50 + 4) << elapsed << " ms";
  EXPECT_EQ(QStringList(), messages());
}

const RunCase kRunCases[] = {{"Backup", false}, {"Restore", true}};
INSTANTIATE_TEST_SUITE_P(Runs, WizardProgress, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- What a restore renamed or left out ------------------------------------------------------------

TEST_F(WizardWindowTest, RestoreListsEveryEntryItRenamedOrLeftOut) {
  const QString fixture = QStringLiteral(TALLOWBY_TEST_DATA "/data/renamed-and-skipped-entries.qzb");
  const QString target = root() + "/inside/restored";
  ferrystow::frmMain& form = start();
  restore(fixture, target);
  ASSERT_EQ("finish", form.Step());
  // The safe handling stays: nothing lands outside, the renamed entries land inside.
  EXPECT_EQ("renamed\n", testsupport::readFile(target + "/evil.txt"));
  EXPECT_EQ("renamed too\n", testsupport::readFile(target + "/abs/x.txt"));
  EXPECT_FALSE(QFileInfo::exists(target + "/out"));
  EXPECT_FALSE(QFileInfo::exists(root() + "/inside/evil.txt"));

  ferrystow::FinishPage& page = *form.pagFinish;
  EXPECT_TRUE(page.lblChanges->isVisible());
  EXPECT_EQ("3 entries were restored under another name or left out:", page.lblChanges->text());
  QStringList listed;
  for (int i = 0; i < page.lstChanges->count(); ++i) listed << page.lstChanges->item(i)->text();
  EXPECT_EQ((QStringList{"../evil.txt restored as evil.txt (\"../\" taken out of the name)",
                         "/abs/x.txt restored as abs/x.txt (leading \"/\" taken out of the name)",
                         "out left out (a link leading outside the folder (to ../../outside))"}),
            listed);
  EXPECT_TRUE(page.lstChanges->isVisible());

  // A clean restore shows no such list.
  next();
  writeFile("clean/a.txt", "a");
  ASSERT_EQ(0, runTool("zip", {"-rq", root() + "/clean.qzb", "."}, root() + "/clean"));
  restore(root() + "/clean.qzb", root() + "/clean-restored");
  EXPECT_FALSE(form.pagFinish->lblChanges->isVisible());
  EXPECT_FALSE(form.pagFinish->lstChanges->isVisible());
  EXPECT_EQ(0, form.pagFinish->lstChanges->count());
}

// --- Temporary files -----------------------------------------------------------------------------

// A run killed while the zip library writes its archive leaves the archive and a partial file;
// the next start removes them, but never what a running instance holds.
TEST_F(WizardWindowTest, FilesOfAKilledRunGoAtTheNextStart) {
  const QString temp = root() + "/windows/temp";
  const QString tree = manyFiles();
  writeFile("many/big.bin", QByteArray(8 << 20, 'x'));
  const pid_t child = fork();
  ASSERT_NE(-1, child);
  if (child == 0) {
    // The backup run of another process, killed halfway through writing.
    auto archive = ferrystow::modIO::TempArchive::Create(temp);
    if (!archive) _exit(2);
    cZip zip;
    zip.setZipFile(archive->path());
    zip.setBasePath(tree);
    zip.AddFileSpec("*");
    zip.setRecurseSubDirs(true);
    zip.setStoreFolderNames(true);
    QObject::connect(&zip, &cZip::ProgressPercent, [](int percent) {
      if (percent >= 50) ::kill(::getpid(), SIGKILL);
    });
    zip.Zip();
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  const QStringList left = QDir(temp).entryList(QDir::Files);
  ASSERT_TRUE(left.filter(QRegularExpression("^qzb\\d+\\.tmp$")).size() == 1) << left.join(' ').toStdString();
  ASSERT_TRUE(left.filter(QRegularExpression("^qzb\\d+\\.tmp\\.\\w{6}$")).size() == 1) << left.join(' ').toStdString();

  // What a run of an earlier version left, without a lock file.
  writeFile("windows/temp/qzb7.tmp", "PK");
  writeFile("windows/temp/qzb7.tmp.AbC123", "partial");
  // Another instance's archive, in use now, and a file that is not the wizard's.
  auto running = ferrystow::modIO::TempArchive::Create(temp);
  ASSERT_TRUE(running);
  writeFile("windows/temp/qzb-notes.txt", "someone else's");
  writeFile("windows/temp/qzb12.tmpx", "not a name of ours");

  start();
  const QString mine = QFileInfo(running->path()).fileName();
  QStringList expected{QString(mine).replace(".tmp", ".lck"), "qzb-notes.txt", "qzb12.tmpx", mine};
  expected.sort();
  EXPECT_EQ(expected.join(' '), QDir(temp).entryList(QDir::Files, QDir::Name).join(' '));
  ferrystow::modGen::Unload();

  // Once that instance is done too, nothing of the wizard's stays.
  running.reset();
  EXPECT_EQ("qzb-notes.txt qzb12.tmpx", QDir(temp).entryList(QDir::Files, QDir::Name).join(' '));
}

TEST_F(WizardWindowTest, TemporaryArchivesAreNeverShared) {
  // A thousand numbers held at once: one lock each.
  struct rlimit files {};
  getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_max < 1200) GTEST_SKIP() << "needs 1200 open files";
  const struct rlimit saved = files;
  files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4096);
  setrlimit(RLIMIT_NOFILE, &files);

  const QString folder = root() + "/windows/temp";
  std::vector<std::unique_ptr<ferrystow::modIO::TempArchive>> held;
  QSet<QString> names;
  for (int i = 0; i < 1000; ++i) {
    held.push_back(ferrystow::modIO::TempArchive::Create(folder));
    ASSERT_TRUE(held.back()) << i;
    const QString name = QFileInfo(held.back()->path()).fileName();
    ASSERT_TRUE(name.contains(QRegularExpression("^qzb\\d{1,3}\\.tmp$"))) << name.toStdString();
    names.insert(name);
  }
  EXPECT_EQ(1000, names.size());
  EXPECT_EQ(nullptr, ferrystow::modIO::TempArchive::Create(folder));
  // Every number taken fails the backup cleanly.
  writeFile("src/a.txt", "a");
  start();
  backUp(root() + "/src", root() + "/b.qzb");
  EXPECT_TRUE(main().Failed());
  EXPECT_EQ(QStringList{"There was an error backing up your files"}, messages());
  EXPECT_FALSE(QFile::exists(root() + "/b.qzb"));
  // One given back is taken again; all given back, the folder is empty.
  held.erase(held.begin() + 500);
  EXPECT_NE(nullptr, ferrystow::modIO::TempArchive::Create(folder));
  held.clear();
  EXPECT_EQ(QStringList(), QDir(folder).entryList(QDir::Files | QDir::Hidden));
  setrlimit(RLIMIT_NOFILE, &saved);
}

// --- Whole paths -------------------------------------------------------------------------------

// Whether a label has room for its whole text inside the window: each name between slashes
// that is wider than the label takes as many lines as it needs, and the label is as high as the
// lines it lays out.
::testing::AssertionResult showsWholly(ferrystow::WrappingLabel* label) {
  if (!label->isVisible()) return ::testing::AssertionFailure() << "hidden";
  const QFontMetrics metrics = label->fontMetrics();
  const QString text = label->text();
  for (const QString& name : text.split(QRegularExpression("[/\\n]"), Qt::SkipEmptyParts)) {
    const int lines = int(std::ceil(metrics.horizontalAdvance(name) / double(label->width())));
    label->setText(name);
    const int laidOut = label->heightForWidth(label->width());
    label->setText(text);
    if (laidOut < lines * metrics.height())
      return ::testing::AssertionFailure() << name.toStdString() << " is laid out in " << laidOut << " px, needs "
                                           << lines << " lines";
  }
  if (label->heightForWidth(label->width()) > label->height())
    return ::testing::AssertionFailure() << "needs " << label->heightForWidth(label->width()) << " px high, has "
                                         << label->height();
  const QRect inWindow(label->mapTo(label->window(), QPoint(0, 0)), label->size());
  if (!label->window()->rect().contains(inWindow))
    return ::testing::AssertionFailure() << "reaches outside the window";
  return ::testing::AssertionSuccess();
}

TEST_F(WizardWindowTest, LongPathsShowWholeOnTheReviewAndFinishPages) {
  // Names longer than a line, with no place to break but their slashes.
  const QString folder = root() + "/Quarterly_Reports_and_Financial_Statements_for_the_Fiscal_Year_2026/source";
  const QString archive = root() + "/backups/Quarterly_Reports_and_Financial_Statements_Backup_2026_12_12_Final.qzb";
  writeFile(QDir(root()).relativeFilePath(folder) + "/a.txt", "a");
  QDir().mkpath(QFileInfo(archive).path());
  ferrystow::frmMain& form = start();
  form.pagWelc->optBackup->setChecked(true);
  next();
  form.pagFolder->txtFolder->setText(folder);
  next();
  form.pagFile->txtFile->setText(archive);
  next();
  ASSERT_EQ("review", form.Step());
  EXPECT_EQ(folder, form.pagReview->lblSource->text());
  EXPECT_EQ(archive, form.pagReview->lblDest->text());
  EXPECT_TRUE(showsWholly(form.pagReview->lblSource));
  EXPECT_TRUE(showsWholly(form.pagReview->lblDest));
  next();
  ASSERT_EQ("finish", form.Step());
  EXPECT_FALSE(form.Failed());
  EXPECT_TRUE(form.pagFinish->lblFinish->text().endsWith(archive));
  EXPECT_TRUE(showsWholly(form.pagFinish->lblFinish));
}

// --- Small things of the window ---------------------------------------------------------------------

TEST_F(WizardWindowTest, EscapeClosesTheHiddenOptionsWithoutSaving) {
  ferrystow::frmMain& form = start();
  com::Args none;
  form.About1->onEvent(about::kHiddenMenu, none);
  QPointer<ferrystow::frmHidOpt> options = form.HiddenOptions();
  ASSERT_TRUE(options);
  ASSERT_TRUE(options->isVisible());
  options->chkRecurse->setChecked(false);
  QTest::keyClick(options, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!options || !options->isVisible());
  EXPECT_EQ("True", setting("Recurse"));
}

TEST_F(WizardWindowTest, OnlyPanelsThatAnswerAClickShowTheHand) {
  ferrystow::frmMain& form = start();
  for (const char* key : {"about", "pref", "back", "next"}) {
    SCOPED_TRACE(key);
    forms::StatusBarPanel* panel = form.StatusBar1->panel(key);
    const bool answers = QString(key) != "pref";
    EXPECT_EQ(answers, panel->testAttribute(Qt::WA_SetCursor) && panel->cursor().shape() == Qt::PointingHandCursor);
  }
  EXPECT_EQ("Prefrences", form.StatusBar1->panel("pref")->text());
}

}  // namespace
