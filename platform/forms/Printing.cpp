/*
 * Sends VB-style printing either to the system's default printer or to numbered PDF files, and
 * records each finished job in the transcript. A PrintJob owns one QPrinter, set up at
 * construction from pdfOutputFolder; only the first of finish (records the job) and abandon (drops
 * it and deletes a reserved PDF) has any effect. Printer opens a job and a QPainter lazily in
 * begin on its first measurement or output, keeps CurrentX/CurrentY in twips and converts them
 * through the device's resolution. EndDoc and KillDoc close the document. Device context numbers
 * index a process-wide table under a mutex.
 */
#include "platform/forms/Printing.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>
#include <map>
#include <mutex>

#include "platform/base/RootFolder.h"
#include "platform/forms/App.h"
#include "platform/shell/Automation.h"

namespace forms {
namespace {

// Reserves "<program>-<n>.pdf" with the lowest free n by creating it exclusively.
QString reservePdf(const QString& folder) {
  QDir().mkpath(folder);
  const QString program = App::EXEName().isEmpty() ? QStringLiteral("print") : App::EXEName();
  for (int n = 1; n < 100000; ++n) {
    const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.pdf").arg(program).arg(n));
    QFile f(path);
    // NewOnly makes the open fail when the file already exists, so two jobs never get the same
    // name; the empty file holds the name until the printer writes it or abandon removes it.
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
    if (!QFile::exists(path)) break;  // the folder cannot be written
  }
  // Empty when no name could be reserved.
  return {};
}

// Guards the context table for registerDeviceContext, deviceContext and Printer's destructor.
std::mutex contextsMutex;
// Never destroyed: the process's Printer, a static too, may outlive it.
std::map<int32_t, DeviceContext>& contexts() {
  static auto* m = new std::map<int32_t, DeviceContext>;
  return *m;
}

}  // namespace

int32_t registerDeviceContext(const DeviceContext& dc) {
  std::lock_guard lock(contextsMutex);
  // Numbers like a system's handles: never 0, never reused within the process.
  static int32_t next = 0x2A010;
  // Incremented before use, so the first number handed out is the start value plus 4, the next
  // plus 8, and so on.
  next += 4;
  contexts()[next] = dc;
  return next;
}

std::optional<DeviceContext> deviceContext(int32_t hdc) {
  std::lock_guard lock(contextsMutex);
  const auto it = contexts().find(hdc);
  if (it == contexts().end()) return std::nullopt;
  // Returned by value, so the caller holds no reference into the map once the lock is released.
  return it->second;
}

QString pdfOutputFolder() {
  // The variable takes precedence even when a default printer exists.
  const QString dir = qEnvironmentVariable("TALLOWBY_PRINT_DIR");
  if (!dir.isEmpty()) return QDir::cleanPath(dir);
  if (!QPrinterInfo::defaultPrinter().isNull()) return {};
  return base::tempFolder() + QStringLiteral("/print");
}

// HighResolution makes resolution() report the device's full resolution, which the Printer's twips
// arithmetic divides by.
PrintJob::PrintJob(const QString& documentName)
    : documentName_(documentName), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  printer_->setDocName(documentName);
  const QString folder = pdfOutputFolder();
  if (!folder.isEmpty()) {
    pdfPath_ = reservePdf(folder);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(pdfPath_);
  }
}

PrintJob::~PrintJob() { finish(); }

QPrinter& PrintJob::printer() { return *printer_; }

void PrintJob::finish(int pages) {
  if (finished_) return;
  finished_ = true;
  // The transcript names the PDF path, or else the printer.
  const QString target = pdfPath_.isEmpty() ? printer_->printerName() : pdfPath_;
  shell::writeTranscript(QStringLiteral("print"),
                         {documentName_, target, pages < 0 ? QString() : QString::number(pages)});
}

void PrintJob::abandon() {
  if (finished_) return;
  finished_ = true;
  // A job sent to a printer has no file to remove.
  if (!pdfPath_.isEmpty()) QFile::remove(pdfPath_);
}

Printer::Printer() = default;

Printer::~Printer() {
  // A document left open at exit is dropped, as when the runtime ends without EndDoc.
  if (painter_) painter_->end();
  if (job_) job_->abandon();
  // Unregisters the number so that it no longer resolves to a destroyed Printer.
  if (hdc_) {
    std::lock_guard lock(contextsMutex);
    contexts().erase(hdc_);
  }
}

int32_t Printer::hDC() {
  // The stored copies and orientation are those current at this first call; the printer pointer
  // gives access to later values.
  if (!hdc_) hdc_ = registerDeviceContext({this, Copies, Orientation});
  return hdc_;
}

QPrinter* Printer::documentPrinter() { return painter_ && job_ ? &job_->printer() : nullptr; }

Printer& printer() {
  static Printer p;
  return p;
}

QString Printer::DeviceName() {
  const QString folder = pdfOutputFolder();
  return folder.isEmpty() ? QPrinterInfo::defaultPrinter().printerName() : QStringLiteral("PDF");
}

void Printer::begin() {
  // Returns at once while a document is open, so every measuring or output method can call it.
  if (painter_) return;
  job_ = std::make_unique<PrintJob>(DocumentName.isEmpty() ? App::Title() : DocumentName);
  QPrinter& p = job_->printer();
  p.setCopyCount(Copies);
  p.setPageOrientation(Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  painter_ = std::make_unique<QPainter>();
  // When painting cannot start, everything is torn down and the reserved PDF removed; with
  // painter_ and job_ null, callers return 0 or do nothing.
  if (!painter_->begin(&p)) {
    painter_.reset();
    job_->abandon();
    job_.reset();
    return;
  }
  page_ = 1;
  CurrentX = 0;
  CurrentY = 0;
}

QFont Printer::font() const {
  QFont f(FontName);
  // A FontSize of zero or below gives 10 points.
  f.setPointSizeF(FontSize > 0 ? FontSize : 10);
  f.setBold(FontBold);
  f.setItalic(FontItalic);
  f.setUnderline(FontUnderline);
  return f;
}

double Printer::twipsPerDevicePixel() {
  begin();
  // At a resolution of 1200 dpi this gives 1440 / 1200 = 1.2 twips per device pixel.
  return job_ ? 1440.0 / job_->printer().resolution() : 1.0;
}

double Printer::ScaleWidth() {
  begin();
  if (!job_) return 0;
  // The printable area inside the margins in device pixels, times twips per pixel: 8000 px at 1200
  // dpi is 9600 twips. Measuring opens the document.
  return job_->printer().pageLayout().paintRectPixels(job_->printer().resolution()).width() * twipsPerDevicePixel();
}

double Printer::ScaleHeight() {
  begin();
  if (!job_) return 0;
  return job_->printer().pageLayout().paintRectPixels(job_->printer().resolution()).height() * twipsPerDevicePixel();
}

double Printer::TextWidth(const QString& text) {
  begin();
  if (!job_) return 0;
  return QFontMetricsF(font(), &job_->printer()).horizontalAdvance(text) * twipsPerDevicePixel();
}

double Printer::TextHeight(const QString& text) {
  begin();
  if (!job_) return 0;
  // "a\nb" counts as two lines of lineSpacing each.
  const int lines = int(text.count(u'\n')) + 1;
  return QFontMetricsF(font(), &job_->printer()).lineSpacing() * lines * twipsPerDevicePixel();
}

void Printer::printLine(const QString& line) {
  const double height = TextHeight();
  // A line at the top of a page is drawn even when it is taller than the page, so it cannot
  // trigger endless new pages.
  if (CurrentY > 0 && CurrentY + height > ScaleHeight()) NewPage();
  if (!painter_) return;
  const double scale = twipsPerDevicePixel();
  painter_->setFont(font());
  const QFontMetricsF metrics(font(), &job_->printer());
  // drawText takes a baseline, while CurrentY is the top of the line, so the ascent is added after
  // twips are divided back into device pixels.
  painter_->drawText(QPointF(CurrentX / scale, CurrentY / scale + metrics.ascent()), line);
  CurrentX = 0;
  CurrentY += height;
}

void Printer::Print(const QString& text) {
  begin();
  QString normalised = text;
  // CRLF is replaced first so it becomes one break, then lone CRs: "a\r\nb\rc" prints three lines.
  // Empty text prints one empty line, which only moves CurrentY down.
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  for (const QString& line : normalised.split(u'\n')) printLine(line);
}

void Printer::NewPage() {
  begin();
  if (!painter_) return;
  job_->printer().newPage();
  ++page_;
  CurrentX = 0;
  CurrentY = 0;
}

void Printer::EndDoc() {
  if (!painter_) return;
  painter_->end();
  painter_.reset();
  // Read before the job is destroyed.
  lastPdf_ = job_->pdfPath();
  job_->finish(page_);
  job_.reset();
  page_ = 0;
  CurrentX = 0;
  CurrentY = 0;
}

void Printer::KillDoc() {
  // Nothing is recorded, and lastPdf_ keeps the previous document's file.
  if (painter_) painter_->end();
  painter_.reset();
  if (job_) job_->abandon();
  job_.reset();
  page_ = 0;
}

}  // namespace forms
