/*
 * Turns a QTextDocument into RTF bytes. Writer first scans every fragment to build the font and
 * color tables, because each run refers to entries by index. It then writes the header and both
 * tables, and each block as a \pard paragraph closed by \par. Character formatting is written only
 * when a run's format differs from the last one written, and that state carries across paragraphs.
 * Pictures become hex-encoded \pict groups, reusing stored original bytes where they exist.
 */
#include "platform/richtext/RtfWriter.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextOption>
#include <vector>

#include "platform/richtext/CodePage.h"
#include "platform/richtext/Pictures.h"
#include "platform/richtext/Units.h"

namespace richtext {
namespace {

// The run properties compared between neighbouring runs. font and color are table indices,
// halfPoints is the size in half points (24 is 12 pt), and color 0 means the automatic color.
struct RunFormat {
  int font = 0;
  int halfPoints = 24;
  bool bold = false, italic = false, underline = false, strike = false;
  int color = 0;
  bool operator==(const RunFormat&) const = default;
};

class Writer {
 public:
  explicit Writer(const QTextDocument& doc) : doc_(doc) {}
  QByteArray run();

 private:
  void collectTables();
  RunFormat runFormat(const QTextCharFormat& f);
  void writeBlock(const QTextBlock& block);
  void writeText(const QString& text);
  void writePicture(const QTextImageFormat& f);
  void writeHex(const QByteArray& data);
  static QByteArray escaped(const QString& text);

  const QTextDocument& doc_;
  QByteArray out_;
  QHash<QString, int> fontIndex_;
  QStringList fontNames_;
  // Maps an rgb value to its 1-based colortbl index, since entry 0 is the empty automatic entry.
  QHash<QRgb, int> colorIndex_;
  std::vector<QColor> colors_;
  // Last format written; haveCurrent_ stays false until the first run, so that run always writes
  // its full formatting.
  RunFormat current_;
  bool haveCurrent_ = false;
};

// Uses the first non-empty family of the format, else the document's default font family.
QString familyOf(const QTextCharFormat& f, const QTextDocument& doc) {
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
  return doc.defaultFont().family();
}

void Writer::collectTables() {
  const auto addFont = [&](const QString& name) {
    if (!fontIndex_.contains(name)) {
      fontIndex_.insert(name, int(fontNames_.size()));
      fontNames_ << name;
    }
  };
  // The default font is added first so it gets index 0, which matches \deff0 in the header.
  addFont(doc_.defaultFont().family());
  for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      addFont(familyOf(f, doc_));
      // Only fragments with an explicit foreground get a color entry; the same rgb seen again
      // reuses its entry.
      if (f.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor c = f.foreground().color();
        if (!colorIndex_.contains(c.rgb())) {
          colors_.push_back(c);
          colorIndex_.insert(c.rgb(), int(colors_.size()));  // entry 0 is "auto"
        }
      }
    }
  }
}

RunFormat Writer::runFormat(const QTextCharFormat& f) {
  RunFormat r;
  // Every family was added by collectTables, so the lookup finds it; an unknown family would give
  // 0.
  r.font = fontIndex_.value(familyOf(f, doc_));
  double points = f.fontPointSize();
  if (points <= 0) points = doc_.defaultFont().pointSizeF() > 0 ? doc_.defaultFont().pointSizeF() : 12;
  // Rounds to the nearest half point: 10.5 pt gives 21, and 11.3 pt gives 22.6 + 0.5, truncated to
  // 23.
  r.halfPoints = int(points * 2 + 0.5);
  r.bold = f.fontWeight() >= QFont::DemiBold;
  r.italic = f.fontItalic();
  r.underline = f.fontUnderline();
  r.strike = f.fontStrikeOut();
  if (f.hasProperty(QTextFormat::ForegroundBrush)) r.color = colorIndex_.value(f.foreground().color().rgb());
  return r;
}

QByteArray Writer::escaped(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += char(c);
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c == QChar::LineSeparator) {
      out += "\\line ";
    } else if (c == QChar::Nbsp) {
      out += "\\~";
    } else if (c >= 0x20 && c < 0x80) {
      out += char(c);
    } else if (c < 0x20) {
      // Control characters have no place in text.
    } else {
      const int b = cp1252Byte(c);
      if (b >= 0) {
        out += "\\'";
        out += QByteArray::number(b, 16).rightJustified(2, '0');
      } else {
        out += "\\u";
        out += QByteArray::number(int(int16_t(c)));
        out += '?';
      }
    }
  }
  return out;
}

void Writer::writeText(const QString& text) { out_ += escaped(text); }

// Starts a new line before every 64 bytes (128 hex digits), including before the first one.
void Writer::writeHex(const QByteArray& data) {
  static const char digits[] = "0123456789abcdef";
  out_.reserve(out_.size() + data.size() * 2 + data.size() / 64 + 2);
  for (qsizetype i = 0; i < data.size(); ++i) {
    if (i % 64 == 0) out_ += "\r\n";
    const uchar b = uchar(data[i]);
    out_ += digits[b >> 4];
    out_ += digits[b & 15];
  }
}

// Nothing is written when there is neither a decodable image nor stored data. A WMF keeps its map
// mode and its own picw/pich. Stored PNG or JPEG bytes are copied as they are. Anything else is
// re-encoded from the image as PNG. The goal size comes from the format's width and height when
// set, else from the image's pixels, and is converted to twips.
void Writer::writePicture(const QTextImageFormat& f) {
  const QString name = f.name();
  const std::optional<StoredPicture> stored = storedPicture(doc_, name);
  const QImage image = pictureImage(doc_, name);
  if (image.isNull() && !stored) return;
  const double w = f.width() > 0 ? f.width() : image.width();
  const double h = f.height() > 0 ? f.height() : image.height();
  out_ += "{\\pict";
  QByteArray data;
  if (stored && stored->kind == "wmf") {
    out_ += "\\wmetafile" + QByteArray::number(stored->mapMode) + "\\picw" + QByteArray::number(stored->picw) +
            "\\pich" + QByteArray::number(stored->pich);
    data = stored->data;
  } else {
    if (stored && (stored->kind == "png" || stored->kind == "jpeg")) {
      out_ += stored->kind == "png" ? "\\pngblip" : "\\jpegblip";
      data = stored->data;
    } else {
      out_ += "\\pngblip";
      QBuffer buffer(&data);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "PNG");
    }
    out_ += "\\picw" + QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height());
  }
  out_ += "\\picwgoal" + QByteArray::number(pixelsToTwips(w)) + "\\pichgoal" + QByteArray::number(pixelsToTwips(h));
  writeHex(data);
  out_ += "}";
}

void Writer::writeBlock(const QTextBlock& block) {
  const QTextBlockFormat bf = block.blockFormat();
  out_ += "\\pard";
  // Center wins over justify, and right is used only when left is not also set.
  const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignHCenter) out_ += "\\qc";
  else if (a & Qt::AlignJustify) out_ += "\\qj";
  else if ((a & Qt::AlignRight) && !(a & Qt::AlignLeft)) out_ += "\\qr";
  else out_ += "\\ql";
  double left = bf.leftMargin();
  double indent = bf.textIndent();
  QTextList* list = block.textList();
  if (list) {
    // A list item: its bullet hangs in the indent.
    left += 360.0 * kLayoutDpi / 1440.0 * std::max(1, list->format().indent());
    indent = -360.0 * kLayoutDpi / 1440.0;
    out_ += "{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\bullet}}";
  }
  if (left != 0) out_ += "\\li" + QByteArray::number(pixelsToTwips(left));
  if (bf.rightMargin() != 0) out_ += "\\ri" + QByteArray::number(pixelsToTwips(bf.rightMargin()));
  if (indent != 0) out_ += "\\fi" + QByteArray::number(pixelsToTwips(indent));
  if (bf.topMargin() != 0) out_ += "\\sb" + QByteArray::number(pixelsToTwips(bf.topMargin()));
  if (bf.bottomMargin() != 0) out_ += "\\sa" + QByteArray::number(pixelsToTwips(bf.bottomMargin()));
  // The space ends the last control word, so the text that follows is not read as part of it.
  out_ += ' ';
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment frag = it.fragment();
    const QTextCharFormat cf = frag.charFormat();
    const RunFormat r = runFormat(cf);
    if (!haveCurrent_ || !(r == current_)) {
      out_ += "\\f" + QByteArray::number(r.font) + "\\fs" + QByteArray::number(r.halfPoints);
      out_ += r.bold ? "\\b" : "\\b0";
      out_ += r.italic ? "\\i" : "\\i0";
      out_ += r.underline ? "\\ul" : "\\ulnone";
      out_ += r.strike ? "\\strike" : "\\strike0";
      out_ += "\\cf" + QByteArray::number(r.color) + ' ';
      current_ = r;
      haveCurrent_ = true;
    }
    if (cf.isImageFormat()) {
      const QTextImageFormat img = cf.toImageFormat();
      // One fragment may hold several pictures of the same format.
      for (QChar c : frag.text())
        if (c == QChar::ObjectReplacementCharacter) writePicture(img);
    } else {
      writeText(frag.text());
    }
  }
}

QByteArray Writer::run() {
  collectTables();
  out_.reserve(qsizetype(doc_.characterCount()) * 2 + 1024);
  const double tab = doc_.defaultTextOption().tabStopDistance();
  // A zero or unset tab distance falls back to 48 pixels for \deftab.
  out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab" + QByteArray::number(pixelsToTwips(tab > 0 ? tab : 48)) + "\r\n";
  out_ += "{\\fonttbl";
  for (int i = 0; i < fontNames_.size(); ++i)
    out_ += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + escaped(fontNames_[i]) + ";}";
  // The leading ';' is the empty automatic entry 0 that color indices are counted from.
  out_ += "}\r\n{\\colortbl;";
  for (const QColor& c : colors_)
    out_ += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
            QByteArray::number(c.blue()) + ';';
  out_ += "}\r\n\\uc1";
  // Every paragraph ends with \par; a reader makes no empty paragraph of the last one.
  for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
    writeBlock(b);
    out_ += "\\par\r\n";
  }
  out_ += "}\r\n";
  return out_;
}

}  // namespace

// A fresh Writer is made per call, because its tables and current run format build up while it
// writes.
QByteArray writeRtf(const QTextDocument& doc) { return Writer(doc).run(); }

}  // namespace richtext
