#pragma once
// The pieces the contacts manager and the calendar build their printed RTF documents from.
#include <QString>

namespace common {

// The document header both print documents start with.
QString PrintHeader();

// `text` with every carriage return replaced by `par`; line feeds and everything else kept.
QString ToRtfLines(const QString& text, const QString& par = QStringLiteral(" \\par "));

// Text as it may stand inside the document: \ { } escaped, characters outside code page 1252
// written as \uN? (the header says \ansicpg1252, so the others stand as themselves).
QString RtfText(const QString& text);

}  // namespace common
