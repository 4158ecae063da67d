/*
 * Builds the RTF header, paragraph breaks and escaped text that print documents are made of, and
 * prints a finished document. Text is escaped character by character against code page 1252.
 */
#include "programs/common/PrintDocument.h"

#include "platform/forms/CommonDialog.h"
#include "platform/richtext/CodePage.h"
#include "platform/richtext/RichTextBox.h"

namespace common {

QString PrintHeader() {
  return QStringLiteral(
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}{\\colortbl\\red0"
      "\\green0\\blue0;}");
}

QString ToRtfLines(const QString& text, const QString& par) {
  QString out = text;
  out.replace(QChar(u'\r'), par);
  return out;
}

QString RtfText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
      out += u'\\';
      out += c;
    } else if (u < 128 || richtext::cp1252Byte(u) >= 0) {
      out += c;
    } else {
      out += QStringLiteral("\\u%1?").arg(int(int16_t(u)));
    }
  }
  return out;
}

void PrintRtf(richtext::RichTextBox& box, forms::CommonDialog& dialog, const QString& rtf) {
  box.setTextRTF(rtf);
  // CancelError makes cancelling the printer dialog raise an error instead of returning quietly,
  // so printing is skipped.
  dialog.CancelError = true;
  dialog.ShowPrinter();
  // Nothing selected: the whole document prints.
  box.setSelLength(0);
  box.SelPrint(dialog.hDC);
}

}  // namespace common
