#pragma once
// Our RTF reader: fills a QTextDocument from an RTF byte stream. Damaged input (unbalanced braces,
// absurd parameters, deep nesting, a cut-off file) loads what can be read; it never throws.
#include <QByteArray>
#include <functional>

class QTextDocument;

namespace richtext {

struct RtfReadOptions {
  // Text typed into a string (TextRTF) holds characters above 127 as themselves (UTF-8 here);
  // in a file such bytes belong to the document's code page.
  bool rawTextIsUtf8 = false;
  // Called now and then while a large document is read (every 64 KB of input), so a window can
  // paint meanwhile.
  std::function<void()> progress = {};
};

// True when `data` starts like an RTF document ("{\rtf", blanks before it allowed).
bool looksLikeRtf(const QByteArray& data);

// Replaces the content of `doc` with the document read from `rtf`.
void readRtf(const QByteArray& rtf, QTextDocument& doc, const RtfReadOptions& options = {});

}  // namespace richtext
