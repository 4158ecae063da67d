// Formatting and editing actions, the buttons and menu checks that follow the selection, the
// picture and the spell check.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "platform/com/Picture.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/SendKeys.h"
#include "platform/richtext/RichTextBox.h"
#include "programs/quillmere/modActions.h"
#include "programs/quillmere/modGeneral.h"
#include "programs/quillmere/modIO.h"
#include "programs/quillmere/tests/EditorFixture.h"

using quillmere::frmDoc;
namespace modActions = quillmere::modActions;

namespace {

class Formatting : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    // Keeps the dictionary unloaded, which the spell check test relies on.
    setSetting("StartupDicLoad", "False");
    start();
    doc_ = active();
    ASSERT_NE(nullptr, doc_);
    // "plain bold plain": the middle word bold.
    doc_->RTB->setText(QStringLiteral("plain bold plain"));
    // Positions 6 to 9 are the word "bold".
    select(6, 4);
    rtb().setSelBold(true);
  }
  richtext::RichTextBox& rtb() { return *doc_->RTB; }
  void select(int start, int length) {
    rtb().setSelStart(start);
    rtb().setSelLength(length);
  }
  // The document window has the keyboard, as after a click into it.
  void focusDocument() {
    main().activateWindow();
    ASSERT_TRUE(waitFor([this] { return main().isActiveWindow(); }));
    rtb().setFocus();
  }
  // Reads the pressed state of the document toolbar button with this key.
  bool pressed(const char* key) { return doc_->Button(QString::fromLatin1(key))->isChecked(); }
  frmDoc* doc_ = nullptr;
};

TEST_F(Formatting, ButtonsAndMenuChecksFollowTheSelection) {
  // Positions 7 and 8 are "ol", inside the bold word.
  select(7, 2);  // inside the bold word
  EXPECT_TRUE(pressed("Bold"));
  EXPECT_TRUE(main().mnuBold->isChecked());
  EXPECT_TRUE(pressed("AlignLeft"));
  EXPECT_TRUE(main().mnuAlignLeft->isChecked());

  rtb().setSelAlignment(richtext::RichTextBox::rtfCenter);
  EXPECT_TRUE(pressed("AlignCenter"));
  EXPECT_FALSE(pressed("AlignLeft"));
  EXPECT_TRUE(main().mnuAlignCenter->isChecked());

  // A selection growing from bold into plain text leaves Bold pressed; one growing from plain
  // into bold leaves it released.
  select(7, 5);
  // nullopt means the selection mixes bold and plain text.
  ASSERT_EQ(std::nullopt, rtb().SelBold());
  EXPECT_TRUE(pressed("Bold"));
  EXPECT_TRUE(main().mnuBold->isChecked());
  // "pla" is all plain.
  select(0, 3);
  EXPECT_FALSE(pressed("Bold"));
  EXPECT_FALSE(main().mnuBold->isChecked());
  select(3, 5);
  ASSERT_EQ(std::nullopt, rtb().SelBold());
  EXPECT_FALSE(pressed("Bold"));
}

TEST_F(Formatting, WithoutStickyButtonsEverythingIsReleased) {
  setSetting("StickyBtn", "False");
  select(7, 2);
  for (const char* key : {"Bold", "Italic", "Underline", "StrikeThrough", "AlignLeft", "AlignCenter", "AlignRight"})
    EXPECT_FALSE(pressed(key)) << key;
  EXPECT_FALSE(main().mnuBold->isChecked());
  EXPECT_FALSE(main().mnuAlignLeft->isChecked());
}

TEST_F(Formatting, TogglesInvertAndLeaveAMixedSelectionAlone) {
  struct Case {
    const char* name;
    int start, length;
    std::optional<bool> after;
  } cases[] = {
      {"plain becomes bold", 0, 5, true},
      {"bold becomes plain", 6, 4, false},
      {"half bold is left", 4, 4, std::nullopt},
  };
  for (const Case& c : cases) {
    // The text is reset in every case so that an earlier toggle does not carry over.
    rtb().setText(QStringLiteral("plain bold plain"));
    select(6, 4);
    rtb().setSelBold(true);
    select(c.start, c.length);
    doc_->tbrDoc_ButtonClick(QStringLiteral("Bold"));
    EXPECT_EQ(c.after, rtb().SelBold()) << c.name;
    // The button shows the result, not the click.
    EXPECT_EQ(c.after.value_or(pressed("Bold")), pressed("Bold")) << c.name;
  }
  select(0, 5);
  main().mnuItalic->trigger();
  EXPECT_EQ(std::optional<bool>(true), rtb().SelItalic());
  EXPECT_TRUE(main().mnuItalic->isChecked());
  main().mnuStrikeThrough->trigger();
  main().mnuUnderline->trigger();
  EXPECT_EQ(std::optional<bool>(true), rtb().SelStrikeThru());
  EXPECT_EQ(std::optional<bool>(true), rtb().SelUnderline());
  main().mnuAlignRight->trigger();
  EXPECT_EQ(std::optional<int>(richtext::RichTextBox::rtfRight), rtb().SelAlignment());
  EXPECT_TRUE(pressed("AlignRight"));
}

TEST_F(Formatting, TheColourTable) {
  struct Case {
    const char* key;
    int32_t colour;
  } cases[] = {{"ctRed", 0xFF},       {"ctGreen", 0xFF00}, {"ctBlue", 0xFF0000},
               {"ctYellow", 0xFFFF},  {"ctBlack", 0},      {"ctPurple", 0}};
  for (const Case& c : cases) {
    select(0, 5);
    // A colour unlike every table entry, so an entry that did nothing would show.
    rtb().setSelColor(0x123456);
    doc_->tbrDoc_ButtonMenuClick(QString::fromLatin1(c.key), QStringLiteral("x"));
    EXPECT_EQ(std::optional<int32_t>(c.colour), rtb().SelColor()) << c.key;
  }
  // "Other..." takes the colour dialog's choice; the button's body asks too.
  script_->answerColor(QColor(0x10, 0x20, 0x30));
  doc_->tbrDoc_ButtonMenuClick(QStringLiteral("ctOther"), QStringLiteral("Other..."));
  // Red sits in the low byte and blue in the high byte: QColor(0x10, 0x20, 0x30) becomes 0x302010,
  // just as red is 0xFF and blue 0xFF0000 in the table.
  EXPECT_EQ(std::optional<int32_t>(0x302010), rtb().SelColor());
  script_->answerColor(QColor(0, 0, 0x80));
  doc_->tbrDoc_ButtonClick(QStringLiteral("Color"));
  EXPECT_EQ(std::optional<int32_t>(0x800000), rtb().SelColor());
}

TEST_F(Formatting, FontSizeEntriesAndTheSizeButtonsBody) {
  select(0, 5);
  doc_->tbrDoc_ButtonMenuClick(QStringLiteral("fs72"), QStringLiteral("72"));
  EXPECT_EQ(std::optional<double>(72), rtb().SelFontSize());
  const QString before = rtb().TextRTF();
  // Clicking the size button's body leaves the text unchanged, so only its menu entries change the
  // size.
  doc_->tbrDoc_ButtonClick(QStringLiteral("Font_size"));
  EXPECT_EQ(before, rtb().TextRTF());
  QToolButton* sizes = doc_->DropDown(QStringLiteral("Font_size"));
  ASSERT_NE(nullptr, sizes);
  QStringList texts;
  // Each entry is recorded as its text and its key.
  for (QAction* a : sizes->menu()->actions()) texts << a->text() + "=" + a->data().toString();
  EXPECT_EQ(QStringList({"8=fs8", "10=fs10", "12=fs12", "14=fs14", "18=fs18", "24=fs24", "36=fs36", "48=fs48", "72=fs72"}),
            texts);
}

TEST_F(Formatting, TheFontDialogSetsAllSevenOrNothing) {
  select(0, 5);
  script_->cancel();
  const QString before = rtb().TextRTF();
  // The dialog was cancelled, so the RTF is compared byte for byte with the earlier text.
  modActions::ChangeFont(*doc_);
  EXPECT_EQ(before, rtb().TextRTF());

  forms::FontChoice font;
  font.name = QStringLiteral("DejaVu Serif");
  font.size = 20;
  font.italic = true;
  font.underline = true;
  font.color = QColor(0xFF, 0, 0);
  script_->answerFont(font);
  modActions::ChangeFont(*doc_);
  EXPECT_EQ(std::optional<QString>("DejaVu Serif"), rtb().SelFontName());
  EXPECT_EQ(std::optional<double>(20), rtb().SelFontSize());
  // Bold and strike-through were not chosen, yet they are set to false: the dialog's choice
  // replaces all seven properties.
  EXPECT_EQ(std::optional<bool>(false), rtb().SelBold());
  EXPECT_EQ(std::optional<bool>(true), rtb().SelItalic());
  EXPECT_EQ(std::optional<bool>(true), rtb().SelUnderline());
  EXPECT_EQ(std::optional<bool>(false), rtb().SelStrikeThru());
  // The red QColor is stored as 0xFF.
  EXPECT_EQ(std::optional<int32_t>(0xFF), rtb().SelColor());
}

TEST_F(Formatting, ClipboardKeysReachTheDocument) {
  // The window must have the keyboard before the clipboard actions run.
  focusDocument();
  select(0, 5);
  main().mnuCopy->trigger();
  // Each result is awaited with waitFor instead of being checked at once.
  ASSERT_TRUE(waitFor([] { return forms::Clipboard::GetText() == QLatin1String("plain"); }));
  // The caret goes to the end, so the paste appends "plain".
  rtb().setSelStart(rtb().Text().size());
  main().mnuPaste->trigger();
  ASSERT_TRUE(waitFor([this] { return rtb().Text() == QLatin1String("plain bold plainplain"); }));
  main().mnuUndo->trigger();
  EXPECT_TRUE(waitFor([this] { return rtb().Text() == QLatin1String("plain bold plain"); }));
}

TEST_F(Formatting, APictureGoesInAtTheCaretAndReplacesTheClipboard) {
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString bmp = path("red.bmp");
  ASSERT_TRUE(image.save(bmp, "BMP"));
  rtb().setText(QStringLiteral("abcd"));
  focusDocument();
  select(2, 0);
  forms::Clipboard::SetText(QStringLiteral("earlier"));
  script_->answerFile(bmp);
  main().mnuPicture->trigger();
  // Five characters are "ab", one for the picture and "cd", so the picture went in at the caret.
  ASSERT_TRUE(waitFor([this] { return rtb().Text().size() == 5; }));
  EXPECT_TRUE(rtb().Text().startsWith("ab"));
  EXPECT_TRUE(rtb().Text().endsWith("cd"));
  // Inserting the picture replaced the clipboard's earlier text.
  EXPECT_NE(QStringLiteral("earlier"), forms::Clipboard::GetText());
  ASSERT_EQ(forms::PromptKind::Open, script_->asked()[0].kind);
  EXPECT_EQ(QStringLiteral("Select Picture to Insert..."), script_->asked()[0].title);

  script_->cancel();
  main().mnuPicture->trigger();
  // Waits at most 200 ms for pending keys to drain before checking that the cancelled dialog
  // inserted nothing.
  waitFor([] { return forms::PendingSendKeys() == 0; }, 200);
  EXPECT_EQ(5, rtb().Text().size());
}

// Records the text of every busy message as it is shown.
class BusyMessages : public QObject {
 public:
  BusyMessages() { qApp->installEventFilter(this); }
  ~BusyMessages() override { qApp->removeEventFilter(this); }
  QStringList shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A message is recorded when the busy form is shown, not when it paints.
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmWait"))
      if (auto* message = watched->findChild<QLineEdit*>(QStringLiteral("Message"))) shown << message->text();
    return false;
  }
};

TEST_F(Formatting, ASpellCheckChangesAWordThroughTheBox) {
  ASSERT_FALSE(quillmere::modGeneral::DictionaryLoaded()) << "not loaded at start-up";
  BusyMessages busy;
  rtb().setText(QStringLiteral("The qiuck fox"));
  script_->answerSpelling({forms::SpellingAnswer::Change, QStringLiteral("quick")});
  main().mnuSpellCheck->trigger();
  EXPECT_TRUE(quillmere::modGeneral::DictionaryLoaded());
  // Exactly one busy message shows that the dictionary loaded before the check, and only once.
  EXPECT_EQ(QStringList{"Loading Dictionary..."}, busy.shown) << "loaded first, with the busy message";
  EXPECT_EQ(QStringLiteral("The quick fox"), rtb().Text());
  // Changing a word through the spelling box marks the document unsaved.
  EXPECT_EQ(QStringLiteral("False"), doc_->Tag);
  ASSERT_EQ(1u, script_->asked().size());
  EXPECT_EQ(forms::PromptKind::Spelling, script_->asked()[0].kind);
}

}  // namespace
