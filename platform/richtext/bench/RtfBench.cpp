// Opening and saving a generated 10 MB RTF document through the rich text box, beside Qt's own
// HTML import and export of the same content in a QTextEdit: prints both times and our/their
// ratio (target: at most 1.0 for each).
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextEdit>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/richtext/RichTextBox.h"
#include "platform/testsupport/BenchTiming.h"

namespace {

// Many paragraphs of mixed formatting: fonts, sizes, styles, colours, alignments, non-ASCII text.
QByteArray generateRtf(qsizetype size) {
  QRandomGenerator rng(7);
  static const char* words[] = {"rich ", "text ", "box ", "paragraph ", "caf\\'e9 ", "the ", "of ", "\\u1046? ",
                                "format ", "{\\b bold} ", "{\\i italic} ", "{\\ul under} ", "{\\cf1 red} ",
                                "{\\f1 mono} ", "{\\fs32 large} ", "\\tab "};
  static const char* aligns[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
  QByteArray rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}{\\f1\\fmodern Liberation Mono;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n";
  rtf.reserve(size + 4096);
  while (rtf.size() < size) {
    rtf += "\\pard";
    rtf += aligns[rng.bounded(4)];
    rtf += "\\f0\\fs24 ";
    const int n = 20 + int(rng.bounded(60));
    for (int i = 0; i < n; ++i) rtf += words[rng.bounded(16)];
    rtf += "\\par\r\n";
  }
  rtf += "}";
  return rtf;
}

void write(const QString& path, const QByteArray& data) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(data);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString rtfPath = dir.filePath("doc.rtf"), htmlPath = dir.filePath("doc.html");
  write(rtfPath, generateRtf(10 << 20));
  {
    // The same content as HTML, as Qt writes it.
    richtext::RichTextBox box;
    box.LoadFile(rtfPath);
    write(htmlPath, box.document()->toHtml().toUtf8());
  }
  std::printf("document: %.1f MB RTF, %.1f MB HTML\n", QFileInfo(rtfPath).size() / 1048576.0,
              QFileInfo(htmlPath).size() / 1048576.0);

  richtext::RichTextBox ours;
  QTextEdit theirs;
  const int runs = 3;
  const double oursOpen = testsupport::bestOf(runs, [&] { ours.LoadFile(rtfPath, richtext::RichTextBox::rtfRTF); });
  const double theirsOpen = testsupport::bestOf(runs, [&] {
    QFile f(htmlPath);
    f.open(QIODevice::ReadOnly);
    theirs.setHtml(QString::fromUtf8(f.readAll()));
  });
  const double oursSave =
      testsupport::bestOf(runs, [&] { ours.SaveFile(dir.filePath("saved.rtf"), richtext::RichTextBox::rtfRTF); });
  const double theirsSave = testsupport::bestOf(
      runs, [&] { write(dir.filePath("saved.html"), theirs.document()->toHtml().toUtf8()); });

  std::printf("open: RichTextBox.LoadFile %.3f s, QTextEdit::setHtml %.3f s, ratio %.2f (target <= 1.0)\n", oursOpen,
              theirsOpen, oursOpen / theirsOpen);
  std::printf("save: RichTextBox.SaveFile %.3f s, QTextDocument::toHtml %.3f s, ratio %.2f (target <= 1.0)\n", oursSave,
              theirsSave, oursSave / theirsSave);
  return 0;
}
