// The main window and start-up: command lines, menus without a document, Exit, the tray, the
// window menu, help and the status bar.
#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "controls/tray/TrayClient.h"
#include "platform/com/HostedControl.h"
#include "platform/forms/KeyedStatusBar.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/shell/RecordingNotifyIconBackend.h"
#include "platform/shell/ShellExecute.h"
#include "platform/spell/SpellClient.h"
#include "programs/quillmere/modGeneral.h"
#include "programs/quillmere/modIO.h"
#include "programs/quillmere/tests/EditorFixture.h"

#include <QTest>

namespace modIO = quillmere::modIO;

namespace {

// A short RTF document with one bold run; the tests write it to disk whenever they need a real
// file to open or print.
const QByteArray kRtf = "{\\rtf1\\ansi Some {\\b text}\\par}";

class MainWindow : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    // Every test here starts with the dictionary not loaded at start-up;
    // TheDictionaryComesFromTheSharedFolderAtStartUp sets the value back to True before its own
    // start().
    setSetting("StartupDicLoad", "False");
  }
  // Whether each of the commands that need a document is enabled.
  QStringList enabledDocumentCommands() {
    QStringList out;
    quillmere::frmMain& m = main();
    // Keep this order the same as kAllDocumentCommands, since EXPECT_EQ compares the two lists in
    // order; a command left out of this table is never checked.
    const std::pair<const char*, bool> commands[] = {
        {"Edit", m.mnuEdit->menuAction()->isEnabled()},     {"Insert", m.mnuInsert->menuAction()->isEnabled()},
        {"Format", m.mnuFormat->menuAction()->isEnabled()}, {"Save", m.mnuSave->isEnabled()},
        {"Save As", m.mnuSaveAs->isEnabled()},               {"Print", m.mnuPrint->isEnabled()},
        {"button Save", m.Button("Save")->isEnabled()},      {"button Print", m.Button("Print")->isEnabled()}};
    for (const auto& [name, on] : commands)
      if (on) out << name;
    return out;
  }
};

// The full result of enabledDocumentCommands() while a document is open and not minimised.
const QStringList kAllDocumentCommands = {"Edit", "Insert", "Format", "Save", "Save As", "Print", "button Save", "button Print"};

TEST_F(MainWindow, CommandsNeedADocument) {
  // With AutoNew off, start() opens no document, so the window starts with no captions and every
  // document command disabled.
  setSetting("AutoNew", "False");
  start();
  EXPECT_TRUE(captions().isEmpty());
  EXPECT_EQ(QStringList(), enabledDocumentCommands());
  quillmere::frmDoc* doc = modIO::NewDocument();
  EXPECT_EQ(kAllDocumentCommands, enabledDocumentCommands());
  // A minimised document counts as none.
  doc->Frame()->showMinimized();
  // Read through waitFor, unlike the check after NewDocument, because the commands follow the
  // frame's state change and need not be updated by the time showMinimized returns.
  EXPECT_TRUE(waitFor([this] { return enabledDocumentCommands().isEmpty(); }));
  doc->Frame()->showNormal();
  EXPECT_TRUE(waitFor([this] { return enabledDocumentCommands() == kAllDocumentCommands; }));
  // ASSERT stops the test here if the close fails, so the last check never runs against a document
  // that is still open.
  ASSERT_TRUE(closeDoc(doc));
  EXPECT_TRUE(waitFor([this] { return enabledDocumentCommands().isEmpty(); }));
}

// One start-up case: the command line, the AutoNew setting, and the captions expected once start()
// returns.
struct CommandLineCase {
  const char* name;
  QStringList args;  // "FILE" stands for the document
  bool autoNew;
  QStringList captions;  // "FILE" likewise
};

TEST_F(MainWindow, CommandLines) {
  // For example, the "/" case with AutoNew True expects one empty window named Document1, while
  // "/x FILE" treats the unknown switch like a plain file argument and shows only the file's
  // caption.
  const CommandLineCase cases[] = {
      {"a file and AutoNew: no empty document", {"FILE"}, true, {"FILE"}},
      {"another switch opens only", {"/x", "FILE"}, true, {"FILE"}},
      {"a lone slash starts normally", {"/"}, true, {"Document1"}},
      {"nothing and no AutoNew", {}, false, {}},
  };
  for (const CommandLineCase& c : cases) {
    // The file is written again on every pass, so each case gets its own fresh copy.
    const QString file = writeFile("doc.rtf", kRtf);
    setSetting("AutoNew", c.autoNew ? "True" : "False");
    QStringList args;
    for (const QString& a : c.args) args << (a == "FILE" ? file : a);
    start(args);
    QStringList expected;
    for (const QString& caption : c.captions) expected << (caption == "FILE" ? file : caption);
    EXPECT_EQ(expected, captions()) << c.name;
    // None of these command lines ends the program or puts a question to the user.
    EXPECT_TRUE(endCodes_.empty()) << c.name;
    EXPECT_TRUE(script_->asked().empty()) << c.name;
    // Unloads the program so the next case's start() begins without the last case's window and
    // documents.
    quillmere::modGeneral::Unload();
  }
}

TEST_F(MainWindow, PrintSwitchWithAMissingFilePrintsNothingAndEnds) {
  // Printed PDFs go to a folder inside the test's own tree. The variable is cleared straight after
  // start() so later tests are not affected.
  qputenv("TALLOWBY_PRINT_DIR", path("printed").toUtf8());
  start({"/p", path("gone.rtf")});
  qunsetenv("TALLOWBY_PRINT_DIR");
  // The program ends exactly once, with code 1. The print folder holds no PDF, and one message
  // names the missing file.
  EXPECT_EQ(std::vector<int>{1}, endCodes_);
  EXPECT_TRUE(QDir(path("printed")).entryList({"*.pdf"}).isEmpty());
  ASSERT_EQ(1, messages().size());
  EXPECT_TRUE(messages()[0].contains("gone.rtf"));
}

TEST_F(MainWindow, ExitEndsOnlyWhenTheWindowReallyUnloaded) {
  start();
  // Typing into the text box makes the document changed, so Exit has to ask before closing it.
  QTest::keyClicks(active()->RTB, "changed");
  // The answer is queued before the click that asks. Cancel keeps the main window and Document1
  // open and records no end code.
  script_->answer(forms::vbCancel);
  main().mnuExit_Click();
  EXPECT_TRUE(endCodes_.empty());
  ASSERT_NE(nullptr, quillmere::modGeneral::MainWindow());
  EXPECT_EQ(QStringList{"Document1"}, captions());

  // No discards the change; only then does Exit end the program, with code 0.
  script_->answer(forms::vbNo);
  main().mnuExit_Click();
  EXPECT_EQ(std::vector<int>{0}, endCodes_);
}

TEST_F(MainWindow, ShrinkToTrayHidesAndTheTrayBringsItBack) {
  start();
  quillmere::frmMain& m = main();
  m.showMaximized();
  ASSERT_TRUE(waitFor([&] { return m.isVisible(); }));
  // Under the fixture's settings, minimising hides the window and relabels the visibility item
  // &Show; WithTrayShowMinimisingIsOrdinary covers the opposite setting.
  m.setWindowState(Qt::WindowMinimized);
  EXPECT_FALSE(m.isVisible());
  EXPECT_EQ(QStringLiteral("&Show"), m.mnuVisibility->text());
  // The button goes first among the event arguments.
  com::Args left{int32_t(tray::kLeftButton), int16_t(0)};
  m.Tray1->onEvent(tray::kDblClick, left);
  EXPECT_TRUE(m.isVisible());
  EXPECT_FALSE(m.isMinimized());
  // The double click restores the window to its state before minimising, here maximised, not
  // merely to a normal window.
  EXPECT_TRUE(m.windowState() & Qt::WindowMaximized) << "back in its former state";
  EXPECT_EQ(QStringLiteral("&Hide"), m.mnuVisibility->text());
  m.mnuVisibility->trigger();
  EXPECT_FALSE(m.isVisible());
  EXPECT_EQ(QStringLiteral("Tallowby Quillmere"), m.Tray1->get(tray::kToolTip).toString());
  // The visibility item is the tray menu's default action, the one shown as the menu's main
  // choice.
  EXPECT_EQ(m.mnuVisibility, m.mnuTray->defaultAction());
  // The right button released on the icon opens the tray menu.
  com::Args right{int32_t(tray::kRightButton), int16_t(0)};
  m.Tray1->onEvent(tray::kMouseUp, right);
  EXPECT_TRUE(waitFor([&] { return m.mnuTray->isVisible(); }));
  m.mnuTray->close();
}

TEST_F(MainWindow, ResizingADocumentTellsTheTrayNothing) {
  // A recording backend takes the place of the real notification-icon backend so every call to it
  // can be counted. The previous backend is put back at the end.
  auto backend = std::make_shared<shell::RecordingNotifyIconBackend>();
  auto previous = shell::setNotifyIconBackend(backend);
  quillmere::frmMain& m = start();
  ASSERT_NE(nullptr, m.Tray1);
  ASSERT_NE(nullptr, active());
  // Calls made while starting up are cleared, so only the ones caused by resizing are counted.
  backend->clearCalls();
  QMdiSubWindow* frame = active()->Frame();
  // Five resizes, each 10 pixels smaller in both directions; none of them changes any title, so
  // the tray should receive no calls.
  for (int step = 1; step <= 5; ++step) frame->resize(frame->width() - 10, frame->height() - 10);
  EXPECT_TRUE(backend->calls().empty()) << backend->calls().size() << " calls for an unchanged title";
  EXPECT_EQ(QStringLiteral("Tallowby Quillmere"), m.Tray1->get(tray::kToolTip).toString());
  m.UnloadNow();
  shell::setNotifyIconBackend(previous);
}

TEST_F(MainWindow, WithTrayShowMinimisingIsOrdinary) {
  // With TrayShow True, minimising leaves the window visible and minimised, like any other window.
  setSetting("TrayShow", "True");
  start();
  quillmere::frmMain& m = main();
  m.showNormal();
  m.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(m.isVisible());
  EXPECT_TRUE(m.isMinimized());
}

TEST_F(MainWindow, TheWindowMenuListsTheDocuments) {
  start();
  modIO::NewDocument();
  // The signal is emitted by hand, as opening the menu would, so the menu fills in the document
  // list.
  emit main().mnuWindow->aboutToShow();
  QStringList texts;
  for (QAction* a : main().mnuWindow->actions())
    if (!a->isSeparator()) texts << a->text();
  // Separators are skipped. The four arranging commands come first, then one numbered entry per
  // document: Document1 from AutoNew at start-up and Document2 from NewDocument.
  EXPECT_EQ(QStringList({"&Cascade", "Tile &Horizontal", "Tile &Vertical", "&Arrange Icons", "&1 Document1", "&2 Document2"}),
            texts);
  // The last action is the entry for Document2; triggering it makes that document the active one.
  main().mnuWindow->actions().last()->trigger();
  EXPECT_EQ(QStringLiteral("Document2"), active()->Caption());
}

TEST_F(MainWindow, HelpOpensTheSharedHelpFile) {
  start();
  main().mnuContents_Click();
  // Shell requests are recorded, so the test checks exactly one "open" of the help file in the
  // shared suite folder.
  const auto requests = shell::recordedShellRequests();
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ(QStringLiteral("open"), requests[0].verb);
  EXPECT_EQ(testsupport::suiteFile("Shared") + "/zub3help.chm", requests[0].file);
}

TEST_F(MainWindow, TheDictionaryComesFromTheSharedFolderAtStartUp) {
  // Overrides the fixture's False for this test alone.
  setSetting("StartupDicLoad", "True");
  start();
  EXPECT_TRUE(quillmere::modGeneral::DictionaryLoaded());
  EXPECT_EQ(testsupport::suiteFile("Shared") + "/zubdic.dll", main().VBSpell1->get(spell::kDictionary).toString());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MainWindow, TheStatusBarShowsDateAndTickingTime) {
  start();
  forms::KeyedStatusBar* bar = main().sBar;
  EXPECT_EQ(QStringLiteral("Current Date"), bar->panel("date")->toolTip());
  EXPECT_EQ(QStringLiteral("Current Time"), bar->panel("time")->toolTip());
  EXPECT_EQ(QStringLiteral("Current Filename"), bar->panel("filename")->toolTip());
  EXPECT_FALSE(bar->panel("time")->text().isEmpty());
  // The time panel is emptied and must be filled in again within the 3000 given to waitFor, which
  // shows the time is refreshed while the program runs and not only at start-up.
  bar->panel("time")->clear();
  EXPECT_TRUE(waitFor([bar] { return !bar->panel("time")->text().isEmpty(); }, 3000));
}

}  // namespace

namespace {

TEST_F(MainWindow, ALongPathIsElidedInTheMiddleOfTheTitle) {
  start();
  // The path is "a rather long folder name/", sixty x's, then "/the letter.rtf": long enough that
  // the frame's title has to be shortened.
  const QString file = writeFile(QStringLiteral("a rather long folder name/") + QString(60, u'x') + "/the letter.rtf", kRtf);
  QString opened = file;
  quillmere::frmDoc* doc = modIO::OpenDocument(opened);
  ASSERT_NE(nullptr, doc);
  // Caption keeps the full path; only the frame's title is shortened, with an ellipsis (U+2026)
  // somewhere inside it and the file name kept whole at the end.
  EXPECT_EQ(file, doc->Caption());
  const QString shown = doc->Frame()->windowTitle();
  EXPECT_NE(file, shown);
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << qPrintable(shown);
  EXPECT_TRUE(shown.endsWith("the letter.rtf")) << qPrintable(shown);
}

TEST_F(MainWindow, TilingPutsTheWindowsSideBySideOrAboveEachOther) {
  start();
  modIO::NewDocument();
  QMdiSubWindow* first = main().Documents()[0]->Frame();
  QMdiSubWindow* second = main().Documents()[1]->Frame();
  main().mnuTileVertical->trigger();
  EXPECT_EQ(first->y(), second->y());
  // Tiled vertically, the two frames share a top edge and the first ends at or before the point
  // where the second begins.
  EXPECT_LT(first->x() + first->width(), second->x() + 1);
  main().mnuTileHorizontal->trigger();
  EXPECT_EQ(first->x(), second->x());
  EXPECT_LT(first->y() + first->height(), second->y() + 1);
  // Tiled horizontally, each frame fills the full width of the MDI viewport.
  EXPECT_EQ(main().mdiArea->viewport()->width(), first->width());
}

}  // namespace
