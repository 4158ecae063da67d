// The install run: copy, register, the progress bar, the error box and the final message.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "platform/com/ClassRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/shell/ShellExecute.h"
#include "platform/testsupport/TempRoot.h"
#include "programs/shelvright/modGen.h"
#include "programs/shelvright/modIO.h"
#include "programs/shelvright/tests/ShelvrightFixture.h"

namespace {

using InstallRunTest = ShelvrightFixture;

// These are the final message texts, compared word for word with the last box of a run.
const QString kAllDone = QStringLiteral("All Files Installed Successfully!");
const QString kAllFailed = QStringLiteral("All Files Were Not Installed Succesfully");
const QString kSelectedDone = QStringLiteral("All Selected Files Installed Successfully!");

// The registrations started, as "parameters in folder".
QStringList registrations() {
  QStringList out;
  // Every recorded request must open the regsvr32 in the fixture's tool folder. Each request
  // becomes one line, e.g. ` /s "a.ocx" in <dest>`.
  for (const shell::ShellRequest& r : shell::recordedShellRequests()) {
    EXPECT_EQ("open", r.verb);
    EXPECT_TRUE(r.file.endsWith("/tools/regsvr32")) << r.file.toStdString() << ": the one beside the program";
    out << r.parameters + " in " + r.directory;
  }
  return out;
}

// Lists plain and hidden files, but not folders, in QDir's default name order, so the result can
// be compared with the sorted library lists in the rows.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// The step is the full bar width, 5750, divided by the number of listed libraries: 5750 for one
// file and 5750 / 3 = 1916.67 for three. The bar also advances over libraries that were not
// selected. That is why the "last selected" row still has four widths: 0, 1916.67, 3833.33 and
// 5750.
TEST_F(InstallRunTest, RunsOverAllOrTheSelectedLibraries) {
  const struct {
    const char* name;
    QStringList libraries;
    QStringList selected;  // empty: "All Libraries"
    double step;  // kept to 15 significant digits
    std::vector<double> bar;
    QString finalMessage;
  } rows[] = {
      {"one file, all", {"keybarn3.ocx"}, {}, 5750, {0, 5750}, kAllDone},
      {"three files, the last selected",
       {"a.ocx", "b.dll", "c.tlb"},
       {"c.tlb"},
       1916.66666666667,
       {0, 1916.6666, 3833.3333, 5750},
       kSelectedDone},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row wipes the source and destination folders and the recorded requests, so one row's
    // files cannot satisfy the next row's checks.
    QDir(root() + "/src").removeRecursively();
    QDir(dest()).removeRecursively();
    shell::clearRecordedShellRequests();
    useFolders(row.libraries);
    shelvright::frmMain& form = start();
    if (!row.selected.isEmpty()) {
      // The second option installs only the selected libraries, and select then marks just the
      // names in the row.
      form.optAll[1]->setChecked(true);
      select(row.selected);
    }
    QSignalSpy bar(&form, &shelvright::frmMain::BarWidthChanged);
    // Prompts already asked are counted first, so only the run's own prompts are compared.
    const qsizetype asked = script_->asked().size();
    form.cmdInstall->click();

    EXPECT_DOUBLE_EQ(row.step, shelvright::modGen::State().Step);
    std::vector<double> widths;
    for (const auto& call : bar) widths.push_back(call.at(0).toDouble());
    ASSERT_EQ(row.bar.size(), widths.size());
    // The tolerance is 1e-3 because the expected widths in the table are cut to four decimals.
    for (size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(row.bar[i], widths[i], 1e-3) << "step " << i;
    EXPECT_EQ(5750, form.BarWidth()) << "the bar ends at full width";

    const QStringList installed = row.selected.isEmpty() ? row.libraries : row.selected;
    EXPECT_EQ(installed, filesIn(dest()));
    QStringList started;
    // Each installed library is registered silently from the destination folder, in list order.
    for (const QString& name : installed) started << QStringLiteral(" /s \"%1\" in %2").arg(name, dest());
    EXPECT_EQ(started, registrations());
    // Exactly one new prompt must appear, which is the final information box; any error box would
    // make two.
    ASSERT_EQ(asked + 1, qsizetype(script_->asked().size()));
    EXPECT_EQ(row.finalMessage, script_->asked().back().text);
    EXPECT_EQ(forms::vbInformation, script_->asked().back().style);
    EXPECT_EQ("Shelvright", script_->asked().back().title);
    // Unloading lets the next row's start build a new main window.
    shelvright::modGen::Unload();
  }
}

// Both rows choose "selected only". In the first row the list is empty; in the second, two
// libraries are listed but none is selected.
TEST_F(InstallRunTest, NothingToRunIsToldAndNothingHappens) {
  const struct {
    const char* name;
    QStringList libraries;
    QString message;
  } rows[] = {
      {"empty list", {},
       "No Libraries to install\r\nPlease select a directory with libraries in it\r\n"
       "Then select the libraries ou wish to install"},
      {"nothing selected", {"a.ocx", "b.ocx"},
       "No Libraries selected to install\r\nPlease select libraries to install or select install all libraries"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QDir(root() + "/src").removeRecursively();
    useFolders(row.libraries);
    shelvright::frmMain& form = start();
    form.optAll[1]->setChecked(true);
    // The bar is set to an odd width first, so a run that reset it would show.
    form.SetBarWidth(1234);
    const qsizetype asked = script_->asked().size();
    form.cmdInstall->click();
    ASSERT_EQ(asked + 1, qsizetype(script_->asked().size()));
    EXPECT_EQ(row.message, script_->asked().back().text);
    EXPECT_EQ(forms::vbInformation, script_->asked().back().style);
    EXPECT_TRUE(filesIn(dest()).isEmpty());
    EXPECT_TRUE(shell::recordedShellRequests().empty());
    EXPECT_EQ(1234, form.BarWidth()) << "the bar is not touched";
    shelvright::modGen::Unload();
  }
}

// Copy_en makes the copy button visible. With overwrite off, copying onto a file that already
// exists must fail.
TEST_F(InstallRunTest, CopyOntoAnExistingFileWithoutOverwriteThenACleanRun) {
  setSetting("Copy_en", "True");
  useFolders({"a.ocx"});
  writeFile("windows/system/a.ocx", "the one installed before");
  shelvright::frmMain& form = start();
  ASSERT_TRUE(form.cmdCopy->isVisibleTo(&form));
  form.chkOver->setChecked(false);
  form.cmdCopy->click();
  ASSERT_EQ(2, messages().size());
  // The error box has five lines: its title, the description, the source, the error number and the
  // file.
  EXPECT_EQ("Error Copying\r\nFile already exists\r\nshelvright_tests\r\n58\r\nFile a.ocx", messages()[0]);
  EXPECT_EQ(forms::vbCritical, script_->asked()[0].style);
  EXPECT_EQ(kAllFailed, messages()[1]);
  // The file already in the system folder is left as it was, and copying starts no registration.
  EXPECT_EQ("the one installed before", testsupport::readFile(dest() + "a.ocx"));
  EXPECT_TRUE(shell::recordedShellRequests().empty()) << "Copy registers nothing";

  // This second run is started from the menu with overwrite on. It ends with the success message,
  // so errors from the first run do not carry over.
  form.chkOver->setChecked(true);
  form.mnuCopy->trigger();
  ASSERT_EQ(3, messages().size());
  EXPECT_EQ(kAllDone, messages()[2]) << "the error count starts again at each run";
  // useFolders wrote "library a.ocx" into the source file, so this content proves the copy
  // replaced the old file.
  EXPECT_EQ("library a.ocx", testsupport::readFile(dest() + "a.ocx"));
}

// The source file is removed after the list was read, and the tool folder points to a folder that
// does not exist. Both steps then fail in turn.
TEST_F(InstallRunTest, AFailedCopyIsStillRegisteredAndAMissingRegsvr32IsAFailure) {
  useFolders({"a.ocx"});
  shelvright::frmMain& form = start();
  QFile::remove(source() + "a.ocx");  // gone after the list was read
  shelvright::modIO::SetToolFolder(root() + "/no-tools");
  form.mnuInstall->trigger();
  ASSERT_EQ(3, messages().size());
  EXPECT_TRUE(messages()[0].startsWith("Error Copying\r\nFile not found\r\n")) << messages()[0].toStdString();
  // The failed copy does not stop the register step. The register step fails too, because no
  // regsvr32 is found.
  EXPECT_TRUE(messages()[1].startsWith("Error Registering\r\nFile not found\r\n")) << messages()[1].toStdString();
  EXPECT_TRUE(messages()[1].endsWith("\r\n53\r\nFile a.ocx"));
  EXPECT_EQ(kAllFailed, messages()[2]);
}

// Reg_en makes the register button and menu item visible. Registering runs in the source folder
// and leaves the destination empty and its setting unchanged.
TEST_F(InstallRunTest, RegRegistersInTheSourceFolderAndKeepsTheDestination) {
  setSetting("Reg_en", "True");
  useFolders({"a.ocx", "b.ocx"});
  shelvright::frmMain& form = start();
  ASSERT_TRUE(form.cmdReg->isVisibleTo(&form));
  ASSERT_TRUE(form.mnuReg->isVisible());
  form.cmdReg->click();
  EXPECT_EQ((QStringList{" /s \"a.ocx\" in " + source(), " /s \"b.ocx\" in " + source()}), registrations());
  EXPECT_TRUE(filesIn(dest()).isEmpty()) << "Reg copies nothing";
  EXPECT_EQ(dest(), setting("Dest_fol"));
  EXPECT_EQ(QStringList{kAllDone}, messages());

  // Libraries listed from a folder that has gone since: nowhere to register them.
  shell::clearRecordedShellRequests();
  // Source_fol is changed after the list was read, so registering looks in a missing folder. The
  // two libraries give two error boxes, at indexes 1 and 2, and index 3 holds the final failure.
  setSetting("Source_fol", root() + "/gone/");
  form.cmdReg->click();
  ASSERT_EQ(4, messages().size());
  EXPECT_TRUE(messages()[1].startsWith("Error Registering\r\nPath not found\r\n")) << messages()[1].toStdString();
  EXPECT_EQ(kAllFailed, messages()[3]);
  EXPECT_EQ(dest(), setting("Dest_fol"));
}

TEST_F(InstallRunTest, ARunTakesNoSecondCommandAndShowsItIsBusy) {
  useFolders({"a.ocx", "b.ocx"});
  shelvright::frmMain& form = start();
  bool checked = false;
  // The handler acts once, at the first non-zero width, which is while the run is still going. It
  // checks that the window is busy, then asks for a second install and a close, and neither may
  // interrupt the run.
  QObject::connect(&form, &shelvright::frmMain::BarWidthChanged, &form, [&](double width) {
    if (width == 0 || checked) return;
    checked = true;
    EXPECT_TRUE(form.Running());
    EXPECT_FALSE(form.cmdInstall->isEnabled());
    EXPECT_FALSE(form.cmdExit->isEnabled());
    EXPECT_FALSE(form.menuBar()->isEnabled());
    EXPECT_EQ(Qt::BusyCursor, form.cursor().shape());
    form.cmdInstall_Click();
    form.close();
  });
  form.cmdInstall->click();
  EXPECT_TRUE(checked);
  // One request per library means the second click started nothing.
  EXPECT_EQ(2u, shell::recordedShellRequests().size()) << "one run, not two";
  EXPECT_EQ(QStringList{kAllDone}, messages());
  EXPECT_TRUE(form.isVisible()) << "closing waits for the run's end";
  EXPECT_TRUE(form.cmdInstall->isEnabled());
  EXPECT_NE(Qt::BusyCursor, form.cursor().shape());
}

// The real thing: the library copied into the system folder and registered there by the suite's
// own regsvr32, which runs on its own after the run has ended.
TEST_F(InstallRunTest, InstallsAndRegistersTheRegistryControl) {
  // A real library from the suite is used, and the tool folder is pointed at the suite's own
  // files, so a working regsvr32 does the registering.
  useFolders({});
  ASSERT_TRUE(QFile::copy(testsupport::suiteFile("keybarn3.ocx"), source() + "keybarn3.ocx"));
  shelvright::modIO::SetToolFolder(testsupport::suiteFile(""));
  shelvright::frmMain& form = start();
  form.cmdInstall->click();
  EXPECT_EQ(QStringList{kAllDone}, messages());
  EXPECT_EQ(testsupport::readFile(source() + "keybarn3.ocx"), testsupport::readFile(dest() + "keybarn3.ocx"));

  QString library;
  // The registry is polled for up to 30 seconds because regsvr32 finishes after the run has
  // already returned.
  const bool registered = QTest::qWaitFor(
      [&] {
        // The ProgID's CLSID default value leads to the class's InprocServer32 default value,
        // which is the registered file's path.
        const QString clsid = winreg::readString(winreg::HKEY_CLASSES_ROOT, "Reg_Edit.Reg\\CLSID", "");
        if (clsid.isEmpty()) return false;
        library = winreg::readString(winreg::HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\InprocServer32", "");
        return !library.isEmpty();
      },
      30000);
  ASSERT_TRUE(registered) << "regsvr32 did not register the control";
  // Canonical paths are compared, so different spellings of the same file still match.
  EXPECT_EQ(QFileInfo(dest() + "keybarn3.ocx").canonicalFilePath(), QFileInfo(library).canonicalFilePath());
  EXPECT_NE(nullptr, com::CreateObject("Reg_Edit.Reg")) << "created from the system folder";
}

}  // namespace
