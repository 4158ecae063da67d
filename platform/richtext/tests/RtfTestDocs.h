#pragma once
// Helpers shared by the RTF tests: what a run of text looks like, read off a document.
#include <QColor>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <ostream>
#include <vector>

namespace richtext::test {

struct TextRun {
  QString text;
  QString font;
  double points = 0;
  bool bold = false, italic = false, underline = false, strike = false;
  QRgb color = 0;  // 0: automatic
  bool operator==(const TextRun&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TextRun& r) {
  return os << '"' << r.text.toStdString() << "\" " << r.font.toStdString() << ' ' << r.points << (r.bold ? " b" : "")
            << (r.italic ? " i" : "") << (r.underline ? " u" : "") << (r.strike ? " s" : "") << " #" << std::hex
            << (r.color & 0xFFFFFF) << std::dec;
}

// The runs of text of a document, neighbours of equal format merged, pictures left out.
inline std::vector<TextRun> runsOf(const QTextDocument& doc) {
  std::vector<TextRun> runs;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (f.isImageFormat()) continue;
      TextRun r;
      r.text = it.fragment().text();
      const QStringList families = f.fontFamilies().toStringList();
      r.font = families.value(0);
      r.points = f.fontPointSize();
      r.bold = f.fontWeight() >= QFont::DemiBold;
      r.italic = f.fontItalic();
      r.underline = f.fontUnderline();
      r.strike = f.fontStrikeOut();
      r.color = f.hasProperty(QTextFormat::ForegroundBrush) ? (f.foreground().color().rgb() & 0xFFFFFF) : 0;
      if (!runs.empty()) {
        TextRun last = runs.back();
        last.text = r.text;
        if (last == r) {
          runs.back().text += r.text;
          continue;
        }
      }
      runs.push_back(r);
    }
  }
  return runs;
}

// Alignment of each paragraph: 'l', 'r', 'c' or 'j'.
inline QString alignmentsOf(const QTextDocument& doc) {
  QString out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    out += (a & Qt::AlignHCenter) ? 'c' : (a & Qt::AlignJustify) ? 'j' : ((a & Qt::AlignRight) && !(a & Qt::AlignLeft)) ? 'r' : 'l';
  }
  return out;
}

// Sizes of the pictures, in order.
inline std::vector<QSize> picturesOf(const QTextDocument& doc) {
  std::vector<QSize> out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (f.isImageFormat())
        out.emplace_back(qRound(f.toImageFormat().width()), qRound(f.toImageFormat().height()));
    }
  return out;
}

}  // namespace richtext::test
