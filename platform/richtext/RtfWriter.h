#pragma once
// Our RTF writer: a QTextDocument (or a range of it) as RTF 1.x in code page 1252, with font and
// colour tables, paragraph alignment and indents, character runs, \uN for characters outside
// the code page and pictures as \pngblip / \jpegblip (a metafile as it was read).
#include <QByteArray>

class QTextDocument;

namespace richtext {

QByteArray writeRtf(const QTextDocument& doc);

}  // namespace richtext
