/*
 * Text and formatting commands applied to one document window's rich text box, found through the
 * program-wide main window. Longer steps run between the busy message and its unload, and com
 * errors end the step quietly. The clipboard and edit commands work by sending keystrokes rather
 * than by calling the box. Colours travel as numbers with red in the low byte and are converted to
 * and from QColor for the common dialog.
 */
#include "programs/quillmere/modActions.h"

#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/com/Picture.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/SendKeys.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/spell/SpellClient.h"
#include "programs/quillmere/forms/frmDoc.h"
#include "programs/quillmere/forms/frmMain.h"
#include "programs/quillmere/forms/frmWait.h"
#include "programs/quillmere/modGeneral.h"

namespace quillmere::modActions {

namespace {

frmMain& Main() { return *modGeneral::MainWindow(); }

void Busy(const QString& text) { frmWait::SetMessage(text, &Main()); }

// Colour numbers keep red in the low byte.
int32_t colourNumber(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
// Example: QColor(1, 2, 3) gives 1 | 2<<8 | 3<<16 = 0x030201, and colourOf(0x030201) gives back
// red 1, green 2 and blue 3.
QColor colourOf(int32_t n) { return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF); }

// Runs `step` with the busy message; a failure or a cancelled dialog ends the action.
template <typename Step>
void busyAction(const QString& message, Step step) {
  Busy(message);
  try {
    step();
  } catch (const com::Error&) {
  }
  // Reached whether the step finished or threw a com error, so after either the busy message is
  // gone.
  frmWait::Unload();
}

void toggle(frmDoc& doc, std::optional<bool> (richtext::RichTextBox::*get)() const,
            void (richtext::RichTextBox::*set)(std::optional<bool>)) {
  // A mixed selection reads as no value and stays as it is.
  const std::optional<bool> now = (doc.RTB->*get)();
  // Example: an all-bold selection reads true and is set to false.
  if (now) (doc.RTB->*set)(!*now);
}

}  // namespace

int32_t ColourOf(const QString& key) {
  if (key == QLatin1String("ctRed")) return 0xFF;
  if (key == QLatin1String("ctGreen")) return 0xFF00;
  if (key == QLatin1String("ctBlue")) return 0xFF0000;
  // Yellow is red plus green: 0xFF | 0xFF00.
  if (key == QLatin1String("ctYellow")) return 0xFFFF;
  return 0;
}

void ChangeFont(frmDoc& doc) {
  busyAction(QStringLiteral("Changing Font..."), [&doc] {
    forms::CommonDialog& dlg = Main().ComDlg;
    richtext::RichTextBox& rtb = *doc.RTB;
    dlg.Flags = 0x40002;
    // A value the selection does not share leaves the dialog's own.
    if (auto v = rtb.SelFontName()) dlg.FontName = *v;
    if (auto v = rtb.SelFontSize()) dlg.FontSize = *v;
    if (auto v = rtb.SelBold()) dlg.FontBold = *v;
    if (auto v = rtb.SelItalic()) dlg.FontItalic = *v;
    if (auto v = rtb.SelUnderline()) dlg.FontUnderline = *v;
    if (auto v = rtb.SelStrikeThru()) dlg.FontStrikethru = *v;
    if (auto v = rtb.SelColor()) dlg.Color = colourOf(*v);
    // A com error from the dialog skips every setter below and leaves the selection unchanged.
    dlg.ShowFont();
    // All seven values are written back, so a value that was mixed becomes the dialog's value
    // across the whole selection.
    rtb.setSelFontName(dlg.FontName);
    rtb.setSelFontSize(dlg.FontSize);
    rtb.setSelBold(dlg.FontBold);
    rtb.setSelItalic(dlg.FontItalic);
    rtb.setSelUnderline(dlg.FontUnderline);
    rtb.setSelStrikeThru(dlg.FontStrikethru);
    rtb.setSelColor(colourNumber(dlg.Color));
  });
}

void ChangeFontSize(frmDoc& doc, int16_t size) { doc.RTB->setSelFontSize(size); }

void ChangeColour(frmDoc& doc, const QString& key) {
  Busy(QStringLiteral("Changing Colour..."));
  int32_t colour = ColourOf(key);
  if (key == QLatin1String("ctOther")) {
    forms::CommonDialog& dlg = Main().ComDlg;
    try {
      dlg.ShowColor();
    } catch (const com::Error&) {
    }
    // Read after ShowColor whether or not it threw; the dialog's Color field is what gets applied.
    colour = colourNumber(dlg.Color);
  }
  doc.RTB->setSelColor(colour);
  frmWait::Unload();
}

void CutText() { forms::SendKeys(QStringLiteral("^x")); }
void CopyText() { forms::SendKeys(QStringLiteral("^c")); }
void PasteText() { forms::SendKeys(QStringLiteral("^v")); }
void SelectAllText() { forms::SendKeys(QStringLiteral("^a")); }
void UndoEdit() { forms::SendKeys(QStringLiteral("^z")); }
void RedoEdit() { forms::SendKeys(QStringLiteral("^y")); }

void InsertPicture(frmDoc& doc) {
  bool pasted = false;
  busyAction(QStringLiteral("Inserting Picture..."), [&doc, &pasted] {
    forms::CommonDialog& dlg = Main().ComDlg_pic;
    // If ShowOpen throws, the clipboard is never cleared.
    dlg.ShowOpen();
    const std::shared_ptr<com::Picture> picture = com::Picture::load(dlg.FileName);
    // The clipboard is cleared and then given the picture, so the ctrl+V paste below inserts it;
    // the clipboard's earlier content is lost.
    forms::Clipboard::Clear();
    forms::Clipboard::SetData(picture);
    forms::Clipboard::SetText(QString());
    // At the caret, replacing nothing.
    doc.RTB->setSelLength(0);
    forms::SendKeys(QStringLiteral("^v"));
    // Set only when every step above ran without a com error.
    pasted = true;
  });
  // The paste keys are delivered once the busy message has gone: to the document.
  if (pasted) doc.RTB->setFocus();
}

void ToggleBold(frmDoc& doc) { toggle(doc, &richtext::RichTextBox::SelBold, &richtext::RichTextBox::setSelBold); }
void ToggleItalic(frmDoc& doc) { toggle(doc, &richtext::RichTextBox::SelItalic, &richtext::RichTextBox::setSelItalic); }
void ToggleUnderline(frmDoc& doc) {
  toggle(doc, &richtext::RichTextBox::SelUnderline, &richtext::RichTextBox::setSelUnderline);
}
void ToggleStrikeThrough(frmDoc& doc) {
  toggle(doc, &richtext::RichTextBox::SelStrikeThru, &richtext::RichTextBox::setSelStrikeThru);
}

void AlignSelectionLeft(frmDoc& doc) { doc.RTB->setSelAlignment(richtext::RichTextBox::rtfLeft); }
void AlignSelectionCenter(frmDoc& doc) { doc.RTB->setSelAlignment(richtext::RichTextBox::rtfCenter); }
void AlignSelectionRight(frmDoc& doc) { doc.RTB->setSelAlignment(richtext::RichTextBox::rtfRight); }

void CheckSpelling(frmDoc& doc) {
  frmMain& main = Main();
  // A dictionary not yet loaded is loaded now with the busy message; if that fails, the check does
  // not start.
  if (!modGeneral::DictionaryLoaded() && !modGeneral::LoadDictionary(false, true)) return;
  if (!main.VBSpell1) return;
  try {
    // The spell checker is pointed at this document's rich text box before the check runs.
    main.VBSpell1->object().set(spell::kRichTextBox, com::DispatchPtr(doc.RTB->dispatch()));
    main.VBSpell1->call(spell::kCheckSpelling, {true});
  } catch (const com::Error& e) {
    qWarning("spell check: %s", qPrintable(e.description));
  }
  // This is in its own try, so the box is detached even after the check failed.
  try {
    main.VBSpell1->object().set(spell::kRichTextBox, com::Variant());
  } catch (const com::Error&) {
  }
}

}  // namespace quillmere::modActions
