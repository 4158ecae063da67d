// frmMain driven in this process: what the launcher asks, opens, shows and writes for each command line.
#include <QDir>
#include <QFile>

#include "controls/tray/TrayClient.h"
#include "platform/com/HostedControl.h"
#include "platform/forms/App.h"
#include "platform/registry/Registry.h"
#include "platform/shell/NotifyIcon.h"
#include "platform/shell/RecordingNotifyIconBackend.h"
#include "platform/shell/ShellExecute.h"
#include "programs/hopstart/tests/LauncherFixture.h"

namespace {

// These strings must match the launcher's box title and texts exactly, including the \r\n breaks
// and the spelling.
const QString kTitle = QStringLiteral("ZUB App Runner");
const QString kUsage = QStringLiteral(
    "Usage:\r\nhopstart.exe [appname]\r\n\r\n[appname] = Name of any installed ZUB program\r\nex. Rolodane, Ferrystow, etc");
const QString kNotFound = QStringLiteral("Program not found\r\nIf problem continues unistalll & reinstall ZUB");
const QString kLaunchError =
    QStringLiteral("Error launching selected ZUB program\r\nIf problem continues unistalll & reinstall ZUB");

// Entry paths "{missing}", "{text}" and "{folder}" stand for a file that does not exist, a text file
// without the x bit and a folder, all in the test's root.
struct LaunchCase {
  const char* name;
  QStringList args;
  std::vector<std::pair<QString, QString>> entries;
  // An empty prompt means the case expects no message box at all.
  QString prompt;  // the one message box shown, or "" for none
  // Compared as a number with the style recorded for the box: 0 for the usage text and 64 for both
  // error texts in these cases.
  int style = 0;
  bool opensExplorer = false;
  // Expected in txtProg, and after "Attempting to run " in txtStat; empty means both boxes stay
  // empty.
  QString shownProgram;  // txtProg
};

// The name field becomes the test's suffix, so each name must be unique and a valid test name.
const LaunchCase kCases[] = {
    {"NoArgument", {}, {}, kUsage, 0, false, ""},
    {"BlanksOnly", {"   "}, {}, kUsage, 0, false, ""},
    {"ExploreInCapitals", {"EXPLORE"}, {}, "", 0, true, ""},
    {"ExploreCapitalised", {"Explore"}, {}, "", 0, true, ""},
    {"ExploreWithBlanksAround", {"  explore "}, {}, "", 0, true, ""},
    // Only the whole name opens the folder; anything more is a program name.
    {"ExploreWithMoreText", {"explore", "x"}, {}, kNotFound, 64, false, "explore x"},
    {"BlanksAroundName", {" Rolodane "}, {{"Rolodane", "{missing}"}}, kLaunchError, 64, false, "Rolodane"},
    {"InnerBlankKept", {"Zub Tool"}, {{"Zub Tool", "{missing}"}}, kLaunchError, 64, false, "Zub Tool"},
    {"ArgumentsJoinedByOneBlank", {"Zub", "Tool"}, {{"Zub Tool", "{missing}"}}, kLaunchError, 64, false, "Zub Tool"},
    {"InnerBlanksNotSqueezed", {"Zub  Tool"}, {{"Zub Tool", "{missing}"}}, kNotFound, 64, false, "Zub  Tool"},
    {"QuotesKept", {"\"Rolodane\""}, {{"Rolodane", "{missing}"}}, kNotFound, 64, false, "\"Rolodane\""},
    {"MissingEntry", {"Rolodane"}, {}, kNotFound, 64, false, "Rolodane"},
    {"EmptyEntry", {"Rolodane"}, {{"Rolodane", ""}}, kNotFound, 64, false, "Rolodane"},
    {"EntryNamesMissingFile", {"Rolodane"}, {{"Rolodane", "{missing}"}}, kLaunchError, 64, false, "Rolodane"},
    {"EntryNamesTextFile", {"Rolodane"}, {{"Rolodane", "{text}"}}, kLaunchError, 64, false, "Rolodane"},
    {"EntryNamesFolder", {"Rolodane"}, {{"Rolodane", "{folder}"}}, kLaunchError, 64, false, "Rolodane"},
};

class LaunchCases : public LauncherFixture, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchCases, AsksOpensAndShowsAsExpected) {
  const LaunchCase& c = GetParam();
  const QString textFile = writeFile(QStringLiteral("apps/notes.txt"), "not a program\n");
  // The pair is copied, so the placeholder replacements below leave kCases unchanged for later
  // runs.
  for (auto [name, path] : c.entries) {
    // For example, "{missing}" becomes root()/apps/rolodane, a path where no file is ever written.
    path.replace(QStringLiteral("{missing}"), root() + QStringLiteral("/apps/rolodane"));
    path.replace(QStringLiteral("{text}"), textFile);
    path.replace(QStringLiteral("{folder}"), root() + QStringLiteral("/apps"));
    writeEntry(name, path);
  }

  hopstart::frmMain& form = start(c.args);
  ASSERT_TRUE(waitForEnd());
  // Exactly one end: the form must not end the program twice.
  EXPECT_EQ(1, ends_);

  const auto& asked = script_->asked();
  if (c.prompt.isEmpty()) {
    // The streamed message is only evaluated when the expectation fails, that is, when `asked` is
    // not empty, so front() is valid there.
    EXPECT_TRUE(asked.empty()) << qPrintable(asked.front().text);
  } else {
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(forms::PromptKind::MsgBox, asked[0].kind);
    EXPECT_EQ(kTitle, asked[0].title);
    EXPECT_EQ(c.prompt, asked[0].text);
    EXPECT_EQ(c.style, asked[0].style);
  }

  std::vector<shell::ShellRequest> opened;
  // Only requests with the "open" verb count, so other shell requests the form may record do not
  // fail the case.
  for (const auto& r : shell::recordedShellRequests())
    if (r.verb == QStringLiteral("open")) opened.push_back(r);
  if (c.opensExplorer) {
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(QStringLiteral("explorer.exe"), opened[0].file);
    // For example, with App::Path() "/x/bin" the parameters are "/e,/root,/x/bin/../".
    EXPECT_EQ(QStringLiteral("/e,/root,") + forms::App::Path() + QStringLiteral("/../"), opened[0].parameters);
    EXPECT_EQ(forms::App::Path(), opened[0].directory);
    EXPECT_EQ(QStringLiteral("recorded"), opened[0].outcome);
    EXPECT_TRUE(form.isVisible()) << "the form stays until the second timer ends the program";
  } else {
    EXPECT_TRUE(opened.empty());
  }

  EXPECT_EQ(c.shownProgram, form.txtProg->text());
  EXPECT_EQ(c.shownProgram.isEmpty() ? QString() : QStringLiteral("Attempting to run ") + c.shownProgram,
            form.txtStat->text());
  // txtLoc stays empty in every case here, including cases whose entry names a path.
  EXPECT_EQ(QString(), form.txtLoc->text());
  // SetUp wrote "/old/place/hopstart", so equality shows that the launcher rewrote its own entry
  // on this start.
  EXPECT_EQ(ownEntry(), entry(QStringLiteral("hopstart")));
}

INSTANTIATE_TEST_SUITE_P(CommandLines, LaunchCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherFixture, StartsTheProgramHidesTheFormAndEndsOnTheNextTick) {
  const QString marker = path(QStringLiteral("started.txt"));
  writeEntry(QStringLiteral("Rolodane"), writeProgram(QStringLiteral("apps/rolodane"), marker));

  hopstart::frmMain& form = start({QStringLiteral("Rolodane")});
  ASSERT_TRUE(waitForEnd());

  EXPECT_TRUE(script_->asked().empty());
  EXPECT_TRUE(form.isHidden());
  // Both timers have stopped, so nothing is left to fire after the end.
  EXPECT_FALSE(form.Timer1.isActive());
  EXPECT_FALSE(form.Timer2.isActive());
  EXPECT_EQ(QStringLiteral("Attempting to run Rolodane"), form.txtStat->text());
  EXPECT_FALSE(form.windowIcon().isNull());
  // The started program runs on its own, so its marker may appear only after the form has ended.
  EXPECT_TRUE(waitUntil([&] { return QFile::exists(marker); }));
}

TEST_F(LauncherFixture, RunsWithoutItsIconWhenTheTrayControlIsMissing) {
  // Only the registry control is registered in this root.
  const QString marker = path(QStringLiteral("started.txt"));
  writeEntry(QStringLiteral("Rolodane"), writeProgram(QStringLiteral("apps/rolodane"), marker));

  hopstart::frmMain& form = start({QStringLiteral("Rolodane")});
  ASSERT_TRUE(waitForEnd());

  // Without the tray control the form keeps a null Tray1 and still starts the program without any
  // message box.
  EXPECT_EQ(nullptr, form.Tray1);
  EXPECT_TRUE(script_->asked().empty());
  EXPECT_TRUE(waitUntil([&] { return QFile::exists(marker); }));
}

TEST_F(LauncherFixture, WithoutTheRegistryControlShowsUsageOrTheLaunchError) {
  // A root where nothing is registered.
  const QString bareRoot = root() + QStringLiteral("/bare");
  ASSERT_TRUE(QDir().mkpath(bareRoot));
  // TALLOWBY_ROOT now names the empty folder, and the hives are closed so that registry access is
  // no longer tied to the old root.
  qputenv("TALLOWBY_ROOT", bareRoot.toUtf8());
  winreg::closeHives();
  const struct {
    QStringList args;
    QString prompt;
  } rows[] = {{{}, kUsage}, {{QStringLiteral("Rolodane")}, kLaunchError}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args.join(u' ').toStdString());
    // Each row reads its prompt from its own scripted seam, so one row's box is not counted for
    // the next.
    forms::ScriptedInteraction script;
    // waitForEnd waits for ends_ > 0, so the count from the previous row has to be cleared first.
    ends_ = 0;
    // start replaces form_, which destroys the previous row's form.
    hopstart::frmMain& form = start(row.args);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(nullptr, form.Reg1);
    ASSERT_EQ(1u, script.asked().size());
    EXPECT_EQ(row.prompt, script.asked()[0].text);
  }
}

TEST_F(LauncherFixture, ShowsItsIconInTheTrayWhileItRuns) {
  // The test is skipped rather than failed when the tray control's library file is not present.
  if (!QFile::exists(testsupport::suiteFile(tray::kLibraryFile)))
    GTEST_SKIP() << "the tray control is not built in this tree";
  QString why;
  ASSERT_TRUE(testsupport::registerSuiteControls({tray::kLibraryFile}, &why)) << qPrintable(why);
  auto backend = std::make_shared<shell::RecordingNotifyIconBackend>();
  // The previous backend is kept so that it can be put back once the form is gone.
  auto previous = shell::setNotifyIconBackend(backend);

  hopstart::frmMain& form = start({QStringLiteral("explore")});
  ASSERT_NE(nullptr, form.Tray1);
  EXPECT_EQ(kTitle, form.Tray1->get(tray::kToolTip).toString());
  EXPECT_EQ(1u, backend->iconCount());
  bool tipShown = false;
  // The tip may be set by any of the recorded calls, so each call is checked.
  for (const auto& call : backend->calls()) tipShown |= shell::shownTip(call.data) == kTitle;
  EXPECT_TRUE(tipShown);
  ASSERT_TRUE(waitForEnd());

  // The form is destroyed while the recording backend is still set, and only then is the previous
  // backend restored.
  form_.reset();
  shell::setNotifyIconBackend(previous);
}

}  // namespace
