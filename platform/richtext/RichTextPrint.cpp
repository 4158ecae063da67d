#include "platform/richtext/RichTextPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <vector>

#include "platform/com/Error.h"
#include "platform/forms/App.h"
#include "platform/forms/Printing.h"
#include "platform/richtext/Units.h"

namespace richtext {
namespace {

// A slice of the laid-out document: [top, bottom) in layout pixels, drawn at `y` on its page.
struct Slice {
  double top, bottom, y;
};

// Cuts the document into page slices at line boundaries; the first slice starts `firstY` down.
std::vector<Slice> paginate(const QTextDocument& doc, double pageHeight, double firstY) {
  std::vector<Slice> slices;
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  double top = 0, y = firstY;
  double lastBottom = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QRectF box = layout->blockBoundingRect(b);
    const QTextLayout* tl = b.layout();
    const int lines = tl ? tl->lineCount() : 0;
    for (int i = 0; i < std::max(lines, 1); ++i) {
      double lineTop = box.top(), lineBottom = box.bottom();
      if (lines > 0) {
        const QTextLine line = tl->lineAt(i);
        lineTop = box.top() + line.y();
        lineBottom = lineTop + line.height();
        if (i == 0) lineTop = std::min(lineTop, box.top());
        if (i == lines - 1) lineBottom = std::max(lineBottom, box.bottom());
      }
      if (lineBottom - top + y > pageHeight && lineTop > top) {
        slices.push_back({top, lineTop, y});
        top = lineTop;
        y = 0;
      }
      lastBottom = std::max(lastBottom, lineBottom);
    }
  }
  slices.push_back({top, std::max(lastBottom, top), y});
  return slices;
}

void drawSlice(QPainter& painter, const QTextDocument& doc, const Slice& s, double scale) {
  painter.save();
  painter.scale(scale, scale);
  painter.translate(0, s.y - s.top);
  const QRectF clip(0, s.top, doc.textWidth(), s.bottom - s.top);
  painter.setClipRect(clip);
  QAbstractTextDocumentLayout::PaintContext context;
  // Lines that merely touch the slice belong to the page before or after: a PDF keeps clipped
  // text, so they must not be drawn at all.
  context.clip = clip.adjusted(0, 0.5, 0, -0.5);
  context.palette.setColor(QPalette::Text, Qt::black);
  doc.documentLayout()->draw(&painter, context);
  painter.restore();
}

// A copy of the document laid out at 96 dpi for a page `width` device pixels wide.
std::unique_ptr<QTextDocument> pageCopy(const QTextDocument& doc, double widthPx) {
  std::unique_ptr<QTextDocument> copy(doc.clone());
  static QImage device = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(int(kLayoutDpi / 0.0254 + 0.5));
    i.setDotsPerMeterY(int(kLayoutDpi / 0.0254 + 0.5));
    return i;
  }();
  copy->documentLayout()->setPaintDevice(&device);
  copy->setDocumentMargin(0);
  copy->setTextWidth(widthPx);
  return copy;
}

// Lays `doc` out across the printer's page and draws it, the first slice `firstY` layout pixels
// down the current page, each further one after `newPage()`. Returns the slices drawn.
std::vector<Slice> drawPages(const QTextDocument& doc, QPrinter& printer, QPainter& painter, double firstY,
                             const std::function<void()>& newPage) {
  const double scale = printer.resolution() / kLayoutDpi;
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  auto copy = pageCopy(doc, page.width() / scale);
  const std::vector<Slice> slices = paginate(*copy, page.height() / scale, firstY);
  for (size_t i = 0; i < slices.size(); ++i) {
    if (i > 0) newPage();
    drawSlice(painter, *copy, slices[i], scale);
  }
  return slices;
}

}  // namespace

void printDocument(const QTextDocument& doc, int32_t hdc, const QString& documentName) {
  const std::optional<forms::DeviceContext> dc = forms::deviceContext(hdc);
  if (!dc) com::raise(com::err::kInvalidProcedureCall, QStringLiteral("RichTextBox"));
  forms::Printer* target = dc->printer;

  if (target && target->documentPainter()) {
    // Into the Printer's open document, from its current line on.
    QPrinter& printer = *target->documentPrinter();
    // CurrentY counts twips; the layout counts pixels of kLayoutDpi.
    const double twipsPerLayoutPixel = 1440.0 / kLayoutDpi;
    const std::vector<Slice> slices = drawPages(doc, printer, *target->documentPainter(),
                                                target->CurrentY / twipsPerLayoutPixel, [target] { target->NewPage(); });
    target->CurrentX = 0;
    target->CurrentY = (slices.back().y + slices.back().bottom - slices.back().top) * twipsPerLayoutPixel;
    return;
  }

  forms::PrintJob job(documentName.isEmpty() ? forms::App::Title() : documentName);
  QPrinter& printer = job.printer();
  printer.setCopyCount(target ? target->Copies : dc->copies);
  const int orientation = target ? target->Orientation : dc->orientation;
  printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&printer)) {
    job.abandon();
    throw com::Error(482, QStringLiteral("RichTextBox"), QStringLiteral("Printer error"));
  }
  const std::vector<Slice> slices = drawPages(doc, printer, painter, 0, [&printer] { printer.newPage(); });
  painter.end();
  job.finish(int(slices.size()));
}

}  // namespace richtext
