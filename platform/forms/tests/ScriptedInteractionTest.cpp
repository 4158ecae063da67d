/*
 * Tests ScriptedInteraction. While it lives, MsgBox, InputBox, BrowseForFolder and CommonDialog
 * all go through it. It answers each prompt from a queue filled by the answer calls or from a
 * script file, and records each prompt in asked(). With no fitting answer, a box takes its default
 * button and a dialog cancels. The fixture provides a temporary root() and writeFile() for paths
 * and script files.
 */
#include "platform/forms/App.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Printing.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/forms/VbError.h"
#include "platform/shell/Automation.h"
#include "platform/testsupport/TempRoot.h"

namespace {
using namespace forms;
using Prompt = ScriptedInteraction::Prompt;

class ScriptedInteractionTest : public testsupport::TempRootTest {};

TEST_F(ScriptedInteractionTest, AnswersFromTheQueueAndRecordsWhatWasAsked) {
  App::setTitle("Rolodane");
  ScriptedInteraction script;
  // Simply constructing the script is enough to switch the shell into scripted mode.
  EXPECT_TRUE(shell::isScripted());
  script.answer(vbNo);
  script.answerText("typed");
  script.answerFolder("/some/folder");
  EXPECT_EQ(MsgBox("Delete?\r\nSure", vbYesNo | vbQuestion), vbNo);
  EXPECT_EQ(InputBox("Name", "Ask", "x"), "typed");
  EXPECT_EQ(BrowseForFolder(nullptr, "Pick"), "/some/folder");
  ASSERT_EQ(script.asked().size(), 3u);
  EXPECT_EQ(script.asked()[0].kind, PromptKind::MsgBox);
  EXPECT_EQ(script.asked()[0].title, "Rolodane");  // an empty title is the program's title
  EXPECT_EQ(script.asked()[0].text, "Delete?\r\nSure");
  EXPECT_EQ(script.asked()[0].style, vbYesNo | vbQuestion);
  EXPECT_EQ(script.asked()[1].title, "Ask");
  EXPECT_EQ(script.asked()[2].kind, PromptKind::Folder);
  // Zero means every queued answer was used.
  EXPECT_EQ(script.unanswered(), 0u);
}

TEST_F(ScriptedInteractionTest, WithoutAnswersBoxesTakeTheirDefaultAndDialogsCancel) {
  struct Row {
    int style;
    int expected;
  };
  // Button n is the default for vbDefaultButtonn, and a number past the box's last button falls
  // back to the first.
  const Row rows[] = {
      {vbOKOnly, vbOK},
      {vbOKCancel, vbOK},
      {vbOKCancel | vbDefaultButton2, vbCancel},
      {vbAbortRetryIgnore | vbDefaultButton3, vbIgnore},
      {vbYesNoCancel | vbDefaultButton2, vbNo},
      {vbYesNo | vbDefaultButton3, vbYes},  // no third button: the first
      {vbRetryCancel | vbCritical, vbRetry},
  };
  ScriptedInteraction script;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.style);
    EXPECT_EQ(MsgBox("?", row.style, "T"), row.expected);
    EXPECT_EQ(script.lastAnswerSource(), "default");
  }
  EXPECT_EQ(InputBox("Name"), "");
  EXPECT_EQ(BrowseForFolder(nullptr, "Pick"), "");
  // An answer the box does not offer is not taken either.
  script.answer(vbYes);
  EXPECT_EQ(MsgBox("?", vbOKCancel | vbDefaultButton2, "T"), vbCancel);
}

TEST_F(ScriptedInteractionTest, CancelRaises32755OnlyWhenAskedTo) {
  ScriptedInteraction script;
  CommonDialog dialog;
  dialog.FileName = "kept.txt";
  script.cancel();
  // An empty queue would cancel too, so the queued cancel is what makes this step deterministic.
  dialog.ShowOpen();  // CancelError False: silent, nothing changes
  EXPECT_EQ(dialog.FileName, "kept.txt");

  dialog.CancelError = true;
  using Show = void (CommonDialog::*)();
  const std::pair<const char*, Show> shows[] = {{"open", &CommonDialog::ShowOpen},
                                                {"save", &CommonDialog::ShowSave},
                                                {"color", &CommonDialog::ShowColor},
                                                {"font", &CommonDialog::ShowFont},
                                                {"printer", &CommonDialog::ShowPrinter}};
  for (const auto& [name, show] : shows) {
    SCOPED_TRACE(name);
    script.cancel();
    try {
      (dialog.*show)();
      ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
      EXPECT_EQ(e.number, 32755);
      EXPECT_EQ(e.description, "Cancel was selected.");
    }
  }
  // An empty queue cancels too.
  EXPECT_THROW(dialog.ShowSave(), VbError);
}

TEST_F(ScriptedInteractionTest, CommonDialogTakesTheAnswers) {
  ScriptedInteraction script;
  CommonDialog dialog;
  dialog.Filter = "Rich Text (*.rtf)|*.rtf|Text (*.txt)|*.txt";
  dialog.FilterIndex = 2;
  dialog.DefaultExt = "rtf";
  dialog.DialogTitle = "Save As";
  // The 1 is the chosen filter index; the name has no extension yet.
  script.answerFile(root() + "/docs/letter", 1);
  dialog.ShowSave();
  EXPECT_EQ(dialog.FileName, root() + "/docs/letter.rtf");  // the default extension is added
  EXPECT_EQ(dialog.FileTitle, "letter.rtf");
  // The index comes from the answer, replacing the 2 set above.
  EXPECT_EQ(dialog.FilterIndex, 1);
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_EQ(script.asked()[0].kind, PromptKind::Save);
  EXPECT_EQ(script.asked()[0].title, "Save As");

  script.answerFile(root() + "/docs/notes.txt");
  dialog.ShowOpen();
  EXPECT_EQ(dialog.FileName, root() + "/docs/notes.txt");
  EXPECT_EQ(dialog.FilterIndex, 1);  // kept when the answer names none

  script.answerColor(QColor(0x12, 0x34, 0x56));
  dialog.ShowColor();
  EXPECT_EQ(dialog.Color, QColor(0x12, 0x34, 0x56));

  // The third and fifth values are what FontBold and FontUnderline read back; the blue goes to
  // Color.
  script.answerFont(FontChoice{"Tahoma", 12, true, false, true, false, Qt::blue});
  dialog.ShowFont();
  EXPECT_EQ(dialog.FontName, "Tahoma");
  EXPECT_EQ(dialog.FontSize, 12);
  EXPECT_TRUE(dialog.FontBold);
  EXPECT_TRUE(dialog.FontUnderline);
  EXPECT_EQ(dialog.Color, QColor(Qt::blue));

  script.answerPrinter(PrinterChoice{3, 1, 2, cdlLandscape});
  dialog.ShowPrinter();
  EXPECT_EQ(dialog.Copies, 3);
  EXPECT_EQ(dialog.ToPage, 2);
  EXPECT_EQ(dialog.Orientation, cdlLandscape);
  EXPECT_EQ(printer().Copies, 3);  // PrinterDefault: the Printer object prints what was chosen
  EXPECT_EQ(printer().Orientation, cdlLandscape);
  // printer() keeps this state beyond the test, so it is reset for later tests.
  printer().Copies = 1;
  printer().Orientation = cdlPortrait;
}

TEST_F(ScriptedInteractionTest, ScriptFileLinesAreReadForEachKindOfPrompt) {
  // Each line answers the next prompt of whatever kind. The last line ends in \r\n, which must not
  // change the parse.
  const QString file = writeFile("script.txt", "yes\n\ncancel\n#ff0000\nCourier New;10;italic\n2\n12\r\n");
  const auto script = ScriptedInteraction::fromFile(file);
  EXPECT_EQ(script->messageBox("?", vbYesNo, "T"), vbYes);
  EXPECT_EQ(script->inputBox("?", "T", "x"), std::optional<QString>(""));  // an empty line is empty text
  EXPECT_EQ(script->fileDialog(FileRequest{}), std::nullopt);
  EXPECT_EQ(script->colorDialog("T", Qt::black), std::optional<QColor>(QColor(Qt::red)));
  const auto font = script->fontDialog("T", FontChoice{});
  ASSERT_TRUE(font);
  EXPECT_EQ(font->name, "Courier New");
  EXPECT_TRUE(font->italic);
  EXPECT_FALSE(font->bold);
  EXPECT_EQ(script->printerDialog("T", PrinterChoice{})->copies, 2);
  // 12 matches no button, so the box uses its default, Yes.
  EXPECT_EQ(script->messageBox("?", vbYesNo, "T"), vbYes);  // "12" is no button: the default
  EXPECT_EQ(script->lastAnswerSource(), "default");
  EXPECT_EQ(script->unanswered(), 0u);
  // A missing file is an empty queue, not an error.
  EXPECT_EQ(ScriptedInteraction::fromFile(path("missing.txt"))->unanswered(), 0u);
}

TEST_F(ScriptedInteractionTest, InstallingNestsAndRestores) {
  Interaction* before = &interaction();
  {
    ScriptedInteraction outer;
    {
      ScriptedInteraction inner;
      EXPECT_EQ(&interaction(), &inner);
    }
    EXPECT_EQ(&interaction(), &outer);
  }
  // Each instance installs itself over the previous one and puts that one back when destroyed, so
  // nesting unwinds in order.
  EXPECT_EQ(&interaction(), before);
}

}  // namespace
