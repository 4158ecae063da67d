/*
 * Prints one picture as a single page of one print job. The picture's own size is turned into
 * printer dots, falling back to its pixel size when that gives nothing. It is shrunk to the
 * printable area, keeping its shape, and placed at the top left. A metafile is played from its
 * records, and any other picture is drawn as a smoothed image.
 */
#include "programs/glimmerby/modPrint.h"

#include <QPainter>
#include <QPrinter>

#include "platform/com/Picture.h"
#include "platform/forms/Printing.h"
#include "platform/metafile/Metafile.h"

namespace glimmerby {

bool PrintPicture(const com::Picture& picture, const QString& documentName, int copies, QString* why) {
  forms::PrintJob job(documentName);
  QPrinter& printer = job.printer();
  // A copy count below 1 is raised to 1.
  printer.setCopyCount(std::max(1, copies));
  QPainter painter;
  if (!painter.begin(&printer)) {
    // When the painter cannot start, the job is abandoned and the reason is returned.
    job.abandon();
    if (why) *why = QStringLiteral("The printer could not be started.");
    return false;
  }
  // The printable area, moved to start at 0,0 in device pixels.
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution()).translated(
      -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
  // The picture's own size: hundredths of a millimetre in printer dots.
  const double dotsPerHimetric = printer.resolution() / 2540.0;
  // At 600 dots per inch, a width of 5080 hundredths of a millimetre gives 5080 × 600 / 2540 =
  // 1200 dots.
  QSizeF size(picture.himetricWidth() * dotsPerHimetric, picture.himetricHeight() * dotsPerHimetric);
  if (size.isEmpty()) size = picture.image().size();
  // The picture is only ever scaled down, never up.
  if (size.width() > page.width() || size.height() > page.height()) size.scale(page.size(), Qt::KeepAspectRatio);
  const QRectF target(page.topLeft(), size);
  if (picture.format() == com::Picture::Format::Metafile) {
    metafile::play(picture.data(), painter, target);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture.image());
  }
  painter.end();
  job.finish(1);
  return true;
}

}  // namespace glimmerby
