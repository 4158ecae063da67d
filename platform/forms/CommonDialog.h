#pragma once
// VB's common dialog control: open, save, colour, font and printer dialogs through the
// interaction seam. A cancelled dialog raises error 32755 "Cancel was selected." when CancelError
// is True and otherwise leaves the properties as they were.
#include <QColor>
#include <QString>
#include <cstdint>

namespace forms {

// Flags of the file dialogs.
enum : int {
  cdlOFNReadOnly = 0x1,
  cdlOFNOverwritePrompt = 0x2,
  cdlOFNHideReadOnly = 0x4,
  cdlOFNNoChangeDir = 0x8,
  cdlOFNAllowMultiselect = 0x200,
  cdlOFNPathMustExist = 0x800,
  cdlOFNFileMustExist = 0x1000,
  cdlOFNCreatePrompt = 0x2000,
  cdlOFNExplorer = 0x80000,
};
// Flags of the font dialog, and printer orientation.
enum : int { cdlCFScreenFonts = 0x1, cdlCFPrinterFonts = 0x2, cdlCFBoth = 0x3, cdlCFEffects = 0x100 };
enum : int { cdlPortrait = 1, cdlLandscape = 2 };

class CommonDialog {
 public:
  // File dialogs.
  QString Filter;
  int FilterIndex = 1;
  QString InitDir;
  QString FileName;
  QString FileTitle;  // set by ShowOpen/ShowSave: the chosen file's name without folder
  QString DefaultExt;
  QString DialogTitle;
  int Flags = 0;
  bool CancelError = false;
  // Colour and font dialogs.
  QColor Color = Qt::black;
  QString FontName;
  double FontSize = 8.25;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  bool FontStrikethru = false;
  // Printer dialog.
  int Copies = 1;
  int FromPage = 0;
  int ToPage = 0;
  int Orientation = cdlPortrait;
  bool PrinterDefault = true;  // the choices also become the Printer object's
  // After ShowPrinter: the device context of the chosen printer (see forms::deviceContext).
  // With PrinterDefault it names the Printer, so text printed to it joins an open Printer document.
  int32_t hDC = 0;

  void ShowOpen();
  void ShowSave();
  void ShowColor();
  void ShowFont();
  void ShowPrinter();

 private:
  void showFile(bool save);
  void cancelled();
};

}  // namespace forms
