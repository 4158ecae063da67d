// Opening a 6000 x 4000 JPEG and a 20 MB bitmap into a picture window and zooming to 50% (through
// the open command, the zoom box and one paint of the workspace), beside Qt's bare decode of the
// same files in the same run: prints both times and our/their ratio (target: at most 1.3).
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/forms/App.h"
#include "platform/forms/ScriptedInteraction.h"
#include "programs/glimmerby/forms/frmMain.h"
#include "programs/glimmerby/forms/frmPic.h"
#include "platform/testsupport/BenchTiming.h"

namespace {

using testsupport::median;
using testsupport::secondsOf;

// A photograph-like picture: smooth gradients with noise, so the JPEG is not trivially small.
QImage makePicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QRandomGenerator rng(7);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int n = int(rng.bounded(24));
      line[x] = qRgb((x * 255 / width + n) & 0xFF, (y * 255 / height + n) & 0xFF, ((x + y) / 40 + n) & 0xFF);
    }
  }
  return image;
}

struct Result {
  double ours;
  double qt;
};

Result measure(glimmerby::frmMain& main, const QString& path, int runs) {
  std::vector<double> ours, qt;
  for (int i = 0; i < runs; ++i) {
    qt.push_back(secondsOf([&] {
      const QImage image(path);
      if (image.isNull()) std::fprintf(stderr, "Qt cannot read %s\n", qPrintable(path));
    }));
    ours.push_back(secondsOf([&] {
      glimmerby::frmPic* pic = main.OpenFile(path);
      if (!pic) return;
      pic->Text1->setText(QStringLiteral("50"));
      pic->Text1_KeyPress(13);
      // What the person sees: the workspace painted with the zoomed picture.
      const QPixmap shown = main.mdiArea->viewport()->grab();
      if (shown.isNull()) std::fprintf(stderr, "nothing painted\n");
    }));
    for (glimmerby::frmPic* pic : main.PicWindows()) {
      QMdiSubWindow* frame = pic->Frame();
      frame->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return {median(ours), median(qt)};
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir root;
  qputenv("TALLOWBY_ROOT", root.path().toUtf8());
  QApplication app(argc, argv);
  forms::App::registerInfo({QStringLiteral("Glimmerby"), QStringLiteral("Glimmerby"), QStringLiteral("Picture Viewer"), 3, 1, 0});
  forms::ScriptedInteraction script;  // any message is recorded, never waited for

  const QString jpeg = root.filePath(QStringLiteral("photo.jpg"));
  const QString bmp = root.filePath(QStringLiteral("scan.bmp"));
  makePicture(6000, 4000).save(jpeg, "JPEG", 90);
  makePicture(2592, 2592).convertToFormat(QImage::Format_RGB888).save(bmp, "BMP");  // 3 bytes a pixel: 20 MB

  glimmerby::frmMain main;
  main.show();
  const Result j = measure(main, jpeg, 5);
  const Result b = measure(main, bmp, 5);
  if (!script.asked().empty()) {
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(script.asked().front().text));
    return 1;
  }
  const double ours = j.ours + b.ours, qt = j.qt + b.qt;
  std::printf("6000x4000 JPEG: open+zoom 50%% %.3f s, Qt decode %.3f s, ratio %.2f\n", j.ours, j.qt, j.ours / j.qt);
  std::printf("20 MB BMP:      open+zoom 50%% %.3f s, Qt decode %.3f s, ratio %.2f\n", b.ours, b.qt, b.ours / b.qt);
  std::printf("both: ours %.3f s, Qt %.3f s, ratio %.2f (target <= 1.3)\n", ours, qt, ours / qt);
  main.UnloadNow();
  return j.ours / j.qt <= 1.3 && b.ours / b.qt <= 1.3 ? 0 : 1;
}
