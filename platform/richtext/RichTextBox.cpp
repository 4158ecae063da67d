#include "platform/richtext/RichTextBox.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/com/Error.h"
#include "platform/com/MemberTable.h"
#include "platform/richtext/Pictures.h"
#include "platform/richtext/RichTextDispatch.h"
#include "platform/richtext/RichTextPrint.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

namespace richtext {
namespace {

const QString kSource = QStringLiteral("RichTextBox");

[[noreturn]] void fail(int32_t number, const QString& text) { throw com::Error(number, kSource, text); }

// Text as the box shows it to callers: CRLF paragraph ends, VT line breaks.
QString fromDocumentText(const QString& raw) {
  // Reserves about one extra character per 16 because each paragraph separator grows into two
  // characters.
  QString out;
  out.reserve(raw.size() + raw.size() / 16);
  for (QChar c : raw) {
    if (c == QChar::ParagraphSeparator) out += QStringLiteral("\r\n");
    else if (c == QChar::LineSeparator) out += QChar(11);
    else out += c;
  }
  return out;
}

// Text from callers: CRLF, CR or LF end a paragraph; VT breaks a line.
QString toDocumentText(const QString& text) {
  // A CRLF pair becomes one '\n', and a lone CR becomes '\n' too; an LF passes through unchanged.
  // Example: "a\r\nb\rc" gives "a\nb\nc". The '\n' characters become paragraph breaks when the
  // result goes to QTextCursor::insertText.
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += u'\n';
    } else if (c == QChar(11)) {
      out += QChar(QChar::LineSeparator);
    } else {
      out += c;
    }
  }
  return out;
}

// The box's face for late-bound callers: rows over the box's own members.
class BoxDispatch : public com::Dispatch {
 public:
  // Holds the box through a QPointer, so the pointer becomes null once the box is destroyed.
  explicit BoxDispatch(RichTextBox* box) : box_(box) {}

  com::Variant invoke(com::DispId id, com::Invoke kind, com::Args& args) override {
    // A box that has been destroyed leaves box_ null, so a late call raises error 91 instead of
    // touching freed memory.
    if (!box_) throw com::Error(91, kSource, QStringLiteral("Object variable or With block variable not set"));
    return table().invoke(*box_, id, kind, args);
  }

  const com::TypeInfo& typeInfo() const override { return table().typeInfo(); }

 private:
  using Box = RichTextBox;
  static const com::MemberTable<Box>& table() {
    // Built once on first use and shared by every box; each row binds a dispatch id to a getter
    // and setter of RichTextBox.
    static const com::MemberTable<Box> t(
        {"RichTextLib", "RichTextBox", "Rich text box"}, kSource,
        {com::textProperty<Box>("Text", dispid::Text, "The whole text", &Box::Text, &Box::setText),
         com::longProperty<Box>("SelStart", dispid::SelStart, "Start of the selection", &Box::SelStart,
                                &Box::setSelStart),
         com::longProperty<Box>("SelLength", dispid::SelLength, "Length of the selection", &Box::SelLength,
                                &Box::setSelLength),
         com::textProperty<Box>("SelText", dispid::SelText, "The selected text", &Box::SelText, &Box::setSelText),
         com::textProperty<Box>("TextRTF", dispid::TextRTF, "The document as RTF", &Box::TextRTF,
                                &Box::setTextRTF)});
    return t;
  }

  QPointer<RichTextBox> box_;
};

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(true);
  adoptDocument(new QTextDocument(this));
  // Both signals go to selectionMoved, which drops duplicates, so one caret move that fires both
  // still gives a single SelChange.
  connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::selectionMoved);
  connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::selectionMoved);
}

RichTextBox::~RichTextBox() = default;

void RichTextBox::adoptDocument(QTextDocument* doc) {
  // Captured before setDocument, so the old document can still be found and deleted once it is
  // replaced.
  QPointer<QTextDocument> old = document();  // the edit deletes one of its own making
  doc->setParent(this);
  doc->setDefaultFont(font());
  // setDocument moves the cursor and fires cursorPositionChanged; quiet_ keeps selectionMoved from
  // reporting that swap as a user move.
  ++quiet_;
  setDocument(doc);
  --quiet_;
  // Deletes the old document only when this box parented it and it is not the incoming one.
  if (old && old != doc && old->parent() == this) delete old.data();
  // Connected after setDocument, so only edits made after the document is installed reach
  // documentChanged.
  connect(doc, &QTextDocument::contentsChanged, this, &RichTextBox::documentChanged);
}

void RichTextBox::replaceDocument(QTextDocument* doc) {
  adoptDocument(doc);
  emit Change();
  selectionMoved();
}

void RichTextBox::documentChanged() {
  if (quiet_ == 0) emit Change();
}

void RichTextBox::selectionMoved() {
  if (quiet_) return;
  const QTextCursor c = textCursor();
  // lastSelStart_ and lastSelEnd_ start at -1, so the first call after construction always emits
  // SelChange.
  if (c.selectionStart() == lastSelStart_ && c.selectionEnd() == lastSelEnd_) return;
  lastSelStart_ = c.selectionStart();
  lastSelEnd_ = c.selectionEnd();
  emit SelChange();
}

// ---- Text --------------------------------------------------------------------------------------

QString RichTextBox::Text() const { return fromDocumentText(document()->toRawText()); }

// A new document holding `text` in the box's font; its filling is no edit to undo.
static QTextDocument* plainDocument(const QString& text, const QFont& font) {
  // The document has no parent yet; adoptDocument, reached through replaceDocument, reparents it
  // to the box.
  auto* doc = new QTextDocument;
  doc->setDefaultFont(font);
  // Undo is off while the text is inserted, so the new document starts with an empty undo stack.
  doc->setUndoRedoEnabled(false);
  QTextCursor(doc).insertText(toDocumentText(text));
  doc->setUndoRedoEnabled(true);
  return doc;
}

// A new document read from `rtf` in the box's font (the reader makes no edit to undo).
static QTextDocument* rtfDocument(const QByteArray& rtf, const QFont& font, const RtfReadOptions& options) {
  // No undo handling here: readRtf saves the document's undo setting, turns it off while reading
  // and restores it.
  auto* doc = new QTextDocument;
  doc->setDefaultFont(font);
  readRtf(rtf, *doc, options);
  return doc;
}

void RichTextBox::setText(const QString& text) { replaceDocument(plainDocument(text, font())); }

QString RichTextBox::TextRTF() const { return QString::fromLatin1(writeRtf(*document())); }

void RichTextBox::setTextRTF(const QString& rtf) {
  // The string is passed on as UTF-8 with rawTextIsUtf8 set, so characters above 127 that the
  // caller typed come back as themselves rather than as code-page bytes.
  const QByteArray bytes = rtf.toUtf8();
  if (!looksLikeRtf(bytes)) return setText(rtf);
  replaceDocument(rtfDocument(bytes, font(), RtfReadOptions{.rawTextIsUtf8 = true}));
}

int32_t RichTextBox::toTextPos(int docPos) const {
  const QTextBlock b = document()->findBlock(docPos);
  // Each paragraph end before docPos counts one character in the document but two (CR LF) in Text,
  // so the block number is added. Example: with "ab" then "cd", doc position 3 ('c', block 1)
  // becomes Text position 4. A position past the end uses the last block's number.
  return docPos + (b.isValid() ? b.blockNumber() : std::max(0, document()->blockCount() - 1));
}

int RichTextBox::toDocPos(int32_t textPos) const {
  // The block whose text range holds textPos: block n starts at position() + n in Text.
  const QTextDocument* doc = document();
  // Binary search for the last block whose Text start, which is position() + block number, is at
  // or before textPos.
  int lo = 0, hi = doc->blockCount() - 1;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    const QTextBlock b = doc->findBlockByNumber(mid);
    if (b.position() + mid <= textPos) lo = mid;
    else hi = mid - 1;
  }
  const QTextBlock b = doc->findBlockByNumber(lo);
  // Clamped to the block's own range. A position on the LF of a CRLF, or beyond the end, therefore
  // lands on that paragraph's end. Example: with "ab" then "cd", textPos 3 gives offset 3, clamped
  // to 2, so doc position 2.
  const int offset = std::clamp<int64_t>(int64_t(textPos) - (b.position() + lo), 0, b.length() - 1);
  return b.position() + offset;
}

int32_t RichTextBox::SelStart() const { return toTextPos(textCursor().selectionStart()); }

void RichTextBox::setSelStart(int32_t start) {
  if (start < 0) fail(380, QStringLiteral("Invalid property value"));
  QTextCursor c = textCursor();
  c.setPosition(toDocPos(start));
  setTextCursor(c);
}

int32_t RichTextBox::SelLength() const {
  const QTextCursor c = textCursor();
  // Both ends are converted, so each paragraph end inside the selection counts two characters.
  return toTextPos(c.selectionEnd()) - toTextPos(c.selectionStart());
}

void RichTextBox::setSelLength(int32_t length) {
  if (length < 0) fail(380, QStringLiteral("Invalid property value"));
  QTextCursor c = textCursor();
  const int start = c.selectionStart();
  const int64_t end = int64_t(toTextPos(start)) + length;
  // The anchor is put at the start and the caret at the new end, which discards any earlier
  // direction of the selection.
  c.setPosition(start);
  c.setPosition(toDocPos(int32_t(std::min<int64_t>(end, INT32_MAX))), QTextCursor::KeepAnchor);
  setTextCursor(c);
}

QString RichTextBox::SelText() const {
  const QTextCursor c = textCursor();
  if (!c.hasSelection()) return {};
  return fromDocumentText(c.selectedText());
}

void RichTextBox::setSelText(const QString& text) {
  QTextCursor c = textCursor();
  // insertText replaces any selected text. Setting the cursor back moves the box's caret to after
  // the inserted text.
  c.insertText(toDocumentText(text));
  setTextCursor(c);
}

// ---- Selection formats -------------------------------------------------------------------------

template <typename T, typename Get>
std::optional<T> RichTextBox::common(Get get) const {
  const QTextCursor c = textCursor();
  // With nothing selected, the caret's format is the answer, so no walk is needed.
  if (!c.hasSelection()) return get(currentCharFormat());
  const int start = c.selectionStart(), end = c.selectionEnd();
  std::optional<T> value;
  // Visits every fragment that overlaps [start, end). The first value found is kept, and any later
  // value that differs makes the result nullopt. Example: a selection over bold "b" and plain "c"
  // makes SelBold read nullopt.
  for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.position() + f.length() <= start || f.position() >= end) continue;
      const T v = get(f.charFormat());
      if (!value) value = v;
      else if (!(*value == v)) return std::nullopt;
    }
  }
  if (!value) return get(currentCharFormat());  // only paragraph ends selected
  return value;
}

std::optional<QString> RichTextBox::SelFontName() const {
  return common<QString>([this](const QTextCharFormat& f) {
    const QStringList families = f.fontFamilies().toStringList();
    // A format that names no family reports the document's default font family.
    return families.isEmpty() || families.first().isEmpty() ? document()->defaultFont().family() : families.first();
  });
}

void RichTextBox::setSelFontName(const std::optional<QString>& name) {
  if (!name || name->isEmpty()) return;
  QTextCharFormat f;
  f.setFontFamilies(QStringList{*name});
  mergeCurrentCharFormat(f);
}

std::optional<double> RichTextBox::SelFontSize() const {
  return common<double>([this](const QTextCharFormat& f) {
    const double pt = f.fontPointSize();
    // A point size of 0 means the size is unset, so the default font's size is reported.
    return pt > 0 ? pt : document()->defaultFont().pointSizeF();
  });
}

void RichTextBox::setSelFontSize(std::optional<double> points) {
  if (!points) return;
  // Written as a negated range test so that NaN fails too. The bounds, 1 to 1638 points, match the
  // 2 to 3276 half points the RTF reader accepts for \fs.
  if (!(*points >= 1 && *points <= 1638)) fail(380, QStringLiteral("Invalid property value"));
  QTextCharFormat f;
  f.setFontPointSize(*points);
  mergeCurrentCharFormat(f);
}

std::optional<bool> RichTextBox::SelBold() const {
  // Any weight from DemiBold up reads as bold.
  return common<bool>([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}
void RichTextBox::setSelBold(std::optional<bool> on) {
  if (!on) return;
  QTextCharFormat f;
  f.setFontWeight(*on ? QFont::Bold : QFont::Normal);
  mergeCurrentCharFormat(f);
}
std::optional<bool> RichTextBox::SelItalic() const {
  return common<bool>([](const QTextCharFormat& f) { return f.fontItalic(); });
}
void RichTextBox::setSelItalic(std::optional<bool> on) {
  if (!on) return;
  QTextCharFormat f;
  f.setFontItalic(*on);
  mergeCurrentCharFormat(f);
}
std::optional<bool> RichTextBox::SelUnderline() const {
  return common<bool>([](const QTextCharFormat& f) { return f.fontUnderline(); });
}
void RichTextBox::setSelUnderline(std::optional<bool> on) {
  if (!on) return;
  QTextCharFormat f;
  f.setFontUnderline(*on);
  mergeCurrentCharFormat(f);
}
std::optional<bool> RichTextBox::SelStrikeThru() const {
  return common<bool>([](const QTextCharFormat& f) { return f.fontStrikeOut(); });
}
void RichTextBox::setSelStrikeThru(std::optional<bool> on) {
  if (!on) return;
  QTextCharFormat f;
  f.setFontStrikeOut(*on);
  mergeCurrentCharFormat(f);
}

std::optional<int32_t> RichTextBox::SelColor() const {
  return common<int32_t>([](const QTextCharFormat& f) {
    // A fragment without an explicit foreground reads as 0, which is black.
    if (!f.hasProperty(QTextFormat::ForegroundBrush)) return int32_t(0);
    const QColor c = f.foreground().color();
    // Packs red into the low byte and blue into the third. Example: pure blue gives 0xFF0000.
    return int32_t(c.red() | c.green() << 8 | c.blue() << 16);
  });
}

void RichTextBox::setSelColor(std::optional<int32_t> color) {
  if (!color) return;
  QTextCharFormat f;
  f.setForeground(QColor(*color & 0xFF, (*color >> 8) & 0xFF, (*color >> 16) & 0xFF));
  mergeCurrentCharFormat(f);
}

std::optional<int> RichTextBox::SelAlignment() const {
  const QTextCursor c = textCursor();
  const auto alignmentOf = [](const QTextBlock& b) {
    const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    // AlignLeft and AlignRight carry AlignAbsolute when set here, so they keep their side in
    // right-to-left text. Only centre, right, left and justified are told apart.
    if (a & Qt::AlignHCenter) return int(rtfCenter);
    if ((a & Qt::AlignRight) && !(a & Qt::AlignLeft)) return int(rtfRight);
    if (a & Qt::AlignJustify) return -1;  // justified: none of the three
    return int(rtfLeft);
  };
  // The walk stops at the block holding the selection end, so every touched paragraph must agree.
  // Any justified paragraph gives nullopt.
  const QTextBlock last = document()->findBlock(c.selectionEnd());
  std::optional<int> value;
  for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
    const int a = alignmentOf(b);
    if (a < 0 || (value && *value != a)) return std::nullopt;
    value = a;
    if (b == last) break;
  }
  return value;
}

void RichTextBox::setSelAlignment(std::optional<int> alignment) {
  if (!alignment) return;
  Qt::Alignment a;
  switch (*alignment) {
    case rtfLeft: a = Qt::AlignLeft | Qt::AlignAbsolute; break;
    case rtfRight: a = Qt::AlignRight | Qt::AlignAbsolute; break;
    case rtfCenter: a = Qt::AlignHCenter; break;
    // fail never returns, so a is always set when the format is built.
    default: fail(380, QStringLiteral("Invalid property value"));
  }
  QTextBlockFormat f;
  f.setAlignment(a);
  // Merging through the box's cursor applies the alignment to every block the selection touches.
  textCursor().mergeBlockFormat(f);
}

// ---- Files -------------------------------------------------------------------------------------

void RichTextBox::LoadFile(const QString& path, int type) {
  // The type is checked before the file is touched. Any failure here or below throws before
  // replaceDocument, so the box keeps its old document.
  if (type != rtfRTF && type != rtfText) fail(380, QStringLiteral("Invalid property value"));
  QFile file(path);
  // Checking isFile first separates a missing file (53) from one that cannot be opened or read
  // (75).
  if (!QFileInfo(path).isFile()) fail(53, QStringLiteral("File not found"));
  if (!file.open(QIODevice::ReadOnly)) fail(75, QStringLiteral("Path/File access error"));
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) fail(75, QStringLiteral("Path/File access error"));

  QTextDocument* doc = nullptr;
  if (type == rtfRTF) {
    if (!looksLikeRtf(data)) fail(321, QStringLiteral("Invalid file format"));
    // A large file takes a while: the windows go on painting (nothing the person does is taken
    // meanwhile), about every 50 ms.
    RtfReadOptions options;
    // The reader calls progress at most once per 64 KiB of input. The timer thins that further to
    // one event pass per 50 ms.
    QElapsedTimer sincePaint;
    sincePaint.start();
    options.progress = [&sincePaint] {
      if (sincePaint.elapsed() < 50) return;
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      sincePaint.restart();
    };
    doc = rtfDocument(data, font(), options);
  } else {
    // The BOM flag and line end are remembered only by plain-text loads, and SaveFile reuses them
    // for plain text.
    utf8Bom_ = data.startsWith("\xEF\xBB\xBF");
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(data);
    // Invalid UTF-8 is reread as Latin-1, which maps each byte to one character.
    if (utf8.hasError()) text = QString::fromLatin1(data);  // not UTF-8: keep every byte as a character
    const qsizetype eol = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    // The first line end in the file decides the style: "\r\n" when CR is followed by LF,
    // otherwise the single CR or LF. A file with no line end leaves lineEnd_ as it was.
    if (eol >= 0) lineEnd_ = text.mid(eol, 2) == QStringLiteral("\r\n") ? QStringLiteral("\r\n") : text.mid(eol, 1);
    doc = plainDocument(text, font());
  }
  replaceDocument(doc);
}

void RichTextBox::SaveFile(const QString& path, int type) {
  if (type != rtfRTF && type != rtfText) fail(380, QStringLiteral("Invalid property value"));
  QByteArray data;
  if (type == rtfRTF) {
    data = writeRtf(*document());
  } else {
    QString text = Text();
    // Text always yields CRLF, so it is rewritten only when the file used CR or LF alone. Plain
    // text is always written as UTF-8.
    if (lineEnd_ != QStringLiteral("\r\n")) text.replace(QStringLiteral("\r\n"), lineEnd_);
    data = (utf8Bom_ ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
  }
  // QSaveFile writes to a temporary file and commit renames it over path, so a failed write or
  // commit leaves the old file in place.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
    fail(75, QStringLiteral("Path/File access error"));
}

// ---- Printing ----------------------------------------------------------------------------------

void RichTextBox::SelPrint(int32_t hdc) {
  const QTextCursor c = textCursor();
  if (!c.hasSelection()) return printDocument(*document(), hdc, documentTitle());
  // Prints a copy cut down to the selection, so the box's own document is not changed.
  std::unique_ptr<QTextDocument> part(document()->clone());
  QTextCursor cut(part.get());
  // Removes the tail before the head, so the selection start offset still points at the same place
  // when the head is cut.
  cut.setPosition(c.selectionEnd());
  cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cut.removeSelectedText();
  cut.setPosition(0);
  cut.setPosition(c.selectionStart(), QTextCursor::KeepAnchor);
  cut.removeSelectedText();
  printDocument(*part, hdc, documentTitle());
}

com::DispatchPtr RichTextBox::dispatch() {
  // Created on the first request; later calls return the same shared object.
  if (!dispatch_) dispatch_ = std::make_shared<BoxDispatch>(this);
  return dispatch_;
}

// ---- Keys and the clipboard --------------------------------------------------------------------

bool RichTextBox::handleOwnShortcut(const QKeyEvent* e, bool perform) {
  // Needs exactly Ctrl: Ctrl+Shift or Ctrl+Alt combinations go to QTextEdit.
  if (e->modifiers() != Qt::ControlModifier) return false;
  switch (e->key()) {
    case Qt::Key_Z: if (perform) undo(); return true;
    case Qt::Key_Y: if (perform) redo(); return true;
    case Qt::Key_A: if (perform) selectAll(); return true;
    // Cut and paste are still claimed in a read-only box, so no window shortcut fires, but nothing
    // is done.
    case Qt::Key_X: if (perform && !isReadOnly()) cut(); return true;
    case Qt::Key_C: if (perform) copy(); return true;
    case Qt::Key_V: if (perform && !isReadOnly()) paste(); return true;
    default: return false;
  }
}

bool RichTextBox::event(QEvent* e) {
  // The box's own keys win over window shortcuts while it has the focus.
  if (e->type() == QEvent::ShortcutOverride && handleOwnShortcut(static_cast<QKeyEvent*>(e), false)) {
    // Accepting the override makes Qt send the key to the box as a key press, instead of firing a
    // window shortcut bound to it.
    e->accept();
    return true;
  }
  return QTextEdit::event(e);
}

void RichTextBox::keyPressEvent(QKeyEvent* e) {
  if (handleOwnShortcut(e, true)) {
    e->accept();
    return;
  }
  QTextEdit::keyPressEvent(e);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
  // Images are accepted in addition to whatever QTextEdit accepts.
  return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
  if (source->hasImage()) {
    const QImage image = qvariant_cast<QImage>(source->imageData());
    if (!image.isNull()) {
      QTextCursor c = textCursor();
      // The pasted image has no original bytes, so insertPicture gets only the image. A null image
      // falls through to the default paste.
      insertPicture(c, image);
      setTextCursor(c);
      return;
    }
  }
  QTextEdit::insertFromMimeData(source);
}

}  // namespace richtext
