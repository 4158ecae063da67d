#pragma once
// Creating, opening, saving and printing documents, with the open, save and print dialogs of the
// main window's ComDlg. Every operation works on the main window's active document window unless
// it is given one, and shows the busy message while it runs.
#include <QString>
#include <cstdint>

namespace quillmere {

class frmDoc;

namespace modIO {

frmDoc* NewDocument();
// Opens `path` ("" asks; a quoted path loses its quotes) in a new document window, replacing an
// untouched new document. Null when cancelled or when the file could not be read (said in a
// message; no window is left behind).
frmDoc* OpenDocument(QString& path);
// Saves `doc` (null: the active document) to `path` ("" asks). Null when cancelled or when the
// file could not be written (said in a message): the document's caption and marker stay.
frmDoc* SaveDocument(QString& path, frmDoc* doc = nullptr);
// Prints the active document on `dc` (0 asks with the print dialog). False when nothing printed.
bool PrintDocument(int32_t& dc);

// Raise 32755 when cancelled.
QString ShowOpenDialog();
QString ShowSaveDialog();
int32_t ShowPrintDialog();

}  // namespace modIO
}  // namespace quillmere
