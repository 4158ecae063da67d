// Metafiles come from any file the user opens or any document pasted in: no input may crash the
// player or make it allocate without bound.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "platform/metafile/Metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Text needs a GUI application for its fonts.
  static int argc = 1;
  static char name[] = "metafile_fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const auto header = metafile::readHeader(bytes);
  if (header && header->placeable && (header->himetric.width() < 0 || header->himetric.height() < 0)) __builtin_trap();
  // A small fixed size keeps every run fast; the records still play in full.
  const QImage image = metafile::render(bytes, QSize(48, 32));
  if (header.has_value() != !image.isNull()) __builtin_trap();
  return 0;
}
