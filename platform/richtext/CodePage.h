#pragma once
// Windows code pages as RTF names them: \ansicpg and the code page behind a font's \fcharset.
#include <QByteArray>
#include <QString>

namespace richtext {

// The code page a font's \fcharset stands for; 0 when the charset says "use the document's".
int codePageOfCharset(int charset);

// Decodes bytes of code page `cp` (1252 by table, others through iconv; a page iconv does not
// know falls back to 1252).
QString decodeCodePage(int cp, const QByteArray& bytes);

// The byte of `c` in code page 1252, or -1 when 1252 has no such character.
int cp1252Byte(char16_t c);

}  // namespace richtext
