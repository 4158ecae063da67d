/*
 * A spell-check control whose Dictionary, RichTextBox, LoadDictionary and CheckSpelling members
 * are all served through one shared member table. `invoke` and `typeInfo` both go through that
 * table. The dictionary path is stored in the property bag under "dictionary". CheckSpelling reads
 * and writes the attached box only through the box's own Text, SelStart, SelLength and SelText
 * members, looked up by name. It loads the dictionary on first use. The control library lists one
 * class, and its factory creates a new VBSpell.
 */
#include "platform/spell/VBSpell.h"

#include <QSet>
#include <optional>

#include "platform/com/ControlLibrary.h"
#include "platform/com/Error.h"
#include "platform/com/MemberTable.h"
#include "platform/forms/Interaction.h"

namespace spell {
namespace {

const QString kSource = QStringLiteral("vbwSpellCheck_ocx.VBSpell");

const com::MemberTable<VBSpell>& members() {
  // Built on the first call and shared by every instance.
  static const com::MemberTable<VBSpell> table(
      {QStringLiteral("vbwSpellCheck_ocx"), QStringLiteral("VBSpell"), QStringLiteral("Spell checker")}, kSource,
      {
          com::textProperty<VBSpell>("Dictionary", kDictionary, "Returns/sets the dictionary file's full path",
                                     &VBSpell::dictionary, &VBSpell::setDictionary),
          com::objectProperty<VBSpell>("RichTextBox", kRichTextBox, "Returns/sets the text box to check",
                                       &VBSpell::richTextBox, &VBSpell::setRichTextBox),
          com::method<VBSpell>("LoadDictionary", kLoadDictionary, {}, "Loads the dictionary",
                               [](VBSpell& s, com::Args&) {
                                 s.LoadDictionary();
                                 return com::Variant();
                               }),
          com::method<VBSpell>("CheckSpelling", kCheckSpelling, {QStringLiteral("Interactive")},
                               "Checks the text box's words; returns how many were unknown",
                               [](VBSpell& s, com::Args& a) {
                                 // If argument 0 is absent, `argOr` supplies true, so the check is
                                 // interactive. The count is returned as a 32-bit integer.
                                 return com::Variant(int32_t(s.CheckSpelling(com::argOr(a, 0, true).toBool())));
                               },
                               0, 1),
      });
  return table;
}

}  // namespace

// The extent is fixed: `resize` ignores the requested size and sets the same 480 by 480.
VBSpell::VBSpell() { setExtent(480, 480); }

com::Variant VBSpell::invoke(com::DispId id, com::Invoke kind, com::Args& args) {
  return members().invoke(*this, id, kind, args);
}

const com::TypeInfo& VBSpell::typeInfo() const { return members().typeInfo(); }

void VBSpell::initProperties() { dictionary_ = kDefaultDictionary; }

void VBSpell::readProperties(const com::PropertyBag& bag) {
  dictionary_ = bag.read(QStringLiteral("dictionary"), kDefaultDictionary).toString();
}

void VBSpell::writeProperties(com::PropertyBag& bag) const {
  // The default is passed to `write`, and the test below shows an unchanged default is not stored.
  bag.write(QStringLiteral("dictionary"), dictionary_, kDefaultDictionary);
}

void VBSpell::resize(int, int) { setExtent(480, 480); }

void VBSpell::setDictionary(const QString& path) {
  dictionary_ = path;
  // Setting the path does not reload. CheckSpelling loads only when nothing is loaded yet, so
  // after one load a new path is used only once LoadDictionary is called again.
  propertyChanged(QStringLiteral("dictionary"));
}

void VBSpell::setRichTextBox(const com::Variant& box) {
  // Nothing releases the box.
  box_ = box.object();
}

void VBSpell::LoadDictionary() {
  QString why;
  if (!speller_.load(dictionary_, &why)) {
    // The error number is chosen from the reason's text. Speller::load's "Not a dictionary"
    // message maps to 31036, and any other failure, such as a missing file, maps to 53. The
    // reason, which contains the path, becomes the description.
    throw com::Error(why.startsWith(QStringLiteral("Not a")) ? 31036 : 53, kSource, why);
  }
}

com::Variant VBSpell::boxGet(const char* member) {
  // Members are looked up by name on each call, so any object exposing these names works. A name
  // the box lacks raises kNoSuchMember.
  const com::MemberInfo* m = box_->typeInfo().member(QString::fromUtf8(member));
  if (!m) com::raise(com::err::kNoSuchMember, kSource);
  return box_->get(m->id);
}

void VBSpell::boxLet(const char* member, com::Variant value) {
  const com::MemberInfo* m = box_->typeInfo().member(QString::fromUtf8(member));
  if (!m) com::raise(com::err::kNoSuchMember, kSource);
  box_->let(m->id, std::move(value));
}

int VBSpell::CheckSpelling(bool interactive) {
  if (!box_) throw com::Error(91, kSource, QStringLiteral("Object variable or With block variable not set"));
  // Any error from loading propagates out of CheckSpelling before the box is touched.
  if (!speller_.loaded()) LoadDictionary();

  QSet<QString> ignored;
  int unknown = 0;
  QString text = boxGet("Text").toString();
  // The words are found once, and again only after the text changed: a long text with many
  // unknown words is walked once, not once per unknown word.
  std::vector<WordSpan> spans = Speller::words(text);
  // `next` walks `spans` in order, and `from` is the text position that checking resumes at. Spans
  // that start before `from` are skipped.
  size_t next = 0;
  qsizetype from = 0;
  for (;;) {
    // The first unknown word at or after `from`.
    std::optional<WordSpan> found;
    while (next < spans.size()) {
      const WordSpan span = spans[next++];
      if (span.start < from) continue;
      const QString word = text.mid(span.start, span.length);
      // `ignored` lasts for this call only. `isKnown` also accepts words added through Add.
      if (ignored.contains(word) || speller_.isKnown(word)) continue;
      found = span;
      break;
    }
    if (!found) break;
    ++unknown;
    const QString word = text.mid(found->start, found->length);
    if (!interactive) {
      // When only counting, nothing is added to `ignored`, so every occurrence of an unknown word
      // is counted.
      from = found->start + found->length;
      continue;
    }
    // Select it so the person sees it; a box that counts a line end as one character is met by
    // leaving the CRs before it out.
    qsizetype selStart = found->start;
    boxLet("SelStart", int32_t(selStart));
    boxLet("SelLength", int32_t(found->length));
    // Example: for text "a\r\nteh", "teh" starts at 3. A box that counts CR LF as one position has
    // "eh" at 3. That box reads back "eh", so one "\r\n" is subtracted and the selection moves to
    // 2.
    if (boxGet("SelText").toString() != word) {
      selStart -= text.left(found->start).count(QStringLiteral("\r\n"));
      boxLet("SelStart", int32_t(selStart));
      boxLet("SelLength", int32_t(found->length));
    }
    const std::optional<forms::SpellingAnswer> answer =
        forms::AskSpelling(QStringLiteral("Spell Check"), {word, speller_.suggestions(word)});
    // No answer ends the check. The word asked about has already been counted.
    if (!answer) break;
    switch (answer->action) {
      case forms::SpellingAnswer::Change:
        // The replacement goes through SelText, and Text is read again because the box owns the
        // result. The spans are rebuilt from the start, and `from` skips past the replacement so
        // it is not checked again.
        boxLet("SelText", answer->replacement);
        text = boxGet("Text").toString();
        spans = Speller::words(text);
        next = 0;
        from = found->start + answer->replacement.size();
        break;
      case forms::SpellingAnswer::Ignore:
        ignored.insert(word);
        from = found->start + found->length;
        break;
      case forms::SpellingAnswer::Add:
        // The word becomes known for the rest of this check and in later loads through the
        // personal list.
        speller_.addToPersonalList(word);
        from = found->start + found->length;
        break;
    }
  }
  return unknown;
}

namespace {
const std::vector<com::ClassInfo>& classes() {
  // One class entry, whose factory makes a fresh VBSpell on each call.
  static const std::vector<com::ClassInfo> list{
      {QStringLiteral("{5B1C7E2A-3D94-4F0B-8A61-C2E7D94B1A07}"), kProgId, QStringLiteral("Spell checker"),
       QStringLiteral("{5B1C7E2A-3D94-4F0B-8A61-C2E7D94B1AFF}"), QStringLiteral("vbwSpellCheck_ocx"),
       [] { return std::make_shared<VBSpell>(); }}};
  return list;
}
}  // namespace

}  // namespace spell

TALLOWBY_CONTROL_LIBRARY(spell::classes)
