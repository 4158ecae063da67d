// Document windows and their files: new, open, save, the close question.
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "platform/forms/VbError.h"
#include "platform/richtext/RichTextBox.h"
#include "programs/quillmere/forms/frmWait.h"
#include "programs/quillmere/modGeneral.h"
#include "programs/quillmere/modIO.h"
#include "programs/quillmere/tests/EditorFixture.h"

using quillmere::frmDoc;
namespace modIO = quillmere::modIO;

namespace {

// A small RTF document whose rendered text is "Plain Bold end". It lets the tests tell a file
// shown as rich text from one shown as raw source.
const QByteArray kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Plain {\\b Bold} end\\par}";
const QString kPlainQuestion = QStringLiteral(
    "Saving as a plain text file will result in the loss of all rich text formatting.\r\nOnly the text will be "
    "saved.\r\nDo you wish to continue");
const QString kCloseQuestion =
    QStringLiteral("Your document has changed\r\nDo you wish to save the changes before exiting?");

class DocumentFiles : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    // Keeps the dictionary from loading at start-up, so no test here pays for it or sees its busy
    // message.
    setSetting("StartupDicLoad", "False");
  }
  // Takes the path by value because OpenDocument takes a non-const reference and may rewrite it,
  // for example when it strips quotes.
  frmDoc* open(QString path) { return modIO::OpenDocument(path); }
  // Sends real key clicks rather than setting the text, so the document counts as changed the way
  // it would for a person.
  void type(frmDoc* doc, const char* text) { QTest::keyClicks(doc->RTB, QString::fromLatin1(text)); }
};

struct TypeCase {
  const char* name;
  const char* file;
  bool rich;
};

// Rich text is chosen by a .rtf extension in any letter case. Every other name loads the same
// bytes as plain text and shows the raw RTF source.
TEST_F(DocumentFiles, TheNameDecidesRichOrPlainText) {
  const TypeCase cases[] = {
      {"upper-case extension", "Notes.RTF", true},
      {"lower-case extension", "notes.rtf", true},
      {"text file", "notes.txt", false},
      {"no extension", "readme", false},
  };
  start();
  for (const TypeCase& c : cases) {
    frmDoc* doc = open(writeFile(QStringLiteral("docs/") + c.file, kRtf));
    ASSERT_NE(nullptr, doc) << c.name;
    if (c.rich) {
      EXPECT_EQ(QStringLiteral("Plain Bold end"), doc->RTB->Text().trimmed()) << c.name;
    } else {
      EXPECT_TRUE(doc->RTB->Text().startsWith(QStringLiteral("{\\rtf1"))) << c.name;
    }
    EXPECT_EQ(0, doc->RTB->SelStart()) << c.name << ": the caret starts at the beginning";
    // Tag is the saved marker. It is "True" after a successful open or save and "False" once the
    // text has changed.
    EXPECT_EQ(QStringLiteral("True"), doc->Tag) << c.name;
    EXPECT_FALSE(doc->IO_newfile) << c.name;
    // The caption is the full path of the opened file.
    EXPECT_EQ(path(QStringLiteral("docs/") + c.file), doc->Caption()) << c.name;
  }
}

TEST_F(DocumentFiles, AnUntouchedNewDocumentGivesWayToAnOpenedFile) {
  start();
  ASSERT_EQ(QStringList{"Document1"}, captions());
  const QString first = writeFile("a.rtf", kRtf);
  open(first);
  // The untouched Document1 is gone, replaced by the opened file's window.
  EXPECT_EQ(QStringList{first}, captions());
  EXPECT_TRUE(script_->asked().empty()) << "no question for the untouched document";

  // After one keystroke the new document stays.
  frmDoc* typed = modIO::NewDocument();
  type(typed, "x");
  const QString second = writeFile("b.rtf", kRtf);
  open(second);
  // The three windows are a.rtf, the typed Document2 and b.rtf.
  EXPECT_EQ(3, captions().size());
  EXPECT_TRUE(captions().contains("Document2"));
}

TEST_F(DocumentFiles, AQuotedPathLosesItsQuotesAndItsFolderIsRemembered) {
  start();
  const QString file = writeFile("with space/q.rtf", kRtf);
  // The spaces around the quotes are dropped together with the quotes.
  frmDoc* doc = open(QStringLiteral("  \"") + file + QStringLiteral("\"  "));
  ASSERT_NE(nullptr, doc);
  EXPECT_EQ(file, doc->Caption());
  // OSloc becomes the opened file's folder.
  EXPECT_EQ(path("with space"), setting("OSloc"));
}

TEST_F(DocumentFiles, AFailedOpenLeavesNoWindowAndSaysSo) {
  // With AutoNew off no Document1 exists, so an empty caption list shows that the failed open left
  // nothing behind.
  setSetting("AutoNew", "False");
  start();
  EXPECT_EQ(nullptr, open(path("missing.rtf")));
  EXPECT_TRUE(captions().isEmpty());
  ASSERT_EQ(1, messages().size());
  EXPECT_TRUE(messages()[0].contains("missing.rtf"));
  // The busy form is unloaded even though the open failed.
  EXPECT_EQ(nullptr, quillmere::frmWait::Loaded());
}

TEST_F(DocumentFiles, TheCounterIsNotResetWhenDocumentsClose) {
  start();
  ASSERT_TRUE(closeDoc(active()));
  // Closing Document1 does not free its number, so the next new document is Document2.
  EXPECT_EQ(QStringLiteral("Document2"), modIO::NewDocument()->Caption());
}

struct SaveCase {
  const char* name;
  const char* typed;
  // The save dialog's filter index: 1 saves rich text with .rtf, 2 saves plain text with .txt.
  int filter;
  std::vector<int> answers;  // message boxes, in order
  const char* written;       // "" when nothing is written
  bool rich;
};

TEST_F(DocumentFiles, SaveDialogNamesAndThePlainTextQuestion) {
  const SaveCase cases[] = {
      {"rich filter adds the extension", "letter", 1, {}, "letter.rtf", true},
      {"typed extension is not doubled", "letter.rtf", 1, {}, "letter.rtf", true},
      {"plain filter, Yes", "notes", 2, {forms::vbYes}, "notes.txt", false},
      {"plain filter, Cancel", "notes", 2, {forms::vbCancel}, "", false},
  };
  start();
  for (const SaveCase& c : cases) {
    // Each case gets its own folder, named after the case (for example "…/plain filter, Yes"), so
    // entryList sees only that case's file.
    const QString folder = QFileInfo(path(QString::fromLatin1(c.name) + "/x")).path();
    frmDoc* doc = modIO::NewDocument();
    // The bold "Hello" makes a rich save contain a \b control word, while a plain save holds only
    // the text.
    type(doc, "Hello");
    doc->RTB->setSelStart(0);
    doc->RTB->setSelLength(5);
    doc->RTB->setSelBold(true);
    const qsizetype earlier = messages().size();
    script_->answerFile(folder + "/" + c.typed, c.filter);
    for (int a : c.answers) script_->answer(a);
    const QString before = doc->Caption();
    QString where;
    frmDoc* saved = modIO::SaveDocument(where);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // An empty `written` marks the case where the save is cancelled and no file is written.
    if (*c.written == 0) {
      EXPECT_EQ(nullptr, saved) << c.name;
      EXPECT_TRUE(files.isEmpty()) << c.name;
      EXPECT_EQ(before, doc->Caption()) << c.name;
      EXPECT_EQ(QStringLiteral("False"), doc->Tag) << c.name;
      continue;
    }
    ASSERT_EQ(doc, saved) << c.name;
    EXPECT_EQ(QStringList{c.written}, files) << c.name;
    const QString file = folder + "/" + c.written;
    EXPECT_EQ(file, doc->Caption()) << c.name;
    EXPECT_EQ(QStringLiteral("True"), doc->Tag) << c.name;
    EXPECT_EQ(folder, setting("OSloc")) << c.name;
    const QByteArray data = testsupport::readFile(file);
    if (c.rich) {
      EXPECT_TRUE(data.startsWith("{\\rtf1")) << c.name;
      EXPECT_TRUE(data.contains("\\b")) << c.name;
    } else {
      EXPECT_EQ(QByteArray("Hello"), data.trimmed()) << c.name;
    }
    // Only the plain filter asks the plain text question. The rich cases show no message at all.
    EXPECT_EQ(c.filter == 2 ? QStringList{kPlainQuestion} : QStringList{}, messages().mid(earlier)) << c.name;
  }
}

TEST_F(DocumentFiles, NoAtThePlainTextQuestionOpensTheDialogAgain) {
  start();
  type(active(), "Hi");
  // The first dialog picks the plain filter. No at the question reopens the dialog, where the rich
  // filter is picked, so again.rtf is written.
  script_->answerFile(path("again"), 2);
  script_->answer(forms::vbNo);
  script_->answerFile(path("again"), 1);
  QString where;
  ASSERT_NE(nullptr, modIO::SaveDocument(where));
  EXPECT_TRUE(QFile::exists(path("again.rtf")));
  EXPECT_FALSE(QFile::exists(path("again.txt")));
  int dialogs = 0;
  // Counts only the save dialogs among the recorded prompts. Two of them prove that No went back
  // to the dialog.
  for (const auto& p : script_->asked()) dialogs += p.kind == forms::PromptKind::Save;
  EXPECT_EQ(2, dialogs);
}

TEST_F(DocumentFiles, AnExistingFileIsReplacedOnlyAfterAQuestionAboutItsFinalName) {
  start();
  const QString existing = writeFile("letter.rtf", "{\\rtf1 old}");
  type(active(), "new");
  // "letter" becomes letter.rtf, which exists: No returns to the dialog, which is then cancelled.
  script_->answerFile(path("letter"), 1);
  script_->answer(forms::vbNo);
  script_->cancel();
  QString where;
  EXPECT_EQ(nullptr, modIO::SaveDocument(where));
  EXPECT_EQ(QByteArray("{\\rtf1 old}"), testsupport::readFile(existing));
  ASSERT_EQ(1, messages().size());
  EXPECT_TRUE(messages()[0].startsWith(existing + " already exists."));

  // Typing the full name letter.rtf leads to the same question. This time Yes lets the file be
  // replaced.
  script_->answerFile(path("letter.rtf"), 1);
  script_->answer(forms::vbYes);
  ASSERT_NE(nullptr, modIO::SaveDocument(where));
  EXPECT_TRUE(testsupport::readFile(existing).contains("new"));
}

TEST_F(DocumentFiles, AFailedSaveSaysSoAndKeepsTheDocumentUnsaved) {
  start();
  type(active(), "text");
  // The folder does not exist, so writing fails after the dialog has returned a name.
  script_->answerFile(root() + "/no/such/folder/x", 1);
  QString where;
  EXPECT_EQ(nullptr, modIO::SaveDocument(where));
  EXPECT_EQ(QStringLiteral("Document1"), active()->Caption());
  EXPECT_EQ(QStringLiteral("False"), active()->Tag);
  ASSERT_EQ(1, messages().size());
  EXPECT_TRUE(messages()[0].startsWith("The file could not be saved:"));
}

TEST_F(DocumentFiles, SaveWithoutAFileAsksForOneAndWithAFileDoesNot) {
  start();
  type(active(), "first");
  script_->answerFile(path("first"), 1);
  // The first save of a new document asks for a name. "first" with the rich filter becomes
  // first.rtf.
  main().mnuSave_Click();
  ASSERT_EQ(path("first.rtf"), active()->Caption());
  type(active(), " more");
  main().mnuSave_Click();
  // Only the first save's dialog is recorded. The second save writes to the caption's file without
  // asking.
  EXPECT_EQ(1u, script_->asked().size()) << "the second save asks nothing";
  EXPECT_TRUE(testsupport::readFile(path("first.rtf")).contains("more"));
}

TEST_F(DocumentFiles, TheCloseQuestion) {
  start();
  // Opened and unchanged: no question.
  frmDoc* opened = open(writeFile("o.rtf", kRtf));
  EXPECT_TRUE(closeDoc(opened));
  EXPECT_TRUE(script_->asked().empty());

  frmDoc* typed = modIO::NewDocument();
  type(typed, "abc");
  script_->answer(forms::vbCancel);
  EXPECT_FALSE(closeDoc(typed));
  ASSERT_EQ(1, messages().size());
  EXPECT_EQ(kCloseQuestion, messages()[0]);
  // The question's title is the document's caption, and it offers Yes, No and Cancel.
  EXPECT_EQ(QStringLiteral("Document2"), script_->asked()[0].title);
  EXPECT_EQ(forms::vbYesNoCancel | forms::vbQuestion, script_->asked()[0].style);
  EXPECT_EQ(QStringList{"Document2"}, captions());

  script_->answer(forms::vbNo);
  EXPECT_TRUE(closeDoc(typed));
  EXPECT_TRUE(captions().isEmpty());
  EXPECT_EQ(nullptr, quillmere::frmWait::Loaded());
}

TEST_F(DocumentFiles, YesAtTheCloseQuestionSavesTheWindowBeingClosed) {
  start();
  frmDoc* closing = active();
  type(closing, "mine");
  frmDoc* other = modIO::NewDocument();
  type(other, "other");
  ASSERT_EQ(other, active());

  // A cancelled save keeps the window.
  script_->answer(forms::vbYes);
  script_->cancel();
  EXPECT_FALSE(closeDoc(closing));
  EXPECT_EQ(2, captions().size());

  script_->answer(forms::vbYes);
  script_->answerFile(path("mine"), 1);
  EXPECT_TRUE(closeDoc(closing));
  EXPECT_TRUE(testsupport::readFile(path("mine.rtf")).contains("mine"));
  EXPECT_EQ(QStringList{"Document2"}, captions());
  // Yes saved the window being closed, not the active one, so the other document is still unsaved.
  EXPECT_EQ(QStringLiteral("False"), other->Tag);
}

TEST_F(DocumentFiles, PrintingTheActiveDocumentMakesOneJob) {
  start();
  frmDoc* doc = active();
  doc->RTB->setText(QStringLiteral("Printed words"));
  const QString printed = path("printed");
  // Print output goes to PDF files in this folder while the variable is set.
  qputenv("TALLOWBY_PRINT_DIR", printed.toUtf8());
  script_->answerPrinter({});
  int32_t dc = 0;
  EXPECT_TRUE(modIO::PrintDocument(dc));
  script_->cancel();
  // `dc` is reset because PrintDocument takes it by reference; 0 makes it ask with the print
  // dialog again.
  dc = 0;
  EXPECT_FALSE(modIO::PrintDocument(dc)) << "a cancelled print dialog prints nothing";
  qunsetenv("TALLOWBY_PRINT_DIR");
  const QStringList pdfs = QDir(printed).entryList({"*.pdf"});
  // One PDF from two calls shows that the cancelled dialog printed nothing.
  ASSERT_EQ(1, pdfs.size());
  EXPECT_TRUE(messages().isEmpty());
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "needs pdftotext";
  QProcess text, info;
  text.start("pdftotext", {printed + "/" + pdfs[0], "-"});
  info.start("pdfinfo", {printed + "/" + pdfs[0]});
  ASSERT_TRUE(text.waitForFinished(30000) && info.waitForFinished(30000));
  EXPECT_EQ(QByteArray("Printed words"), text.readAllStandardOutput().simplified());
  // pdfinfo's page count of one shows that no blank page followed the text.
  EXPECT_TRUE(info.readAllStandardOutput().simplified().contains("Pages: 1")) << "no blank page";
}

// Records the text of the busy message each time it paints.
class BusyPaints : public QObject {
 public:
  BusyPaints() { qApp->installEventFilter(this); }
  ~BusyPaints() override { qApp->removeEventFilter(this); }
  QStringList painted;

 protected:
  // The filter only records and never consumes, since it always returns false. It matches the line
  // edit named Message whose parent is the frmWait form.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("Message") &&
        watched->parent() && watched->parent()->objectName() == QLatin1String("frmWait"))
      painted << static_cast<QLineEdit*>(watched)->text();
    return false;
  }
};

TEST_F(DocumentFiles, TheBusyMessageHasPaintedBeforeTheFileLoads) {
  setSetting("AutoNew", "False");
  start();
  const QString file = writeFile(QStringLiteral("docs/long.rtf"), kRtf);
  BusyPaints busy;
  // Opening runs no events between the busy message and the load's end: a message that has not
  // painted when it is set shows an empty frame for the whole load.
  ASSERT_NE(nullptr, open(file));
  // The painted texts are joined into the failure message to show what did paint.
  EXPECT_TRUE(busy.painted.contains(QStringLiteral("Loading file..."))) << busy.painted.join(u',').toStdString();
}

TEST_F(DocumentFiles, ANewBusyTextHasPaintedWhenItIsSet) {
  start();
  // The busy form is already showing "Closing File" before the recorder starts, so only paints
  // after the change are recorded.
  quillmere::frmWait::SetMessage(QStringLiteral("Closing File"), &main());
  BusyPaints busy;
  // The step that follows runs no events until it ends: the new text must be on the screen now.
  quillmere::frmWait::SetMessage(QStringLiteral("Saving file..."), &main());
  // Exactly one paint, with the new text, shows that the change painted at once and that the old
  // text did not repaint.
  EXPECT_EQ(QStringList{"Saving file..."}, busy.painted);
  quillmere::frmWait::Unload();
}

}  // namespace
