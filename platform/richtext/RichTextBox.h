#pragma once
// The rich text box: a QTextEdit with the members the suite's programs use, read and written in
// RTF by our own reader and writer.
//
// Positions and lengths (SelStart, SelLength) count in the box's Text, where every paragraph end
// is a carriage return and line feed (two characters) and a line break inside a paragraph is a
// vertical tab (character 11); a picture counts as one character. Text and SelText give CRLF line
// ends; text set with CRLF, CR or LF line ends gives one paragraph per line.
//
// Sel... formatting members read the selection, or the format at the caret when nothing is
// selected; a property that differs within the selection reads as std::nullopt ("no value",
// Null to a late-bound caller). Setting one to std::nullopt changes nothing. Setting one with
// nothing selected sets the format of what is typed next at the caret.
//
// Failures raise com::Error: 53 "File not found", 75 "Path/File access error", 321 "Invalid file
// format" (LoadFile of a rich text file that is not RTF; the box keeps what it held), 380
// "Invalid property value" (a negative SelStart or SelLength), 5 (SelPrint of a number that names
// no device context), 482 "Printer error".
//
// Signals: Change() whenever the document changes (text or formatting, also by LoadFile, setText,
// setTextRTF and setSelText); SelChange() whenever the selection or the caret moves.
//
// The box handles Ctrl+Z (undo), Ctrl+Y (redo), Ctrl+A, Ctrl+X, Ctrl+C and Ctrl+V itself, under
// every platform plugin and desktop theme. Pasting prefers a picture on the clipboard over text:
// the picture replaces the selection at the caret.
#include <QTextEdit>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/com/Dispatch.h"

namespace richtext {

class RichTextBox : public QTextEdit {
  Q_OBJECT

 public:
  enum FileType : int { rtfRTF = 0, rtfText = 1 };
  enum Alignment : int { rtfLeft = 0, rtfRight = 1, rtfCenter = 2 };

  explicit RichTextBox(QWidget* parent = nullptr);
  ~RichTextBox() override;

  // The whole text (CRLF line ends). Setting it replaces the document with unformatted text in the
  // box's font. (Hides QTextEdit::setText, which guesses HTML.)
  QString Text() const;
  void setText(const QString& text);
  // The whole document as RTF. Setting it reads the string as RTF (characters above 127 stand for
  // themselves); a string that is not RTF is taken as plain text, as the suite's controls do.
  QString TextRTF() const;
  void setTextRTF(const QString& rtf);

  int32_t SelStart() const;
  void setSelStart(int32_t start);  // also empties the selection
  int32_t SelLength() const;
  void setSelLength(int32_t length);
  QString SelText() const;
  void setSelText(const QString& text);  // replaces the selection; the caret ends after the text

  std::optional<QString> SelFontName() const;
  void setSelFontName(const std::optional<QString>& name);
  std::optional<double> SelFontSize() const;  // points
  void setSelFontSize(std::optional<double> points);
  std::optional<bool> SelBold() const;
  void setSelBold(std::optional<bool> on);
  std::optional<bool> SelItalic() const;
  void setSelItalic(std::optional<bool> on);
  std::optional<bool> SelUnderline() const;
  void setSelUnderline(std::optional<bool> on);
  std::optional<bool> SelStrikeThru() const;
  void setSelStrikeThru(std::optional<bool> on);
  // Colour numbers with red in the low byte (&HFF red, &HFF0000 blue).
  std::optional<int32_t> SelColor() const;
  void setSelColor(std::optional<int32_t> color);
  // 0 left, 1 right, 2 centre; applies to every paragraph the selection touches.
  std::optional<int> SelAlignment() const;
  void setSelAlignment(std::optional<int> alignment);

  // Rich text (rtfRTF) or plain text (rtfText; UTF-8, line ends as the file had them).
  void LoadFile(const QString& path, int type = rtfRTF);
  // Writes a temporary file beside `path` and renames it over, so a failure leaves no cut file.
  void SaveFile(const QString& path, int type = rtfRTF);

  // Prints the selection, or the whole text when nothing is selected, on the target `hdc` names
  // (forms::CommonDialog::hDC after ShowPrinter, or forms::Printer::hDC): into the Printer's open
  // document when it has one (its EndDoc ends the job), else as a job of its own.
  void SelPrint(int32_t hdc);

  // The dispatch face for late-bound callers (the spell checker): Text, SelStart, SelLength,
  // SelText and TextRTF by the ids in RichTextDispatch.h. It holds no reference to the box:
  // calls after the box is gone raise error 91.
  com::DispatchPtr dispatch();

 signals:
  void Change();
  void SelChange();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void adoptDocument(QTextDocument* doc);
  // Takes `doc` as the box's document and tells the listeners (Change, then SelChange if it moved).
  void replaceDocument(QTextDocument* doc);
  void documentChanged();
  void selectionMoved();
  template <typename T, typename Get>
  std::optional<T> common(Get get) const;
  int32_t toTextPos(int docPos) const;
  int toDocPos(int32_t textPos) const;
  bool handleOwnShortcut(const QKeyEvent* e, bool perform);

  QString lineEnd_ = QStringLiteral("\r\n");  // the plain-text file's line ends, kept when saved
  bool utf8Bom_ = false;
  int lastSelStart_ = -1, lastSelEnd_ = -1;
  int quiet_ = 0;  // >0 while a load replaces the document
  com::DispatchPtr dispatch_;
};

}  // namespace richtext
