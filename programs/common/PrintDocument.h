#pragma once
// The pieces the contacts manager and the calendar build their printed RTF documents from.
#include <QString>

namespace forms {
class CommonDialog;
}
namespace richtext {
class RichTextBox;
}

namespace common {

// The document header both print documents start with.
QString PrintHeader();

// `text` with every carriage return replaced by `par`; line feeds and everything else kept.
QString ToRtfLines(const QString& text, const QString& par = QStringLiteral(" \\par "));

// Text as it may stand inside the document: \ { } escaped, characters outside code page 1252
// written as \uN? (the header says \ansicpg1252, so the others stand as themselves).
QString RtfText(const QString& text);

// Puts `rtf` in the (hidden) box, shows the printer dialog and prints the whole document on the
// printer picked. Raises com::Error: 32755 when the dialog is cancelled, the printing's own otherwise.
void PrintRtf(richtext::RichTextBox& box, forms::CommonDialog& dialog, const QString& rtf);

}  // namespace common
