#pragma once
// Prints a rich text document onto the target an hDC names: into the Printer's open document
// (from its current line on, continuing on new pages) or as a job of its own.
#include <QString>
#include <cstdint>

class QTextDocument;

namespace richtext {

// Raises com::Error 5 for a number that names no device context and 482 ("Printer error") when
// the job cannot be started. `doc` is copied; the caller's layout is untouched.
void printDocument(const QTextDocument& doc, int32_t hdc, const QString& documentName);

}  // namespace richtext
