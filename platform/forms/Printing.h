#pragma once
// Print jobs. The default target is the system's default printer (CUPS through Qt); with none, or
// with $TALLOWBY_PRINT_DIR set, each job becomes a PDF "<program>-<n>.pdf" in that folder (else in
// the root's windows/temp/print). Every job is written to the transcript.
#include <QFont>
#include <QPainter>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QPrinter;

namespace forms {

// Where the next job goes: a PDF folder, or "" for the system's default printer.
QString pdfOutputFolder();

// One job: a configured QPrinter for rich content (QTextDocument::print, a QPainter).
class PrintJob {
 public:
  explicit PrintJob(const QString& documentName);
  ~PrintJob();  // finishes the job if the caller did not
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  QPrinter& printer();
  // The PDF file of this job, or "" when it goes to a printer.
  QString pdfPath() const { return pdfPath_; }
  // Records the job (pages: how many were printed, -1 when unknown). Idempotent.
  void finish(int pages = -1);
  // Drops the job: a reserved PDF name is freed and nothing is recorded.
  void abandon();

 private:
  QString documentName_;
  QString pdfPath_;
  std::unique_ptr<QPrinter> printer_;
  bool finished_ = false;
};

// VB's Printer object: text lines at CurrentX/CurrentY (twips), pages, fonts. The document starts
// with the first output and ends with EndDoc.
class Printer {
 public:
  Printer();
  ~Printer();

  QString FontName = QStringLiteral("Arial");
  double FontSize = 10;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  double CurrentX = 0;
  double CurrentY = 0;
  int Copies = 1;
  int Orientation = 1;  // 1 portrait, 2 landscape
  QString DocumentName;

  QString DeviceName();
  double ScaleWidth();   // printable area in twips
  double ScaleHeight();
  double TextWidth(const QString& text);
  double TextHeight(const QString& text = QStringLiteral("X"));
  int Page() const { return page_; }

  // Prints `text` at CurrentX/CurrentY and moves to the start of the next line; a line that does
  // not fit on the page goes to a new one. Line breaks in `text` start new lines.
  void Print(const QString& text = {});
  void NewPage();
  void EndDoc();
  void KillDoc();

  // The PDF file of the last ended document ("" for a real printer).
  QString lastPdf() const { return lastPdf_; }

  // The device context naming this Printer, for calls such as a rich text box's SelPrint. It
  // starts no document: such a call prints into the open document, or makes a job of its own.
  int32_t hDC();
  // The open document's painter and device, for controls that draw into it; null when no
  // document is open. Such a control moves CurrentY and calls NewPage as it fills pages.
  QPainter* documentPainter() { return painter_.get(); }
  QPrinter* documentPrinter();

 private:
  void begin();
  QFont font() const;
  double twipsPerDevicePixel();
  void printLine(const QString& line);

  std::unique_ptr<PrintJob> job_;
  std::unique_ptr<QPainter> painter_;
  int page_ = 0;
  QString lastPdf_;
  int32_t hdc_ = 0;
};

// The process's Printer.
Printer& printer();

// What an hDC number names: the Printer (its open document, else its settings), or the choices of
// a printer dialog whose settings did not go to the Printer.
struct DeviceContext {
  Printer* printer = nullptr;
  int copies = 1;
  int orientation = 1;
};
int32_t registerDeviceContext(const DeviceContext& dc);
// nullopt for a number no one gave out.
std::optional<DeviceContext> deviceContext(int32_t hdc);

}  // namespace forms
