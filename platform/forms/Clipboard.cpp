/*
 * Implements a VB-style clipboard on QClipboard. Set calls collect text, rich text, an image and
 * metafile records in one entry and publish it whole, so text set after a picture keeps both. The
 * entry starts afresh once another program has taken the clipboard over. Get calls read whatever
 * the clipboard holds, whoever put it there.
 */
#include "platform/forms/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include "platform/com/Error.h"
#include "platform/com/Picture.h"

namespace forms {

namespace {
// Source name given with raised errors.
const QString kSource = QStringLiteral("Clipboard");
// A metafile's records beside its image, so a metafile pasted back is still one.
const QString kWmfMime = QStringLiteral("image/x-wmf");
const QString kRtfMime = QStringLiteral("text/rtf");
// Where rich text may stand on the clipboard: ours first, then what other programs use.
const QString kRtfMimes[] = {kRtfMime, QStringLiteral("application/rtf"), QStringLiteral("text/richtext")};

// The first rich-text format the clipboard holds, "" when none.
QString rtfFormat(const QMimeData& data) {
  for (const QString& mime : kRtfMimes)
    if (data.hasFormat(mime)) return mime;
  return {};
}

// The formats this process set since the entry began.
struct Entry {
  bool hasText = false;
  QString text;
  bool hasRtf = false;
  QString rtf;
  QImage image;
  QByteArray wmf;
};

Entry g_entry;
QPointer<QMimeData> g_published;  // the clipboard deletes it when someone else takes over

QClipboard* clipboard() { return QGuiApplication::clipboard(); }

// The entry that later formats join: ours while the clipboard still holds what we put there.
Entry& currentEntry() {
  // g_published is null once the clipboard has deleted our data, and a different pointer means
  // someone else published since; either way the old formats are dropped.
  if (!g_published || clipboard()->mimeData() != g_published.data()) g_entry = Entry{};
  return g_entry;
}

void publish(const Entry& entry) {
  // A new QMimeData is made each time; setMimeData hands it to the clipboard, which owns it from
  // then on.
  auto* data = new QMimeData;
  if (entry.hasText) data->setText(entry.text);
  if (entry.hasRtf) data->setData(kRtfMime, entry.rtf.toUtf8());
  if (!entry.image.isNull()) data->setImageData(entry.image);
  if (!entry.wmf.isEmpty()) data->setData(kWmfMime, entry.wmf);
  clipboard()->setMimeData(data);
  g_published = data;
}
}  // namespace

void Clipboard::Clear() {
  clipboard()->clear();
  // The entry is forgotten too, so the next Set starts with no formats.
  g_entry = Entry{};
  g_published = nullptr;
}

void Clipboard::SetText(const QString& text, int format) {
  // Only text and rich text are accepted, and the format is checked before the entry is touched.
  if (format != vbCFText && format != vbCFRTF) com::raise(com::err::kInvalidProcedureCall, kSource);
  Entry& entry = currentEntry();
  if (format == vbCFRTF) {
    entry.hasRtf = true;
    entry.rtf = text;
  } else {
    entry.hasText = true;
    entry.text = text;
  }
  publish(entry);
}

QString Clipboard::GetText(int format) {
  const QMimeData* data = clipboard()->mimeData();
  if (!data) return {};
  if (format == vbCFRTF) {
    const QString mime = rtfFormat(*data);
    // Rich text is read as UTF-8, the encoding SetText stores it in.
    return mime.isEmpty() ? QString() : QString::fromUtf8(data->data(mime));
  }
  // Other formats give an empty string rather than an error.
  if (format != vbCFText) return {};
  return data->hasText() ? data->text() : QString();
}

void Clipboard::SetData(const std::shared_ptr<com::Picture>& picture, int format) {
  if (!picture || picture->image().isNull()) com::raise(com::err::kInvalidProcedureCall, kSource);
  if (format != 0 && format != vbCFBitmap && format != vbCFDIB && format != vbCFMetafile)
    com::raise(com::err::kInvalidProcedureCall, kSource);
  Entry& entry = currentEntry();
  entry.image = picture->image();
  const bool isMetafile = picture->format() == com::Picture::Format::Metafile;
  // Metafile records are kept only for a metafile set as 0 or vbCFMetafile. Otherwise they are
  // cleared, so a bitmap set over a metafile does not paste back as the old metafile.
  entry.wmf = isMetafile && (format == 0 || format == vbCFMetafile) ? picture->data() : QByteArray();
  publish(entry);
}

std::shared_ptr<com::Picture> Clipboard::GetData(int format) {
  const QMimeData* data = clipboard()->mimeData();
  if (!data) return nullptr;
  // Format 0 prefers the metafile. If its records cannot be read, format 0 falls back to the
  // image, while vbCFMetafile fails the next check and gives null.
  if ((format == 0 || format == vbCFMetafile) && data->hasFormat(kWmfMime)) {
    if (auto picture = com::Picture::fromData(data->data(kWmfMime))) return picture;
  }
  if (format != 0 && format != vbCFBitmap && format != vbCFDIB) return nullptr;
  if (!data->hasImage()) return nullptr;
  const QImage image = qvariant_cast<QImage>(data->imageData());
  if (image.isNull()) return nullptr;
  return std::make_shared<com::Picture>(image);
}

bool Clipboard::GetFormat(int format) {
  const QMimeData* data = clipboard()->mimeData();
  if (!data) return false;
  switch (format) {
    case vbCFText: return data->hasText();
    case vbCFRTF: return !rtfFormat(*data).isEmpty();
    case vbCFBitmap:
    case vbCFDIB: return data->hasImage();
    case vbCFMetafile: return data->hasFormat(kWmfMime);
    // File lists are asked for as URLs.
    case vbCFFiles: return data->hasUrls();
    default: return false;
  }
}

}  // namespace forms
