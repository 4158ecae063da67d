#pragma once
// The actions that change the text or the formatting of one document window, shared by its
// toolbar and the main window's Edit, Insert and Format menus.
#include <QString>
#include <cstdint>

namespace quillmere {

class frmDoc;

namespace modActions {

// The colour a key of the colour drop-down stands for (red in the low byte); "ctOther" and any
// key not in the table give black here (ChangeColour asks for "ctOther").
int32_t ColourOf(const QString& key);

void ChangeFont(frmDoc& doc);
void ChangeFontSize(frmDoc& doc, int16_t size);
void ChangeColour(frmDoc& doc, const QString& key);
// The keystrokes go to the window that has the focus.
void CutText();
void CopyText();
void PasteText();
void SelectAllText();
void UndoEdit();
void RedoEdit();
void InsertPicture(frmDoc& doc);
void ToggleBold(frmDoc& doc);
void ToggleItalic(frmDoc& doc);
void ToggleUnderline(frmDoc& doc);
void ToggleStrikeThrough(frmDoc& doc);
void AlignSelectionLeft(frmDoc& doc);
void AlignSelectionCenter(frmDoc& doc);
void AlignSelectionRight(frmDoc& doc);
void CheckSpelling(frmDoc& doc);

}  // namespace modActions
}  // namespace quillmere
