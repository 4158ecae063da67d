#include "platform/richtext/RtfReader.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextOption>
#include <algorithm>
#include <vector>

#include "platform/metafile/Metafile.h"
#include "platform/richtext/CodePage.h"
#include "platform/richtext/Pictures.h"
#include "platform/richtext/Units.h"

namespace richtext {
namespace {

// Deeper groups are read but share their parent's state, so a hostile nesting costs no memory.
constexpr int kMaxDepth = 1000;

// Shape, ShapeName and ShapeValue: a drawing shape's properties, where a picture hides as the
// property "pib" ({\sp{\sn pib}{\sv {\pict ...}}}).
enum class Dest { Text, Skip, FontTable, ColorTable, Picture, ParagraphNumbering, Shape, ShapeName, ShapeValue };

// The formatting of one run of text. Equality decides when a run ends, and the hash keys the cache
// of built formats.
struct CharState {
  int font = -1;  // -1: the default font (\deff)
  // 24 half points is 12 pt.
  int halfPoints = 24;
  bool bold = false, italic = false, underline = false, strike = false;
  // An index into colors_. 0, or any index without a valid entry, leaves the text's colour unset.
  int color = 0;
  bool operator==(const CharState&) const = default;
};

// Mixes every field, so states that are equal under operator== hash the same.
size_t qHash(const CharState& s, size_t seed = 0) {
  return ::qHash(s.font, seed) ^ ::qHash((size_t(unsigned(s.halfPoints)) << 32) ^ unsigned(s.color), seed) ^
         size_t((s.bold << 0) | (s.italic << 1) | (s.underline << 2) | (s.strike << 3));
}

struct ParaState {
  int align = 0;  // 0 left, 1 right, 2 centre, 3 justified
  // All in twips: left and right indents, first-line indent, and space before and after.
  int li = 0, ri = 0, fi = 0, sb = 0, sa = 0;
  bool bullet = false;
};

struct State {
  CharState ch;
  ParaState para;
  Dest dest = Dest::Text;
  int uc = 1;
};

struct Font {
  QString name;
  int codePage = 0;
};

struct PictureData {
  QString kind;  // png, jpeg, dib, wmf, emf, other
  QByteArray data;
  // The first hex digit of a pair still waiting for its second; -1 when none is waiting.
  int hexHigh = -1;
  // Scales are percentages. mapMode is the \wmetafile parameter, 8 when none is given.
  int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100, mapMode = 8;
};

bool isHex(char c, int* v) {
  if (c >= '0' && c <= '9') { *v = c - '0'; return true; }
  if (c >= 'a' && c <= 'f') { *v = c - 'a' + 10; return true; }
  if (c >= 'A' && c <= 'F') { *v = c - 'A' + 10; return true; }
  return false;
}

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Destinations whose content is never text, written by some writers without \*.
const QSet<QByteArray>& skippedDestinations() {
  // Any group opened by one of these words is skipped whole, even without \*.
  static const QSet<QByteArray> s{
      "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
      "footerf", "pntext", "listtext", "listtable", "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl",
      "author", "operator", "title", "subject", "doccomm", "keywords", "comment", "fldinst", "nonshppict",
      "objdata", "objclass", "objname", "footnote", "annotation", "atnid", "atnauthor", "txe", "xe", "tc",
      "bkmkstart", "bkmkend", "themedata", "colorschememapping", "latentstyles", "datastore", "generator",
      "filetbl", "fchars", "lchars", "pgdsctbl", "mmathPr", "blipuid", "shptxt",
      "picprop", "userprops", "private", "panose", "falt", "fontemb", "fontfile", "template", "ftnsep",
      "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "do", "formfield", "datafield"};
  return s;
}

class Reader {
 public:
  Reader(const QByteArray& in, QTextDocument& doc, const RtfReadOptions& options)
      : in_(in), doc_(doc), cursor_(&doc), options_(options) {}

  void run();

 private:
  // Input.
  void controlWord();
  void controlSymbol(char c);
  void groupOpen();
  void groupClose();
  void textByte(unsigned char c);
  void binary(int length);

  // Content.
  void addText(QChar c);
  void addBytes(char b);
  void flushBytes();
  void flushRun();
  void ensureParagraph();
  void paragraphBreak();
  void finishParagraph(const ParaState& para);
  void finishPicture();
  QTextCharFormat charFormat(const CharState& s);
  int codePage() const;
  bool skipping() const { return state_.dest == Dest::Skip; }

  const QByteArray& in_;
  qsizetype pos_ = 0;
  QTextDocument& doc_;
  QTextCursor cursor_;
  RtfReadOptions options_;

  State state_;
  std::vector<State> stack_;
  // Counts groups opened past kMaxDepth; their closes are matched against this count before the
  // stack is touched.
  int depth_ = 0;  // groups open beyond the ones on the stack
  bool starPending_ = false;
  int ucSkip_ = 0;  // characters still to skip after \u

  // Used until \ansicpg, and for every font that names no charset or code page.
  int ansiCodePage_ = 1252;
  int defaultFont_ = 0;
  // In twips, until \deftab changes it.
  int defaultTab_ = 720;
  QHash<int, Font> fonts_;
  int fontTableCurrent_ = 0;
  QString fontNameText_;
  std::vector<QColor> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colorSet_ = false;
  PictureData picture_;
  // -1 while no \pict group is open.
  int pictureDepth_ = -1;
  // QRect right and bottom are inclusive, so the \shpright and \shpbottom handlers subtract one to
  // keep width() equal to right minus left.
  QRect shape_;  // the shape around a picture, in twips
  QByteArray shapeProperty_;
  bool shapeHadPicture_ = false;

  QString run_;
  CharState runState_;
  QByteArray bytes_;
  int bytesCodePage_ = 1252;
  // Inserting the next block is delayed until content arrives, so a trailing \par does not leave
  // an empty last paragraph.
  bool paragraphPending_ = false;  // a \par whose new paragraph waits for content
  bool cellPending_ = false;       // a table cell ended: a tab before the next cell's content
  bool anyContent_ = false;
  ParaState lastContentPara_;
  QTextList* list_ = nullptr;
  // The number of the block last added to list_; a bullet paragraph joins list_ only if it comes
  // directly after it.
  int listBlock_ = -1;
  QHash<CharState, QTextCharFormat> formats_;
};

void Reader::run() {
  // A document being read is no edit to undo.
  const bool undo = doc_.isUndoRedoEnabled();
  doc_.setUndoRedoEnabled(false);
  doc_.clear();
  cursor_ = QTextCursor(&doc_);
  // One edit block: the cursor does not lay out its line after every insertion.
  cursor_.beginEditBlock();
  // All reading happens inside one edit block, closed after the tab stop is set.
  const qsizetype n = in_.size();
  if (in_.startsWith("\xEF\xBB\xBF")) pos_ = 3;  // a byte order mark some editors put first
  // Progress is reported at most once per 64 KiB of input.
  qsizetype nextProgress = 1 << 16;
  while (pos_ < n) {
    if (pos_ >= nextProgress && options_.progress) {
      nextProgress = pos_ + (1 << 16);
      options_.progress();
    }
    const char c = in_[pos_++];
    if (c == '{') {
      groupOpen();
    } else if (c == '}') {
      groupClose();
    } else if (c == '\\') {
      // A backslash as the last byte is dropped.
      if (pos_ >= n) break;
      const char next = in_[pos_];
      // A letter starts a control word, which parses its own name and parameter. Anything else is
      // a one-character control symbol, consumed here.
      if (isAlpha(next)) {
        controlWord();
      } else {
        ++pos_;
        controlSymbol(next);
      }
    } else if (c == '\r' || c == '\n') {
      // Line ends in RTF source are not text.
    } else {
      textByte(static_cast<unsigned char>(c));
    }
  }
  // Text still held is inserted before the final paragraph format is applied.
  flushBytes();
  flushRun();
  // A file that ends inside a picture still inserts the picture.
  if (pictureDepth_ >= 0) finishPicture();  // a cut-off file ends inside a picture
  // The last paragraph, unless its \par finished it already.
  if (!paragraphPending_) finishParagraph(anyContent_ ? lastContentPara_ : state_.para);
  // The \deftab distance becomes the document's tab stop spacing.
  QTextOption option = doc_.defaultTextOption();
  option.setTabStopDistance(twipsToPixels(defaultTab_));
  doc_.setDefaultTextOption(option);
  cursor_.endEditBlock();
  doc_.setUndoRedoEnabled(undo);
}

void Reader::groupOpen() {
  flushBytes();
  // Past the depth limit, no state is pushed. The group works in its parent's state and only
  // raises the counter.
  if (stack_.size() >= size_t(kMaxDepth)) {
    ++depth_;
    return;
  }
  stack_.push_back(state_);
  ucSkip_ = 0;
}

void Reader::groupClose() {
  flushBytes();
  ucSkip_ = 0;
  starPending_ = false;
  // Groups opened past the limit close first, so the saved states stay paired with their own
  // braces.
  if (depth_ > 0) {
    --depth_;
    return;
  }
  if (stack_.empty()) return;  // an extra closing brace
  const Dest leaving = state_.dest;
  if (leaving == Dest::FontTable && !fontNameText_.isEmpty()) {
    // An entry closed without its ";".
    fonts_[fontTableCurrent_].name = fontNameText_.trimmed();
    fontNameText_.clear();
  }
  state_ = stack_.back();
  stack_.pop_back();
  // The picture is finished when its own group closes, not when a nested group inside it closes.
  if (leaving == Dest::Picture && state_.dest != Dest::Picture && pictureDepth_ >= 0) finishPicture();
}

void Reader::textByte(unsigned char c) {
  if (ucSkip_ > 0) {
    --ucSkip_;
    return;
  }
  switch (state_.dest) {
    case Dest::Skip:
    case Dest::ParagraphNumbering:
    case Dest::Shape:
    case Dest::ShapeValue:
      return;
    case Dest::ShapeName:
      // Property names are capped at 64 bytes; a longer name can never equal "pib".
      if (shapeProperty_.size() < 64) shapeProperty_.append(char(c));
      return;
    case Dest::Picture: {
      int v;
      // Non-hex bytes such as line breaks between digits are ignored. Each pair of digits, high
      // first, makes one byte: "89" appends 0x89.
      if (!isHex(char(c), &v)) return;
      if (picture_.hexHigh < 0) {
        picture_.hexHigh = v;
      } else {
        picture_.data.append(char(picture_.hexHigh << 4 | v));
        picture_.hexHigh = -1;
      }
      return;
    }
    case Dest::ColorTable:
      if (c == ';') {
        // An entry with no \red, \green or \blue is an invalid QColor, which charFormat treats as
        // no colour.
        colors_.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
      }
      return;
    case Dest::FontTable:
      if (c == ';') {
        fonts_[fontTableCurrent_].name = fontNameText_.trimmed();
        fontNameText_.clear();
      } else if (c >= 0x80) {
        // High bytes in a font name are decoded in the document's ANSI code page.
        fontNameText_ += decodeCodePage(ansiCodePage_, QByteArray(1, char(c)));
      } else {
        fontNameText_ += QChar(c);
      }
      return;
    case Dest::Text:
      break;
  }
  if (c >= 0x80) {
    // With rawTextIsUtf8, the lead byte and up to three following continuation bytes decode as one
    // UTF-8 sequence. Example: C3 A9 is read together as 'é', and pos_ moves past A9.
    if (options_.rawTextIsUtf8) {
      // One UTF-8 sequence of the string the caller typed.
      qsizetype end = pos_;
      while (end < in_.size() && (static_cast<unsigned char>(in_[end]) & 0xC0) == 0x80 && end - pos_ < 3) ++end;
      const QString s = QString::fromUtf8(in_.constData() + pos_ - 1, end - pos_ + 1);
      pos_ = end;
      for (QChar ch : s) addText(ch);
      return;
    }
    // Otherwise the byte waits in bytes_ and is decoded with the current font's code page.
    addBytes(char(c));
    return;
  }
  if (c == '\t') {
    addText(u'\t');
    return;
  }
  // Other control characters are dropped.
  if (c < 0x20) return;
  addText(QChar(c));
}

int Reader::codePage() const {
  // Font -1 means the \deff font.
  const int font = state_.ch.font < 0 ? defaultFont_ : state_.ch.font;
  const auto it = fonts_.constFind(font);
  // A font's code page of 0 means it named neither \fcharset nor \cpg.
  if (it != fonts_.cend() && it->codePage > 0) return it->codePage;
  return ansiCodePage_;
}

void Reader::addBytes(char b) {
  // A tab deferred by a cell end goes in before the cell's first byte.
  if (cellPending_) {
    cellPending_ = false;
    addText(u'\t');
  }
  const int cp = codePage();
  // Bytes in another code page are decoded before this byte is stored, so each batch shares one
  // code page.
  if (!bytes_.isEmpty() && cp != bytesCodePage_) flushBytes();
  if (bytes_.isEmpty()) {
    ensureParagraph();
    // The first byte of a batch starts a new run when the format changed. Later bytes join the
    // same run.
    if (!(state_.ch == runState_)) flushRun();
    runState_ = state_.ch;
  }
  bytesCodePage_ = cp;
  bytes_.append(b);
}

void Reader::flushBytes() {
  if (bytes_.isEmpty()) return;
  // The whole batch is decoded at once, so a double-byte character written as two \'hh escapes
  // becomes one character.
  const QString s = decodeCodePage(bytesCodePage_, bytes_);
  bytes_.clear();
  run_ += s;
}

void Reader::addText(QChar c) {
  // Only the Text destination takes text, so \tab, \line and similar words inside tables or
  // pictures are dropped.
  if (state_.dest != Dest::Text) return;
  if (cellPending_) {
    // Cleared before the recursive call, so that call adds one tab and does not recurse again.
    cellPending_ = false;
    addText(u'\t');
  }
  flushBytes();
  ensureParagraph();
  // A change of format ends the current run, so it is inserted with the format it was gathered
  // under.
  if (!run_.isEmpty() && !(state_.ch == runState_)) flushRun();
  runState_ = state_.ch;
  run_ += c;
}

void Reader::ensureParagraph() {
  if (paragraphPending_) {
    // Text still held goes into the paragraph that was just finished, before the new block is
    // created.
    flushRun();
    cursor_.insertBlock();
    paragraphPending_ = false;
  }
  anyContent_ = true;
  // Remembered so the final paragraph, if no \par ended it, gets the format it had when its
  // content was read.
  lastContentPara_ = state_.para;
}

void Reader::flushRun() {
  flushBytes();
  if (run_.isEmpty()) return;
  // Formats come from formats_, so repeated states reuse one QTextCharFormat.
  cursor_.insertText(run_, charFormat(runState_));
  run_.clear();
}

QTextCharFormat Reader::charFormat(const CharState& s) {
  const auto it = formats_.constFind(s);
  if (it != formats_.cend()) return *it;
  QTextCharFormat f;
  const auto font = fonts_.constFind(s.font < 0 ? defaultFont_ : s.font);
  if (font != fonts_.cend() && !font->name.isEmpty()) f.setFontFamilies(QStringList{font->name});
  // \fs counts half points; 24 gives 12 pt.
  f.setFontPointSize(s.halfPoints / 2.0);
  f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(s.italic);
  f.setFontUnderline(s.underline);
  f.setFontStrikeOut(s.strike);
  // Colour 0, an index past the table, or an auto entry leaves the foreground unset.
  if (s.color > 0 && size_t(s.color) < colors_.size() && colors_[size_t(s.color)].isValid())
    f.setForeground(colors_[size_t(s.color)]);
  formats_.insert(s, f);
  return f;
}

void Reader::paragraphBreak() {
  if (state_.dest != Dest::Text) return;
  flushRun();
  // An empty paragraph still counts: two \par in a row give an empty line.
  if (paragraphPending_) {
    cursor_.insertBlock();
  }
  finishParagraph(state_.para);
  paragraphPending_ = true;
  // Marks the new paragraph as having no content yet, so run() formats it from the current state
  // unless content arrives.
  anyContent_ = false;
}

void Reader::finishParagraph(const ParaState& p) {
  QTextBlockFormat f;
  switch (p.align) {
    // Left and right carry AlignAbsolute, so they keep their side in right-to-left text;
    // SelAlignment reads them back the same way.
    case 1: f.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    case 2: f.setAlignment(Qt::AlignHCenter); break;
    case 3: f.setAlignment(Qt::AlignJustify); break;
    default: f.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
  }
  // A list item's indent and hanging bullet come from its list.
  if (!p.bullet) {
    // Only non-list paragraphs take their own left and first-line indents.
    f.setLeftMargin(twipsToPixels(p.li));
    f.setTextIndent(twipsToPixels(p.fi));
  }
  f.setRightMargin(twipsToPixels(p.ri));
  f.setTopMargin(twipsToPixels(p.sb));
  f.setBottomMargin(twipsToPixels(p.sa));
  cursor_.setBlockFormat(f);
  const int block = cursor_.blockNumber();
  if (p.bullet) {
    // A bullet paragraph right after the last list item joins that list. Otherwise, even after a
    // plain paragraph, a new disc list starts at this block.
    if (list_ && listBlock_ == block - 1) {
      list_->add(cursor_.block());
    } else {
      QTextListFormat lf;
      lf.setStyle(QTextListFormat::ListDisc);
      lf.setIndent(1);
      list_ = cursor_.createList(lf);
    }
    listBlock_ = block;
  }
}

void Reader::binary(int length) {
  const qsizetype available = in_.size() - pos_;
  // A negative or too-long \bin length is limited to the bytes that remain.
  const qsizetype n = std::clamp<qsizetype>(length, 0, available);
  // Only a picture keeps the bytes. Elsewhere they are stepped over unparsed, so binary data never
  // reads as RTF.
  if (state_.dest == Dest::Picture) picture_.data.append(in_.constData() + pos_, n);
  pos_ += n;
}

void Reader::finishPicture() {
  // The picture state is reset before anything else, so the next \pict starts clean.
  pictureDepth_ = -1;
  PictureData pic = std::move(picture_);
  picture_ = PictureData{};
  // A picture with no data inserts nothing.
  if (pic.data.isEmpty()) return;
  // A size in pixels: the goal in twips if given, else px, times the percentage scale. The result
  // is kept between 1 and kMaxPicturePixels. Example: no goal, px 200 and scale 50 give 100.
  const auto goal = [](int goal, int px, int scale) {
    double w = goal > 0 ? twipsToPixels(goal) : px;
    w = w * std::clamp(scale, 1, 1000) / 100.0;
    return std::clamp(w, 1.0, double(kMaxPicturePixels));
  };
  QImage image;
  QSize drawnAt;  // a metafile's or placeholder's size as asked: its image may be drawn smaller
  std::optional<StoredPicture> stored;
  if (pic.kind == "png" || pic.kind == "jpeg") {
    image = QImage::fromData(pic.data, pic.kind == "png" ? "PNG" : "JPEG");
    // Only PNG or JPEG data that decodes is kept as original bytes.
    if (!image.isNull()) stored = StoredPicture{pic.kind, pic.data};
  } else if (pic.kind == "dib") {
    // A DIB is decoded to an image but not kept as original bytes.
    image = metafile::decodeDib(pic.data);
  } else if (pic.kind == "wmf") {
    drawnAt = QSize(int(goal(pic.goalw, pic.picw, pic.scalex)), int(goal(pic.goalh, pic.pich, pic.scaley)));
    image = metafileImage(pic.data, drawnAt);
    // Metafile bytes are kept with their extents and mapping mode, even when metafileImage could
    // only draw a placeholder.
    stored = StoredPicture{"wmf", pic.data, pic.picw, pic.pich, pic.mapMode};
  }
  // EMF, any other kind, and PNG, JPEG or DIB data that failed to decode get a framed placeholder
  // 64 pixels a side before scaling. They keep no original bytes.
  if (image.isNull()) {
    // A picture we cannot decode still takes its place, visibly.
    drawnAt = QSize(int(goal(pic.goalw, 64, pic.scalex)), int(goal(pic.goalh, 64, pic.scaley)));
    image = metafileImage({}, drawnAt);
    stored.reset();
  }
  // The shape's size fills in a missing goal. It affects only the shown size, not the size the
  // image was drawn at.
  if (pic.goalw == 0 && pic.goalh == 0 && state_.dest == Dest::ShapeValue && shape_.width() > 0 && shape_.height() > 0) {
    // A shape's picture takes the shape's size.
    pic.goalw = shape_.width();
    pic.goalh = shape_.height();
  }
  // Marks the shape as having a picture, so its \shprslt fallback is skipped.
  if (state_.dest == Dest::ShapeValue) shapeHadPicture_ = true;
  // A metafile or placeholder is shown at metafileShownSize of the size it was drawn at; other
  // images use their own pixel size.
  const QSize natural = drawnAt.isEmpty() ? image.size() : metafileShownSize(drawnAt);
  const QSizeF size(goal(pic.goalw, natural.width(), pic.scalex), goal(pic.goalh, natural.height(), pic.scaley));
  // Text still held is inserted first, so the picture lands after it in the current paragraph.
  ensureParagraph();
  flushRun();
  insertPicture(cursor_, image, size, stored);
}

void Reader::controlSymbol(char c) {
  switch (c) {
    case '\\':
    case '{':
    case '}':
      // An escaped brace or backslash inside the font table is part of the font name.
      if (state_.dest == Dest::FontTable) {
        fontNameText_ += QChar(c);
        return;
      }
      if (ucSkip_ > 0) {
        --ucSkip_;
        return;
      }
      addText(QChar(c));
      return;
    case '*':
      starPending_ = true;
      return;
    case '\'': {
      int hi, lo;
      // Needs two hex digits. Otherwise only the quote is consumed, and the bytes after it are
      // read as ordinary input.
      if (pos_ + 1 < in_.size() && isHex(in_[pos_], &hi) && isHex(in_[pos_ + 1], &lo)) {
        pos_ += 2;
        if (ucSkip_ > 0) {
          --ucSkip_;
          return;
        }
        if (state_.dest == Dest::FontTable) {
          fontNameText_ += decodeCodePage(ansiCodePage_, QByteArray(1, char(hi << 4 | lo)));
        } else if (state_.dest == Dest::Text) {
          addBytes(char(hi << 4 | lo));
        }
      }
      return;
    }
    // \~ is a non-breaking space and \_ is a non-breaking hyphen; \- adds nothing.
    case '~': addText(QChar(0xA0)); return;
    case '-': return;  // optional hyphen
    case '_': addText(QChar(0x2011)); return;
    // A backslash followed by a line end is a paragraph break.
    case '\r':
    case '\n': paragraphBreak(); return;
    case '\t': addText(u'\t'); return;
    default: return;
  }
}

void Reader::controlWord() {
  // Reads at most 32 letters as the name; any further letters are read afterwards as text.
  const qsizetype start = pos_;
  while (pos_ < in_.size() && isAlpha(in_[pos_]) && pos_ - start < 32) ++pos_;
  const QByteArray word = in_.mid(start, pos_ - start);
  bool hasParam = false;
  bool negative = false;
  long long param = 0;
  // A minus sign counts only when a digit follows it.
  if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && in_[pos_ + 1] >= '0' && in_[pos_ + 1] <= '9') {
    negative = true;
    ++pos_;
  }
  int digits = 0;
  while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
    // Only the first 10 digits count, but every digit is consumed.
    if (digits < 10) param = param * 10 + (in_[pos_] - '0');
    ++digits;
    ++pos_;
    hasParam = true;
  }
  if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
  // Limited to the int range, so p is always safe to use.
  param = std::clamp<long long>(negative ? -param : param, -2147483647LL, 2147483647LL);
  const int p = int(param);
  // A toggle with no parameter switches on; "\b0" switches off.
  const int on = hasParam ? p : 1;

  // \* applies only to the control word right after it.
  const bool star = starPending_;
  starPending_ = false;

  // \bin is handled before the skip check, so its binary data is stepped over even inside a
  // skipped group.
  if (word == "bin") {
    if (ucSkip_ > 0) ucSkip_ = 0;
    binary(p);
    return;
  }
  // A skipped group reads nothing else. Groups nested in it copy the Skip destination when they
  // push the state.
  if (state_.dest == Dest::Skip) return;

  // Skipping after \u: a control word counts as one character.
  if (ucSkip_ > 0 && word != "u") {
    --ucSkip_;
    return;
  }

  // Destinations.
  if (word == "fonttbl") { state_.dest = Dest::FontTable; return; }
  // A new colour table replaces the old one.
  if (word == "colortbl") { state_.dest = Dest::ColorTable; colors_.clear(); return; }
  if (word == "pict") {
    flushRun();
    state_.dest = Dest::Picture;
    picture_ = PictureData{};
    // The stack size when the \pict appeared.
    pictureDepth_ = int(stack_.size());
    return;
  }
  // These words leave the destination unchanged, so their content reads as document text.
  if (word == "shppict" || word == "result" || word == "fldrslt" || word == "object" || word == "field") {
    return;  // their content is the document's
  }
  // A new shape resets its bounds and its picture flag.
  if (word == "shp") {
    shape_ = QRect();
    shapeHadPicture_ = false;
    return;
  }
  if (word == "shpinst") { state_.dest = Dest::Shape; return; }
  if (word == "shprslt") {
    // The shape's fallback picture: read only when the shape itself held none.
    if (shapeHadPicture_) state_.dest = Dest::Skip;
    return;
  }
  if (state_.dest == Dest::Shape || state_.dest == Dest::ShapeValue || state_.dest == Dest::ShapeName) {
    if (word == "sn") { state_.dest = Dest::ShapeName; shapeProperty_.clear(); return; }
    // Only the "pib" property's value is read, where its \pict can appear. Every other property
    // value is skipped.
    if (word == "sv") { state_.dest = shapeProperty_ == "pib" ? Dest::ShapeValue : Dest::Skip; return; }
    constexpr int kMax = 1 << 22;
    // Shape bounds are in twips and kept within ±2^22.
    if (word == "shpleft") { shape_.setLeft(std::clamp(p, -kMax, kMax)); return; }
    // Example: \shpleft0 and \shpright1440 give a width of 1440.
    if (word == "shpright") { shape_.setRight(std::clamp(p, -kMax, kMax) - 1); return; }
    if (word == "shptop") { shape_.setTop(std::clamp(p, -kMax, kMax)); return; }
    if (word == "shpbottom") { shape_.setBottom(std::clamp(p, -kMax, kMax) - 1); return; }
    // Any other word inside a shape is ignored.
    if (word != "pict") return;
  }
  if (word == "pn") {
    // Old-style paragraph numbering: the paragraph around it is a list item.
    if (!stack_.empty()) stack_.back().para.bullet = true;
    state_.para.bullet = true;
    state_.dest = Dest::ParagraphNumbering;
    return;
  }
  // Any group started with \* is skipped, as is any word from skippedDestinations.
  if (star || skippedDestinations().contains(word)) {
    state_.dest = Dest::Skip;
    return;
  }

  if (state_.dest == Dest::FontTable) {
    // \f picks the entry that the following words describe. \fcharset is mapped to a code page,
    // \cpg gives one directly, and whichever comes later wins.
    if (word == "f") fontTableCurrent_ = p;
    else if (word == "fcharset") fonts_[fontTableCurrent_].codePage = codePageOfCharset(p);
    else if (word == "cpg") fonts_[fontTableCurrent_].codePage = p;
    return;
  }
  if (state_.dest == Dest::ColorTable) {
    // Components are clamped to 0–255. Any component marks the entry as a real colour.
    if (word == "red") { red_ = std::clamp(p, 0, 255); colorSet_ = true; }
    else if (word == "green") { green_ = std::clamp(p, 0, 255); colorSet_ = true; }
    else if (word == "blue") { blue_ = std::clamp(p, 0, 255); colorSet_ = true; }
    return;
  }
  if (state_.dest == Dest::Picture) {
    // The blip word sets the kind. Sizes are clamped to 2^20 and scales to 1–1000 percent.
    if (word == "pngblip") picture_.kind = "png";
    else if (word == "jpegblip") picture_.kind = "jpeg";
    else if (word == "dibitmap") picture_.kind = "dib";
    else if (word == "wmetafile") { picture_.kind = "wmf"; picture_.mapMode = hasParam ? p : 8; }
    else if (word == "emfblip") picture_.kind = "emf";
    else if (word == "picw") picture_.picw = std::clamp(p, 0, 1 << 20);
    else if (word == "pich") picture_.pich = std::clamp(p, 0, 1 << 20);
    else if (word == "picwgoal") picture_.goalw = std::clamp(p, 0, 1 << 20);
    else if (word == "pichgoal") picture_.goalh = std::clamp(p, 0, 1 << 20);
    else if (word == "picscalex") picture_.scalex = std::clamp(p, 1, 1000);
    else if (word == "picscaley") picture_.scaley = std::clamp(p, 1, 1000);
    return;
  }
  // Formatting words inside {\pn ...} have no effect.
  if (state_.dest == Dest::ParagraphNumbering) return;

  // Document settings.
  if (word == "ansicpg") { if (p > 0) ansiCodePage_ = p; return; }
  if (word == "deff") { defaultFont_ = p; return; }
  if (word == "deftab") { defaultTab_ = std::clamp(p, 1, 31680); return; }
  // At most 10 fallback characters.
  if (word == "uc") { state_.uc = std::clamp(p, 0, 10); return; }
  if (word == "u") {
    int code = p < 0 ? p + 65536 : p;
    if (code >= 0 && code <= 0xFFFF) addText(QChar(char16_t(code)));
    // The fallback is skipped even when the code was out of range.
    ucSkip_ = state_.uc;
    return;
  }

  // Character formatting.
  CharState& ch = state_.ch;
  // Resets to the defaults, including the \deff font.
  if (word == "plain") { ch = CharState{}; return; }
  if (word == "f") { ch.font = p; return; }
  // \fs alone restores 12 pt; sizes stay between 1 and 1638 points.
  if (word == "fs") { ch.halfPoints = std::clamp(hasParam ? p : 24, 2, 3276); return; }
  if (word == "b") { ch.bold = on != 0; return; }
  if (word == "i") { ch.italic = on != 0; return; }
  // Every underline style reads as a plain underline.
  if (word == "ul" || word == "uld" || word == "uldash" || word == "uldashd" || word == "uldashdd" ||
      word == "uldb" || word == "ulth" || word == "ulw" || word == "ulwave") {
    ch.underline = on != 0;
    return;
  }
  if (word == "ulnone") { ch.underline = false; return; }
  if (word == "strike" || word == "striked") { ch.strike = on != 0; return; }
  // A negative colour index becomes 0, which means no colour.
  if (word == "cf") { ch.color = std::max(0, p); return; }

  // Paragraph formatting.
  ParaState& para = state_.para;
  // Resets alignment, indents, spacing and the bullet flag.
  if (word == "pard") { para = ParaState{}; return; }
  if (word == "ql") { para.align = 0; return; }
  if (word == "qr") { para.align = 1; return; }
  if (word == "qc") { para.align = 2; return; }
  if (word == "qj" || word == "qd") { para.align = 3; return; }
  constexpr int kMaxIndent = 31680;  // 22 inches
  if (word == "li") { para.li = std::clamp(p, -kMaxIndent, kMaxIndent); return; }
  if (word == "ri") { para.ri = std::clamp(p, -kMaxIndent, kMaxIndent); return; }
  if (word == "fi") { para.fi = std::clamp(p, -kMaxIndent, kMaxIndent); return; }
  if (word == "sb") { para.sb = std::clamp(p, 0, kMaxIndent); return; }
  if (word == "sa") { para.sa = std::clamp(p, 0, kMaxIndent); return; }
  // Any \ls makes the paragraph a bullet item.
  if (word == "ls") { para.bullet = true; return; }

  // Special characters.
  if (word == "par" || word == "sect") { paragraphBreak(); return; }
  if (word == "line") { addText(QChar(QChar::LineSeparator)); return; }
  if (word == "tab") { addText(u'\t'); return; }
  if (word == "bullet") { addText(QChar(0x2022)); return; }
  if (word == "emdash") { addText(QChar(0x2014)); return; }
  if (word == "endash") { addText(QChar(0x2013)); return; }
  if (word == "lquote") { addText(QChar(0x2018)); return; }
  if (word == "rquote") { addText(QChar(0x2019)); return; }
  if (word == "ldblquote") { addText(QChar(0x201C)); return; }
  if (word == "rdblquote") { addText(QChar(0x201D)); return; }
  if (word == "emspace") { addText(QChar(0x2003)); return; }
  if (word == "enspace") { addText(QChar(0x2002)); return; }
  if (word == "page") { paragraphBreak(); return; }
  // Tables: a row becomes a paragraph with its cells apart by tabs.
  if (word == "cell" || word == "nestcell") {
    if (cellPending_) addText(u'\t');  // an empty cell
    cellPending_ = true;
    return;
  }
  if (word == "row" || word == "nestrow") {
    // The tab deferred by the row's last cell is dropped before the row's paragraph ends.
    cellPending_ = false;
    paragraphBreak();
    return;
  }
}

}  // namespace

bool looksLikeRtf(const QByteArray& data) {
  qsizetype i = 0;
  // Skips a UTF-8 byte order mark and leading whitespace, then needs "{\rtf" next.
  if (data.startsWith("\xEF\xBB\xBF")) i = 3;
  while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
  return data.mid(i, 5) == "{\\rtf";
}

void readRtf(const QByteArray& rtf, QTextDocument& doc, const RtfReadOptions& options) {
  // Each call reads with a new Reader, so no state carries over from one call to the next.
  Reader reader(rtf, doc, options);
  reader.run();
}

}  // namespace richtext
