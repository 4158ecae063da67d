// The start procedure, the main window's states and menus, and the end of the program.
#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QTest>
#include <QTimer>

#include "platform/forms/App.h"
#include "platform/registry/Registry.h"
#include "platform/shell/Automation.h"
#include "platform/shell/ShellExecute.h"
#include "platform/web/WebBrowser.h"
#include "programs/skiffway/modMain.h"
#include "programs/skiffway/tests/PageServer.h"
#include "programs/skiffway/tests/SkiffwayFixture.h"

namespace {

using skiffway::frmBrowser;

class StartupTest : public SkiffwayFixture {};

TEST_F(StartupTest, FirstStartStoresEveryDefault) {
  start();
  EXPECT_EQ(main().windowTitle(), "Skiffway");
  EXPECT_FALSE(main().windowIcon().isNull());
  struct Row {
    const char* name;
    const char* value;
  };
  // Each row is the value a setting holds after a first start with an empty key.
  const Row rows[] = {
      {"Back_en", "True"},     {"Forw_en", "True"},  {"Stop_en", "True"},      {"Ref_en", "True"},
      {"Home_en", "True"},     {"Search_en", "False"}, {"Address_en", "True"}, {"New_en", "True"},
      {"Open_en", "True"},     {"Pref_en", "True"},  {"Auto_New_en", "True"}, {"State", "0"},
      {"Quit_en", "<missing>"},  // read only when a window closes
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(setting(row.name).toStdString(), row.value);
  }
  EXPECT_EQ(setting("EXEname"), forms::App::EXEName());
  EXPECT_EQ(setting("EXELoc"), forms::App::Path());
  // The search button starts switched off, the others on.
  ASSERT_EQ(windows().size(), 1u);
  frmBrowser* window = windows()[0];
  EXPECT_FALSE(window->Button("Search")->isEnabled());
  for (const char* key : {"Back", "Forward", "Stop", "Refresh", "Home"}) EXPECT_TRUE(window->Button(key)->isEnabled()) << key;
  EXPECT_TRUE(window->cmbAdr->isEnabled());
  EXPECT_EQ(window->Button("Search")->text(), "Search");
}

TEST_F(StartupTest, ValuesThatCannotBeReadGiveTheirDefaults) {
  // Values that cannot be read as True or False, like "maybe" and "", fall back to the defaults,
  // and the stored text is left unchanged.
  setSetting("Search_en", "maybe");
  setSetting("Back_en", "");
  setSetting("Address_en", "0");  // a number counts, as VB converts it
  // -1 is out of range, so the main window starts normal and visible.
  setSetting("State", "-1");
  start();
  ASSERT_EQ(windows().size(), 1u);
  frmBrowser* window = windows()[0];
  EXPECT_FALSE(window->Button("Search")->isEnabled());
  EXPECT_TRUE(window->Button("Back")->isEnabled());
  EXPECT_FALSE(window->cmbAdr->isEnabled());
  EXPECT_TRUE(main().isVisible());
  EXPECT_FALSE(main().isMinimized());
  // What is stored stays for the person to mend.
  EXPECT_EQ(setting("Search_en"), "maybe");
}

TEST_F(StartupTest, ContentsOpensTheSuitesHelpFile) {
  const QString shared = path("suite/Shared/");
  // The shared folder is read from the machine-wide install location key, and the help file name
  // is appended to it.
  ASSERT_EQ(0, winreg::writeString(winreg::HKEY_LOCAL_MACHINE, "Software\\Tallowby\\InstLoc", "Shared", shared));
  writeFile("suite/Shared/zub3help.chm", "help");
  setSetting("Auto_New_en", "False");
  start();
  // Scripted mode records shell requests instead of running them. The previous mode is restored
  // right after the menu call.
  const bool wasScripted = shell::setScripted(true);
  shell::clearRecordedShellRequests();
  main().mnuContents->trigger();
  const auto requests = shell::recordedShellRequests();
  shell::setScripted(wasScripted);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].verb, "open");
  EXPECT_EQ(requests[0].file, shared + "zub3help.chm");
  EXPECT_EQ(requests[0].outcome, "recorded");
}

TEST_F(StartupTest, ACommandLineWithBlanksIsOneAddress) {
  const QString line = pages::url(QStringLiteral("two words.html")) + " \"and more\"";
  // Two arguments are joined with one blank into a single address, and the second keeps its
  // quotes.
  start({pages::url(QStringLiteral("two words.html")), "\"and more\""});
  ASSERT_EQ(windows().size(), 1u);
  EXPECT_EQ(windows()[0]->StartAdr, line);
  // The joined line also enters History, as its last entry.
  EXPECT_EQ(windows()[0]->History().last(), line);
}

TEST_F(StartupTest, NoWindowWithoutAutoNewWindow) {
  setSetting("Auto_New_en", "False");
  start();
  EXPECT_TRUE(windows().empty());
  EXPECT_TRUE(main().isVisible());
}

TEST_F(StartupTest, TheLastWindowClosingEndsTheProgramOnlyWithoutQuitEnabled) {
  struct Row {
    const char* name;
    const char* quit_en;
    int ends;
  };
  // Closing the first of two windows ends nothing. Closing the last one ends the program only when
  // Quit_en is False.
  const Row rows[] = {{"Quit_en False ends", "False", 1}, {"Quit_en True stays", "True", 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ends_ = 0;
    setSetting("Quit_en", row.quit_en);
    setSetting("Auto_New_en", "False");
    start();
    frmBrowser* first = skiffway::modMain::NewWindow(pages::url("a.html"));
    frmBrowser* second = skiffway::modMain::NewWindow(pages::url("b.html"));
    EXPECT_EQ(skiffway::modMain::WindowCount(), 2);
    closeWindow(first);
    EXPECT_EQ(ends_, 0);
    closeWindow(second);
    EXPECT_EQ(skiffway::modMain::WindowCount(), 0);
    EXPECT_EQ(ends_, row.ends);
    EXPECT_TRUE(main().isVisible());
    // Each row unloads the program and flushes deferred deletes, so the next start() begins with
    // no main window left.
    skiffway::modMain::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(StartupTest, TheStoredStateIsTheStartState) {
  struct Row {
    const char* name;
    const char* state;
    bool visible;
    Qt::WindowStates shown;  // after ShowMain
  };
  // State 1 starts hidden in the tray, and ShowMain then shows the window normal, not minimised.
  // Out-of-range and non-numeric values fall back to normal.
  const Row rows[] = {
      {"normal", "0", true, Qt::WindowNoState},
      {"minimised: waits in the tray", "1", false, Qt::WindowNoState},
      {"maximised", "2", true, Qt::WindowMaximized},
      {"out of range: the default", "7", true, Qt::WindowNoState},
      {"not a number: the default", "big", true, Qt::WindowNoState},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    setSetting("State", row.state);
    setSetting("Auto_New_en", "False");
    start();
    EXPECT_EQ(main().isVisible(), row.visible);
    main().ShowMain();
    EXPECT_TRUE(main().isVisible());
    // Only the minimised and maximised bits are compared; other state bits such as active are
    // masked out.
    EXPECT_EQ(main().windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), row.shown);
    skiffway::modMain::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(StartupTest, MinimisingHidesAndTheTrayBringsBackTheLastState) {
  setSetting("Auto_New_en", "False");
  start();
  main().setWindowState(Qt::WindowMaximized);
  // HideMain remembers the state the window had, here maximised as 2, and Show from the tray
  // restores it.
  main().HideMain();
  EXPECT_FALSE(main().isVisible());
  EXPECT_EQ(main().MainState, 2);
  main().mnuShow->trigger();
  EXPECT_TRUE(main().isVisible());
  EXPECT_TRUE(main().isMaximized());

  // Quitting stores the last state that was not minimised.
  main().HideMain();
  main().mnuQuit->trigger();
  EXPECT_EQ(setting("State"), "2");
}

TEST_F(StartupTest, NewWindowShowsTheMainWindowFromTheTray) {
  setSetting("Auto_New_en", "False");
  start();
  main().HideMain();
  // The window system reports the minimised state a moment later, as it would before a person clicks.
  QCoreApplication::processEvents();
  ASSERT_FALSE(main().isVisible());
  // New from the tray must show the main window and take it out of the minimised state, besides
  // opening a browser window.
  main().mnuTrayNew->trigger();
  EXPECT_TRUE(main().isVisible());
  EXPECT_FALSE(main().isMinimized());
  EXPECT_EQ(windows().size(), 1u);
}

TEST_F(StartupTest, TheTrayMenuIgnoresTheFileMenuFlags) {
  setSetting("New_en", "False");
  setSetting("Open_en", "False");
  setSetting("Pref_en", "False");
  setSetting("Auto_New_en", "False");
  start();
  // The File menu items follow New_en, Open_en and Pref_en. The tray's New and Open stay enabled,
  // and the tray's Quit is hidden.
  EXPECT_FALSE(main().mnuNew->isEnabled());
  EXPECT_FALSE(main().mnuOpen->isEnabled());
  EXPECT_FALSE(main().mnuPref->isEnabled());
  EXPECT_TRUE(main().mnuTrayNew->isEnabled());
  EXPECT_TRUE(main().mnuTrayOpen->isEnabled());
  EXPECT_TRUE(main().mnuQuit->isEnabled());
  EXPECT_FALSE(main().mnuTrayQuit->isVisible());
  EXPECT_EQ(main().mnuPref->text(), "&Prefrences");
}

TEST_F(StartupTest, OpenLocationAsksForAnAddress) {
  setSetting("Auto_New_en", "False");
  start();
  // An empty answer to the address prompt opens no window. The tray's Open asks the same question
  // and opens the address given.
  script_->answerText("");
  main().mnuOpen->trigger();
  EXPECT_TRUE(windows().empty());
  script_->answerText(pages::url("b.html"));
  main().mnuTrayOpen->trigger();
  ASSERT_EQ(windows().size(), 1u);
  EXPECT_EQ(windows()[0]->StartAdr, pages::url("b.html"));
  ASSERT_EQ(script_->asked().size(), 2u);
  EXPECT_EQ(script_->asked()[0].title, "Open Location");
  EXPECT_EQ(script_->asked()[0].text, "Please enter the address you would like to open");
  EXPECT_TRUE(loaded(windows()[0], pages::url("b.html")));
}

TEST_F(StartupTest, ALinkAskingForANewWindowOpensABrowserWindow) {
  setSetting("Auto_New_en", "False");
  start();
  frmBrowser* window = skiffway::modMain::NewWindow(pages::url("a.html"));
  ASSERT_TRUE(loaded(window, pages::url("a.html")));
  // The target "_blank" asks for a new window. The program opens a second browser window for
  // b.html, and the first window stays on a.html.
  window->brwWeb->Navigate(pages::url("b.html"), 0, "_blank");
  ASSERT_TRUE(pages::waitUntil([&] { return windows().size() == 2; }, 5000));
  EXPECT_EQ(skiffway::modMain::WindowCount(), 2);
  EXPECT_TRUE(loaded(windows()[1], pages::url("b.html")));
  EXPECT_EQ(window->brwWeb->LocationURL(), pages::url("a.html"));
}

}  // namespace
