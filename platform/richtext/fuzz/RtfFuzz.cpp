// RTF comes from any file a user opens: the reader must load what it can of any bytes, and what
// it read must write and read back to the same text.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);  // fonts and images need one
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  QTextDocument doc;
  richtext::readRtf(input, doc, {.rawTextIsUtf8 = size > 0 && data[0] == '{' && size % 2 == 0});
  const QByteArray written = richtext::writeRtf(doc);
  QTextDocument again;
  richtext::readRtf(written, again);
  // Control characters are dropped on writing; everything else must survive.
  QString before = doc.toRawText(), after = again.toRawText();
  before.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
  after.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
  if (before != after) __builtin_trap();
  return 0;
}
