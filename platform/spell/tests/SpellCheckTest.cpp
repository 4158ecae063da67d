// The spell checker as the editor reaches it: by ProgID and member id, checking a text box through
// the box's own late-bound text members.
#include <QFile>

#include "platform/com/ClassRegistry.h"
#include "platform/com/Control.h"
#include "platform/com/Error.h"
#include "platform/com/MemberTable.h"
#include "platform/com/PropertyBag.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/spell/SpellClient.h"
#include "platform/spell/Speller.h"
#include "platform/testsupport/TempRoot.h"

namespace {

// A plain text box with the four text members. `crlfAsOne`: its SelStart counts a line end as one
// character while Text gives CR LF, as some rich text boxes do.
class TextBox : public com::Dispatch {
 public:
  explicit TextBox(QString text, bool crlfAsOne = false) : text_(std::move(text)), crlfAsOne_(crlfAsOne) {}
  QString text() const { return text_; }
  QString getText() const { return text_; }
  void setText(const QString& t) { text_ = t; }
  QString selText() const { return text_.mid(pos(), length_); }
  // Replaces the selection and collapses it to length 0 at the same start.
  void setSelText(const QString& t) { text_.replace(pos(), length_, t); length_ = 0; }

  com::Variant invoke(com::DispId id, com::Invoke kind, com::Args& args) override {
    return table().invoke(*this, id, kind, args);
  }
  const com::TypeInfo& typeInfo() const override { return table().typeInfo(); }

 private:
  // Maps SelStart to an index in `text_`. Example: for "ab\r\ncd" with crlfAsOne, SelStart 3 steps
  // over a, b and the CR LF pair and returns 4, the 'c'.
  qsizetype pos() const {
    if (!crlfAsOne_) return start_;
    // Walk the text counting a CR LF pair as one position.
    qsizetype p = 0;
    for (qsizetype seen = 0; p < text_.size() && seen < start_; ++p, ++seen) {
      if (text_[p] == u'\r' && p + 1 < text_.size() && text_[p + 1] == u'\n') ++p;
    }
    return p;
  }
  static const com::MemberTable<TextBox>& table() {
    // The DispIds are arbitrary, because VBSpell finds these members by name.
    static const com::MemberTable<TextBox> t(
        {"Box", "TextBox", "test box"}, "TextBox",
        {com::textProperty<TextBox>("Text", 0, "", &TextBox::getText, &TextBox::setText),
         com::textProperty<TextBox>("SelText", 3, "", &TextBox::selText, &TextBox::setSelText),
         intMember("SelStart", 1, &TextBox::start_), intMember("SelLength", 2, &TextBox::length_)});
    return t;
  }
  // Reads and writes a qsizetype field through a member pointer, narrowed to a 32-bit Variant on
  // get.
  static com::Member<TextBox> intMember(const char* name, com::DispId id, qsizetype TextBox::*field) {
    com::Member<TextBox> m;
    m.info = {QString::fromUtf8(name), id, int(com::Invoke::Get) | int(com::Invoke::Let), {}, {}};
    m.get = [field](TextBox& b) { return com::Variant(int32_t(b.*field)); };
    m.put = [field](TextBox& b, const com::Variant& v) { b.*field = v.toLong(); };
    return m;
  }

  QString text_;
  qsizetype start_ = 0;
  qsizetype length_ = 0;
  bool crlfAsOne_;
};

class SpellCheckTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    QString why;
    // Registers the control library into the temporary root, so CreateObject can find the ProgID.
    ASSERT_TRUE(testsupport::registerSuiteControls({spell::kLibraryFile}, &why)) << why.toStdString();
    speller_ = com::CreateObject(spell::kProgId);
    // By Speller::load's naming rule, the dictionary's affix file is looked for beside it as
    // "zubdic.aff".
    speller_->let(spell::kDictionary, testsupport::suiteFile(QStringLiteral("Shared/zubdic.dll")));
  }
  int check(const std::shared_ptr<TextBox>& box, bool interactive = true) {
    // The box is attached only for this call and then detached with an empty Variant.
    speller_->set(spell::kRichTextBox, com::DispatchPtr(box));
    const int unknown = speller_->call(spell::kCheckSpelling, {interactive}).toLong();
    speller_->set(spell::kRichTextBox, com::Variant());
    return unknown;
  }
  com::DispatchPtr speller_;
};

TEST_F(SpellCheckTest, TypeLibraryListsTheFourMembersTheEditorCalls) {
  const com::TypeInfo& info = speller_->typeInfo();
  for (com::DispId id : {spell::kDictionary, spell::kRichTextBox, spell::kLoadDictionary, spell::kCheckSpelling}) {
    EXPECT_NE(info.member(id), nullptr) << std::hex << id;
  }
  // An id missing from the member table raises com::Error.
  EXPECT_THROW(speller_->call(0x60030099), com::Error);
}

TEST_F(SpellCheckTest, EachAnswerDoesWhatItSays) {
  forms::ScriptedInteraction script;
  script.answerSpelling({forms::SpellingAnswer::Change, QStringLiteral("The")});  // Teh
  script.answerSpelling({forms::SpellingAnswer::Ignore, {}});                      // zorbly (both)
  script.answerText(QStringLiteral("change:receive"));                            // recieve
  auto box = std::make_shared<TextBox>(QStringLiteral("Teh cat zorbly sat, zorbly. I recieve 42x mail."));
  // Three prompts are expected: "Teh", "zorbly" once (Ignore covers its second occurrence), and
  // "recieve". "42x" is never checked because it holds digits.
  EXPECT_EQ(check(box), 3);
  EXPECT_EQ(box->text(), QStringLiteral("The cat zorbly sat, zorbly. I receive 42x mail."));
  ASSERT_EQ(script.asked().size(), 3u);
  EXPECT_EQ(script.asked()[0].kind, forms::PromptKind::Spelling);
  EXPECT_EQ(script.asked()[0].text, QStringLiteral("Teh"));
  EXPECT_EQ(script.asked()[1].text, QStringLiteral("zorbly"));
  EXPECT_EQ(script.asked()[2].text, QStringLiteral("recieve"));
}

TEST_F(SpellCheckTest, CancelStopsAndLeavesTheRestAlone) {
  forms::ScriptedInteraction script;
  script.cancel();
  auto box = std::make_shared<TextBox>(QStringLiteral("Teh one and teh other"));
  // Cancelling the first prompt ends the check, so the second "teh" is never asked about and the
  // text is unchanged.
  check(box);
  EXPECT_EQ(box->text(), QStringLiteral("Teh one and teh other"));
  EXPECT_EQ(script.asked().size(), 1u);
}

TEST_F(SpellCheckTest, AddedWordsAreKnownInTheNextRun) {
  {
    forms::ScriptedInteraction script;
    script.answerSpelling({forms::SpellingAnswer::Add, {}});
    check(std::make_shared<TextBox>(QStringLiteral("Tallowby rocks")));
    EXPECT_EQ(script.asked().size(), 1u);
  }
  EXPECT_TRUE(QFile::exists(spell::Speller::personalListPath()));
  // A fresh object loads lazily during CheckSpelling, which reads the personal list written by the
  // first run, so the count is 0.
  com::DispatchPtr again = com::CreateObject(spell::kProgId);
  again->let(spell::kDictionary, testsupport::suiteFile(QStringLiteral("Shared/zubdic.dll")));
  auto box = std::make_shared<TextBox>(QStringLiteral("Tallowby rocks"));
  again->set(spell::kRichTextBox, com::DispatchPtr(box));
  EXPECT_EQ(again->call(spell::kCheckSpelling, {false}).toLong(), 0);
}

TEST_F(SpellCheckTest, SelectsTheRightWordAfterLineEnds) {
  for (bool crlfAsOne : {false, true}) {
    forms::ScriptedInteraction script;
    script.answerText(QStringLiteral("change:the"));
    // With both box kinds, the replacement must land on "teh" and not two characters off because
    // of the two CR LF pairs.
    auto box = std::make_shared<TextBox>(QStringLiteral("first line\r\nsecond line\r\nand teh end"), crlfAsOne);
    check(box);
    EXPECT_EQ(box->text(), QStringLiteral("first line\r\nsecond line\r\nand the end")) << crlfAsOne;
  }
}

TEST_F(SpellCheckTest, CountingOnlyAsksNothing) {
  forms::ScriptedInteraction script;
  auto box = std::make_shared<TextBox>(QStringLiteral("Teh quick brwn fox can't jump 3rd"));
  // Expected 2 ("Teh", "brwn"). "can't" is a single word, and "3rd" is left out.
  EXPECT_EQ(check(box, false), 2);
  EXPECT_TRUE(script.asked().empty());
}

TEST_F(SpellCheckTest, DictionaryErrorsSayWhichFile) {
  struct Row {
    const char* name;
    QString path;
    int number;
  };
  // 300 bytes of 0x01 with an affix file beside them pass the file checks but fail the probe
  // words, which gives 31036.
  const QString notWords = writeFile(QStringLiteral("bad/words.dll"), QByteArray(300, '\x01'));
  writeFile(QStringLiteral("bad/words.aff"), "garbage");
  const Row rows[] = {
      {"missing dictionary", root() + QStringLiteral("/nowhere/zubdic.dll"), 53},
      {"dictionary without its affix file", writeFile(QStringLiteral("lonely/zubdic.dll"), "1\nword\n"), 53},
      {"not a word list", notWords, 31036},
  };
  for (const Row& row : rows) {
    speller_->let(spell::kDictionary, row.path);
    try {
      speller_->call(spell::kLoadDictionary);
      ADD_FAILURE() << row.name;
    } catch (const com::Error& e) {
      EXPECT_EQ(e.number, row.number) << row.name;
      // Only the folder is required in the description (for example "/r/nowhere/zubdic.dll" gives
      // "/r/nowhere"), because the missing-affix case names the .aff and not the .dll.
      EXPECT_TRUE(e.description.contains(row.path.section(u'/', 0, -2))) << row.name << ": " << e.description.toStdString();
    }
  }
}

TEST_F(SpellCheckTest, DictionaryPathPersistsAsDictionary) {
  auto control = std::dynamic_pointer_cast<com::Control>(com::CreateObject(spell::kProgId));
  ASSERT_TRUE(control);
  control->initProperties();
  EXPECT_EQ(control->get(spell::kDictionary).toString(), QStringLiteral("/Shared/zubdic.dll"));
  com::PropertyBag bag;
  control->writeProperties(bag);
  // The same bag is written again after the change, and this time the new path is stored.
  EXPECT_FALSE(bag.contains(QStringLiteral("dictionary")));  // the default is not stored
  control->let(spell::kDictionary, QStringLiteral("/x/y.dll"));
  control->writeProperties(bag);
  auto other = std::dynamic_pointer_cast<com::Control>(com::CreateObject(spell::kProgId));
  other->readProperties(bag);
  EXPECT_EQ(other->get(spell::kDictionary).toString(), QStringLiteral("/x/y.dll"));
}

TEST(SpellerWords, WordsWithDigitsAreLeftOutAndApostrophesKept) {
  const QString text = QStringLiteral("Don't stop 3rd x2 naïve 'quoted'");
  QStringList found;
  for (const spell::WordSpan& w : spell::Speller::words(text)) found << text.mid(w.start, w.length);
  // The leading and trailing apostrophes of "'quoted'" are left out, and both digit words are
  // dropped.
  EXPECT_EQ(found, (QStringList{"Don't", "stop", "naïve", "quoted"}));
}

}  // namespace
