// The wizard driven through its steps: real backups checked by Info-ZIP, real restores of archives
// Info-ZIP made, the step rules, the failures a run reports, start-up and the hidden options.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <csignal>

#include "controls/about/AboutClient.h"
#include "controls/tray/TrayClient.h"
#include "platform/com/HostedControl.h"
#include "platform/forms/App.h"
#include "platform/forms/KeyedStatusBar.h"
#include "programs/ferrystow/Splash.h"
#include "programs/ferrystow/forms/WizardPages.h"
#include "programs/ferrystow/forms/frmHidOpt.h"
#include "programs/ferrystow/modGen.h"
#include "programs/ferrystow/modIO.h"
#include "programs/ferrystow/tests/WizardFixture.h"

using testsupport::readFile;

namespace {

// The exact message texts a failed backup or restore shows; the failure tests compare the message
// list against these.
const QString kBackupError = QStringLiteral("There was an error backing up your files");
const QString kRestoreError = QStringLiteral("There was an error restoring your files");

class WizardTest : public WizardFixture {
 protected:
  // Builds a tree with a text file repeated 40 times, a one-byte file one level down, a 3000-byte
  // file two levels down, a hidden dot file and an empty folder. The archive checks therefore
  // cover hidden entries, nested folders and empty directories. Returns the tree's root.
  QString makeTree() {
    writeFile("src/a.txt", QByteArray("some text to pack\n").repeated(40));
    writeFile("src/sub/b.txt", "b");
    writeFile("src/sub/deep/c.bin", QByteArray(3000, 'c'));
    writeFile("src/.hidden", "h");
    QDir().mkpath(root() + "/src/emptyd");
    return root() + "/src";
  }
  // An archive of the tree made by Info-ZIP.
  QString peerArchive() {
    makeTree();
    const QString archive = root() + "/peer.qzb";
    // `zip` runs inside `src` with ".", so entry names are relative to the tree, the same form
    // `sameTree` compares against.
    EXPECT_EQ(0, runTool("zip", {"-rq", archive, "."}, root() + "/src"));
    return archive;
  }
};

TEST_F(WizardTest, StartShowsTheWelcomePageAndRecordsItsPlace) {
  // FirstRun is set to True beforehand, so the test can see `start` clear it.
  setSetting("FirstRun", "True");
  ferrystow::frmMain& form = start();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ("welc", form.Step());
  EXPECT_EQ(form.pagWelc, form.CurrentPage());
  EXPECT_FALSE(backEnabled());
  // Start records the program's location and executable name in settings.
  EXPECT_EQ(forms::App::Path(), setting("EXELoc"));
  EXPECT_EQ(forms::App::EXEName(), setting("EXEname"));
  EXPECT_EQ("False", setting("FirstRun"));
  EXPECT_FALSE(ferrystow::SplashLoaded());
  // Panels are read by index 1, 2, 4 and 5; index 3 holds the status text that `status()` reads.
  const QStringList panels = {form.StatusBar1->panel(1)->text(), form.StatusBar1->panel(2)->text(),
                              form.StatusBar1->panel(4)->text(), form.StatusBar1->panel(5)->text()};
  EXPECT_EQ(QStringList({"About", "Prefrences", "< Back", "Next >"}), panels);
  EXPECT_EQ("Prefrences", form.StatusBar1->panel("pref")->text());
  // The settings a backup user expects, written back on first read.
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"Mode0_en", "True"}, {"Mode1_en", "True"}, {"UseDefault", "False"}, {"Mode", "0"}}) {
    // SCOPED_TRACE names the setting in any failure raised inside the loop body.
    SCOPED_TRACE(name);
    EXPECT_EQ(value, setting(name));
  }
}

TEST_F(WizardTest, BackupOfATreeListsAndTestsCleanWithInfoZip) {
  const QString source = makeTree();
  const QString archive = root() + "/out/backup.qzb";
  QDir().mkpath(root() + "/out");
  ferrystow::frmMain& form = start();
  form.pagWelc->optBackup->setChecked(true);
  next();
  EXPECT_EQ("source", form.Step());
  EXPECT_EQ(form.pagFolder, form.CurrentPage());
  EXPECT_TRUE(backEnabled());
  // No folder yet: the page says so and stays.
  next();
  // `messages()` holds every message box text shown so far. The same single entry is checked again
  // after the run, which shows the run itself added no message.
  EXPECT_EQ(QStringList{"Please select a folder"}, messages());
  EXPECT_EQ(forms::vbCritical, script_->asked().back().style);
  EXPECT_EQ("source", form.Step());
  script_->answerFolder(source);
  form.cmdBrowse_Click();
  EXPECT_EQ(source, form.pagFolder->txtFolder->text());
  next();
  EXPECT_EQ("dest", form.Step());
  EXPECT_EQ(form.pagFile, form.CurrentPage());
  script_->answerFile(archive);
  form.cmdFile_Click();
  const auto& dialog = script_->asked().back();
  // For a backup, the file prompt is a Save dialog; the restore test expects Open.
  EXPECT_EQ(forms::PromptKind::Save, dialog.kind);
  next();
  EXPECT_EQ("review", form.Step());
  EXPECT_EQ(source, form.pagReview->lblSource->text());
  EXPECT_EQ(archive, form.pagReview->lblDest->text());
  // From the review page, `next` runs the backup. The checks that follow come straight after this
  // call, so the run has finished by the time it returns.
  next();

  EXPECT_EQ("finish", form.Step());
  EXPECT_EQ(form.pagFinish, form.CurrentPage());
  EXPECT_EQ("Complete", status());
  EXPECT_FALSE(backEnabled());
  EXPECT_FALSE(form.Failed());
  EXPECT_TRUE(finishText().startsWith("You have successfully backed up")) << finishText().toStdString();
  EXPECT_TRUE(finishText().contains(source) && finishText().contains(archive));
  // Run Wizard Again is the choice already selected on the finish page.
  EXPECT_TRUE(form.pagFinish->optAgain->isChecked());
  EXPECT_EQ(QStringList{"Please select a folder"}, messages());
  EXPECT_EQ(0, unzipTest(archive));
  // The expected names include folder entries with trailing slashes and the hidden file, in the
  // sorted order `unzipNames` returns.
  EXPECT_EQ(QStringList({".hidden", "a.txt", "emptyd/", "sub/", "sub/b.txt", "sub/deep/", "sub/deep/c.bin"}),
            unzipNames(archive));
  EXPECT_FALSE(form.pagProcessing->lstProgress->findItems("adding: sub/b.txt", Qt::MatchContains).isEmpty());
  EXPECT_EQ(100, form.pagProcessing->prgProgress->value());
  // An empty temp folder shows the run removed its working files.
  EXPECT_EQ(QStringList(), tempFiles());
}

TEST_F(WizardTest, RestoreOfAnInfoZipArchiveIsByteIdentical) {
  const QString archive = peerArchive();
  const QString target = root() + "/restored";
  ferrystow::frmMain& form = start();
  form.pagWelc->optRestore->setChecked(true);
  // Checking the restore option stores Mode 1 at once, before any `next`.
  EXPECT_EQ("1", setting("Mode"));
  next();
  // In restore mode the file page comes before the folder page, the reverse of the backup order.
  EXPECT_EQ(form.pagFile, form.CurrentPage());
  next();
  EXPECT_EQ(QStringList{"Please select a file"}, messages());
  script_->answerFile(archive);
  form.cmdFile_Click();
  EXPECT_EQ(forms::PromptKind::Open, script_->asked().back().kind);
  next();
  EXPECT_EQ(form.pagFolder, form.CurrentPage());
  script_->answerFolder(target);
  form.cmdBrowse_Click();
  next();
  EXPECT_EQ("review", form.Step());
  next();
  EXPECT_EQ("finish", form.Step());
  EXPECT_FALSE(form.Failed());
  EXPECT_TRUE(finishText().startsWith("You have successfully restored files in")) << finishText().toStdString();
  // Compares the restored folder with the tree `zip` packed, including its empty folder and hidden
  // file.
  EXPECT_TRUE(sameTree(root() + "/src", target));
}

TEST_F(WizardTest, BackupOntoAnExistingArchiveReplacesIt) {
  const QString source = makeTree();
  const QString archive = writeFile("old.qzb", "an older backup");
  // The old archive is given owner read/write and group read, and these bits must survive the
  // backup. ReadUser and WriteUser are masked out on the check, because Qt derives them from the
  // current user's access, not from the file's mode bits.
  const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(archive, permissions));
  start();
  backUp(source, archive);
  EXPECT_FALSE(main().Failed());
  EXPECT_EQ(0, unzipTest(archive));
  EXPECT_TRUE(unzipNames(archive).contains("sub/deep/c.bin"));
  EXPECT_EQ(permissions, QFile::permissions(archive) & ~(QFile::ReadUser | QFile::WriteUser));
}

TEST_F(WizardTest, BackAndNextFollowTheSteps) {
  const QString source = makeTree();
  ferrystow::frmMain& form = start();
  back();  // nothing to go back to
  EXPECT_EQ("welc", form.Step());
  next();
  // The path is typed rather than browsed; `next` accepts it just the same.
  form.pagFolder->txtFolder->setText(source);
  next();
  EXPECT_EQ("dest", form.Step());
  back();
  EXPECT_EQ("source", form.Step());
  EXPECT_EQ(form.pagFolder, form.CurrentPage());
  // Going back keeps what was typed on the folder page.
  EXPECT_EQ(source, form.pagFolder->txtFolder->text());
  back();
  EXPECT_EQ("welc", form.Step());
  EXPECT_FALSE(backEnabled());
  next();
  // From welcome, two presses of `next` reach the file page, because the source folder is still
  // filled in.
  next();
  form.pagFile->txtFile->setText(root() + "/b.qzb");
  next();
  EXPECT_EQ("review", form.Step());
  back();
  EXPECT_EQ("dest", form.Step());
  // `next` moves to review, and the following `next` runs the backup with the paths entered above,
  // reaching finish.
  next();
  next();
  ASSERT_EQ("finish", form.Step());
  back();  // disabled on the finish page
  EXPECT_EQ("finish", form.Step());
  // Run Wizard Again goes back to the welcome page; Quit ends the program.
  next();
  EXPECT_EQ("welc", form.Step());
  EXPECT_EQ(form.pagWelc, form.CurrentPage());
  // `ends_` is still 0, so choosing Run Wizard Again did not end the program.
  EXPECT_EQ(0, ends_);
  // A second full backup reaches finish again, where Quit is then picked.
  backUp(source, root() + "/b.qzb");
  form.pagFinish->optQuit->setChecked(true);
  next();
  EXPECT_EQ(1, ends_);
}

// One row per welcome option: the setting that disables it, and whether it is the restore option.
struct DisabledModeCase {
  const char* name;
  const char* flag;
  bool restore;
};

class WizardDisabledMode : public WizardTest, public ::testing::WithParamInterface<DisabledModeCase> {};

TEST_P(WizardDisabledMode, NextOnTheWelcomePageDoesNothing) {
  // Setting the flag to "0" before `start` disables that option on the welcome page.
  setSetting(GetParam().flag, "0");
  ferrystow::frmMain& form = start();
  (GetParam().restore ? form.pagWelc->optRestore : form.pagWelc->optBackup)->setChecked(true);
  next();
  EXPECT_EQ("welc", form.Step());
  EXPECT_EQ(form.pagWelc, form.CurrentPage());
  // No prompt was raised at all: the wizard neither moved on nor complained.
  EXPECT_TRUE(script_->asked().empty());
  EXPECT_FALSE((GetParam().restore ? form.pagWelc->optRestore : form.pagWelc->optBackup)->isEnabled());
}

const DisabledModeCase kDisabledModes[] = {
    {"Backup", "Mode0_en", false},
    {"Restore", "Mode1_en", true},
};
// The name generator turns each row's name into the test's suffix, e.g.
// Modes/WizardDisabledMode.NextOnTheWelcomePageDoesNothing/Restore.
INSTANTIATE_TEST_SUITE_P(Modes, WizardDisabledMode, ::testing::ValuesIn(kDisabledModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTest, UseDefaultStartsInTheStoredMode) {
  setSetting("Mode", "1");
  setSetting("UseDefault", "True");
  EXPECT_TRUE(start().pagWelc->optRestore->isChecked());
  // Unloading lets the next `start` build a fresh form that reads the settings again.
  ferrystow::modGen::Unload();
  setSetting("UseDefault", "False");
  EXPECT_TRUE(start().pagWelc->optBackup->isChecked());
  // With UseDefault off, the wizard starts in backup and writes Mode back as "0".
  EXPECT_EQ("0", setting("Mode"));
}

TEST_F(WizardTest, AnArchiveOnTheCommandLineOpensTheRestoreFolderPage) {
  const QString archive = peerArchive();
  // An archive as the only argument skips the welcome and file pages. The step is "dest" while the
  // page shown is the folder page, and no prompt is raised.
  ferrystow::frmMain& form = start({archive});
  EXPECT_EQ("1", setting("Mode"));
  EXPECT_EQ("dest", form.Step());
  EXPECT_EQ(form.pagFolder, form.CurrentPage());
  EXPECT_EQ(archive, form.pagFile->txtFile->text());
  EXPECT_TRUE(backEnabled());
  EXPECT_TRUE(script_->asked().empty());
  form.pagFolder->txtFolder->setText(root() + "/restored");
  // The first `next` goes to review; the second runs the restore.
  next();
  next();
  EXPECT_FALSE(form.Failed());
  EXPECT_TRUE(sameTree(root() + "/src", root() + "/restored"));
}

TEST_F(WizardTest, ClosingMidWizardAsksAndNoKeepsItOpen) {
  ferrystow::frmMain& form = start();
  // One `next` leaves the welcome page, where closing asks first. The queued No makes `close`
  // return false and keeps the window shown.
  next();
  script_->answer(forms::vbNo);
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(1u, script_->asked().size());
  EXPECT_EQ("Are you sure you want to quit", script_->asked()[0].text);
  EXPECT_EQ(forms::vbYesNo | forms::vbQuestion, script_->asked()[0].style);
  EXPECT_EQ("Ferrystow", script_->asked()[0].title);
  // Back on the welcome page, the tray icon is checked before the second close, which does not
  // ask.
  back();
  EXPECT_TRUE(form.Tray1->get(tray::kInTray).toBool());
  // On the welcome page it closes without asking, and the tray icon goes.
  EXPECT_TRUE(form.close());
  EXPECT_EQ(1u, script_->asked().size());
}

TEST_F(WizardTest, TrayIconHidesAndShowsTheWindow) {
  ferrystow::frmMain& form = start();
  EXPECT_TRUE(form.Tray1->get(tray::kInTray).toBool());
  EXPECT_EQ("Ferrystow", form.Tray1->get(tray::kToolTip).toString());
  form.mnuTrayHide->trigger();
  EXPECT_FALSE(form.isVisible());
  // Tray events carry the mouse button and a second integer. A left double-click shows the hidden
  // window again.
  com::Args args{int32_t(tray::kLeftButton), com::Variant::integer(0)};
  form.Tray1->onEvent(tray::kDblClick, args);
  EXPECT_TRUE(form.isVisible());
  // Minimising goes to the tray too.
  form.setWindowState(Qt::WindowMinimized);
  EXPECT_FALSE(form.isVisible());
  form.Tray1->onEvent(tray::kDblClick, args);
  EXPECT_TRUE(form.isVisible());
  // Showing the window from the tray also clears its minimised state.
  EXPECT_FALSE(form.isMinimized());
  com::Args right{int32_t(tray::kRightButton), com::Variant::integer(0)};
  form.Tray1->onEvent(tray::kMouseUp, right);
  EXPECT_TRUE(form.mnuTray->isVisible());
  form.mnuTray->hide();
  // Exit from the tray menu ends the program exactly once.
  form.mnuTrayExit->trigger();
  EXPECT_EQ(1, ends_);
}

// --- Failures a run reports ---------------------------------------------------------------------

struct BackupFailure {
  const char* name;
  // `prepare` may change the source folder or the archive path before the backup runs.
  void (*prepare)(WizardTest& t, QString& source, QString& archive);
};

// The using-declarations make protected fixture helpers public. The prepare functions, which only
// get a WizardTest reference, can then call them after casting.
class WizardBackupFailure : public WizardTest, public ::testing::WithParamInterface<BackupFailure> {
 public:
  using WizardTest::makeTree;
  using WizardTest::writeFile;
  using WizardTest::root;
};

TEST_P(WizardBackupFailure, SaysSoAndKeepsThePreviousArchive) {
  QString source = makeTree();
  QString archive = writeFile("out/backup.qzb", "the previous backup");
  GetParam().prepare(*this, source, archive);
  // The archive's bytes are captured after `prepare`, and the failed run must leave them
  // unchanged.
  const QByteArray before = readFile(archive);
  start();
  // The disk "fills up" once the archive grows past a few kilobytes.
  const bool smallDisk = std::string(GetParam().name) == "DiskFull";
  struct rlimit saved {};
  if (smallDisk) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // A 4096-byte soft limit, which the 256 KiB file added by the DiskFull case pushes the archive
    // past.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  backUp(source, archive);
  // The old limit is put back before any checks, so later writes by the test and its teardown are
  // not capped.
  if (smallDisk) setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_TRUE(main().Failed());
  EXPECT_EQ(QStringList{kBackupError}, messages());
  // A failed run uses an exclamation box, unlike the critical box shown for a missing folder.
  EXPECT_EQ(forms::vbExclamation, script_->asked().back().style);
  EXPECT_TRUE(finishText().startsWith("You have not successfully backed up")) << finishText().toStdString();
  EXPECT_EQ("finish", main().Step());
  EXPECT_EQ(before, readFile(archive));
  EXPECT_EQ(QStringList(), tempFiles());
}

const BackupFailure kBackupFailures[] = {
    {"SourceMissing", [](WizardTest&, QString& source, QString&) { source += "/no-such-folder"; }},
    // A pipe cannot be read to an end: an unreadable source.
    {"SourceUnreadable",
     [](WizardTest&, QString& source, QString&) { ASSERT_EQ(0, mkfifo(QFile::encodeName(source + "/pipe").constData(), 0600)); }},
    {"EmptySource",
     [](WizardTest& t, QString& source, QString&) {
       // An empty folder leaves nothing to archive, and the test expects the run to count this as
       // a failure.
       source = static_cast<WizardBackupFailure&>(t).root() + "/empty";
       QDir().mkpath(source);
     }},
    {"DestinationFolderMissing",
     [](WizardTest& t, QString&, QString& archive) {
       archive = static_cast<WizardBackupFailure&>(t).root() + "/missing/backup.qzb";
     }},
    {"DiskFull",
     [](WizardTest& t, QString&, QString&) {
       // Stored beforehand: the settings the run reads are not written back while the disk is full.
       for (const char* name : {"Recurse", "Freshen", "SysHid"}) t.setSetting(name, name == std::string("Freshen") ? "False" : "True");
       // Adds 256 KiB of varied bytes from a fixed seed, the same on every run and unlike the
       // repeated fills elsewhere, so the archive can grow past the limit.
       static_cast<WizardBackupFailure&>(t).writeFile("src/big.bin", [] {
         QByteArray noise(256 * 1024, Qt::Uninitialized);
         quint32 x = 12345;
         // Each byte is the top 8 bits of the 32-bit state after one multiply-and-add step; the
         // unsigned arithmetic wraps modulo 2^32.
         for (char& c : noise) c = char((x = x * 1103515245u + 12345u) >> 24);
         return noise;
       }());
     }},
};
INSTANTIATE_TEST_SUITE_P(Cases, WizardBackupFailure, ::testing::ValuesIn(kBackupFailures),
                         [](const auto& info) { return std::string(info.param.name); });

struct RestoreFailure {
  const char* name;
  // Makes the archive to restore.
  QString (*prepare)(WizardTest& t);
  const char* password;  // the answer to the password question: null none asked, "" cancel
};

// The using-declarations expose protected helpers to the prepare functions, which reach them by
// casting their WizardTest reference.
class WizardRestoreFailure : public WizardTest, public ::testing::WithParamInterface<RestoreFailure> {
 public:
  using WizardTest::peerArchive;
  using WizardTest::runTool;
  using WizardTest::writeFile;
  using WizardTest::root;
};

// Makes a one-entry archive that `zip -P` encrypts with the password "right". It runs inside
// `secret`, so the entry is named a.txt.
QString encryptedArchive(WizardTest& t) {
  auto& w = static_cast<WizardRestoreFailure&>(t);
  w.writeFile("secret/a.txt", "secret");
  const QString archive = w.root() + "/secret.qzb";
  EXPECT_EQ(0, WizardFixture::runTool("zip", {"-qP", "right", archive, "a.txt"}, w.root() + "/secret"));
  return archive;
}

TEST_P(WizardRestoreFailure, SaysSo) {
  const QString target = root() + "/restored";
  start();
  const QString archive = GetParam().prepare(*this);
  // Runs on the review page, so the queued reply or cancel is already waiting when the run asks
  // for the password.
  restore(archive, target, [this] {
    if (!GetParam().password) return;
    if (*GetParam().password)
      script_->answerText(GetParam().password);
    else
      script_->cancel();
  });
  EXPECT_TRUE(main().Failed());
  // Uses `contains`, so other messages shown in the same run do not fail the test; the full list
  // is printed on failure.
  EXPECT_TRUE(messages().contains(kRestoreError)) << messages().join('|').toStdString();
  EXPECT_TRUE(finishText().startsWith("You have not successfully restored files in")) << finishText().toStdString();
}

const RestoreFailure kRestoreFailures[] = {
    {"NotAnArchive",
     [](WizardTest& t) {
       // Plain text saved under the archive extension.
       return static_cast<WizardRestoreFailure&>(t).writeFile("notes.qzb", "just some text, not an archive");
     },
     nullptr},
    {"Damaged",
     [](WizardTest& t) {
       auto& w = static_cast<WizardRestoreFailure&>(t);
       const QString archive = w.peerArchive();
       QByteArray bytes = readFile(archive);
       // The 160 bytes from offset 40 to 199 are each inverted. The result is written under a new
       // name, so peer.qzb itself is left intact.
       for (int i = 40; i < 200; ++i) bytes[i] = char(~bytes[i]);  // inside the first entry's data
       return w.writeFile("damaged.qzb", bytes);
     },
     nullptr},
    {"PasswordRefused",
     [](WizardTest& t) { return encryptedArchive(t); }, ""},
    {"WrongPassword",
     [](WizardTest& t) { return encryptedArchive(t); }, "wrong"},
    {"CannotWrite",
     [](WizardTest& t) {
       auto& w = static_cast<WizardRestoreFailure&>(t);
       // A plain file at the target path blocks the restore from creating its folder there.
       w.writeFile("restored", "a file where the folder should be");
       return w.peerArchive();
     },
     nullptr},
};
INSTANTIATE_TEST_SUITE_P(Cases, WizardRestoreFailure, ::testing::ValuesIn(kRestoreFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTest, RestoreNeverWritesOutsideTheChosenFolder) {
  // Judged by the checks, the archive holds harmless.txt and an entry whose path points outside
  // the target. The run must still reach finish, writing only inside the chosen folder.
  const QString fixture = QStringLiteral(TALLOWBY_TEST_DATA "/data/escaping-entry.qzb");
  const QString target = root() + "/inside/restored";
  start();
  restore(fixture, target);
  EXPECT_EQ("finish", main().Step());
  EXPECT_TRUE(QFile::exists(target + "/harmless.txt"));
  EXPECT_FALSE(QFile::exists(root() + "/inside/escaped.txt"));
  EXPECT_FALSE(QFile::exists(root() + "/escaped.txt"));
  EXPECT_FALSE(QFile::exists("/ferrystow-escaped.txt"));
}

TEST_F(WizardTest, RestoredPasswordArchiveWithTheRightPassword) {
  writeFile("secret/a.txt", "secret");
  const QString archive = root() + "/secret.qzb";
  ASSERT_EQ(0, runTool("zip", {"-qP", "right", archive, "a.txt"}, root() + "/secret"));
  start();
  // The right password is queued before the run asks for it.
  restore(archive, root() + "/restored", [this] { script_->answerText("right"); });
  EXPECT_FALSE(main().Failed());
  EXPECT_EQ("secret", readFile(root() + "/restored/a.txt"));
}

// --- Hidden options -------------------------------------------------------------------------------

TEST_F(WizardTest, HiddenOptionsSaveAndResetToFactoryDefaults) {
  ferrystow::frmMain& form = start();
  // The splash count is taken before the reset, which must show the splash exactly once more.
  const int splashes = ferrystow::SplashShownCount();
  com::Args none;
  // The About control's hidden-menu event opens the hidden options form.
  form.About1->onEvent(about::kHiddenMenu, none);
  ferrystow::frmHidOpt* options = form.HiddenOptions();
  ASSERT_NE(nullptr, options);
  EXPECT_TRUE(options->chkRecurse->isChecked());
  options->chkMode0_en->setChecked(false);
  options->chkRecurse->setChecked(false);
  // OK writes the checkboxes to settings and applies them at once, so backup becomes disabled on
  // the welcome page.
  options->cmdOK_Click();
  EXPECT_EQ("False", setting("Mode0_en"));
  EXPECT_EQ("False", setting("Recurse"));
  EXPECT_FALSE(form.pagWelc->optBackup->isEnabled());

  form.ShowHiddenOptions();
  // Yes answers the reset's confirmation question.
  script_->answer(forms::vbYes);
  form.HiddenOptions()->cmdReset_Click();
  QCoreApplication::processEvents();
  // The reset replaces the main window. Processing posted events and deferred deletes lets the old
  // form go and the new one appear before it is fetched.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ferrystow::frmMain* again = ferrystow::modGen::MainWindow();
  ASSERT_NE(nullptr, again);
  EXPECT_EQ(splashes + 1, ferrystow::SplashShownCount());
  EXPECT_FALSE(ferrystow::SplashLoaded());
  EXPECT_TRUE(again->isVisible());
  EXPECT_TRUE(again->pagWelc->optBackup->isEnabled());
  EXPECT_EQ("True", setting("Mode0_en"));
  EXPECT_EQ("<missing>", setting("Recurse"));  // deleted, and read again only by a run
  EXPECT_EQ("False", setting("FirstRun"));
}

TEST_F(WizardTest, ErrorBoxHasThreeLines) {
  // An empty error text shows as "Invalid mode" in the middle line of the box.
  ferrystow::modGen::ShowError({});
  ferrystow::modGen::ShowError("Invalid Step");
  ASSERT_EQ(2u, script_->asked().size());
  EXPECT_EQ("Error\nInvalid mode\nPlease contact customer support", script_->asked()[0].text);
  EXPECT_EQ("Error\nInvalid Step\nPlease contact customer support", script_->asked()[1].text);
  EXPECT_EQ(forms::vbCritical, script_->asked()[1].style);
  EXPECT_EQ("Ferrystow", script_->asked()[1].title);
}

}  // namespace
