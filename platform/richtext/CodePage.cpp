#include "platform/richtext/CodePage.h"

#include <iconv.h>

#include <QHash>
#include <cerrno>
#include <utility>

namespace richtext {
namespace {

// 0x80-0x9F of 1252; the rest of the page is Latin-1. Unassigned bytes map to themselves.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t from1252(unsigned char b) { return (b >= 0x80 && b < 0xA0) ? kHigh1252[b - 0x80] : char16_t(b); }

QString decode1252(const QByteArray& bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) d[i] = QChar(from1252(static_cast<unsigned char>(bytes[i])));
  return out;
}

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// One converter per code page, opened at its first use and kept: a document decodes run by run.
class Converters {
 public:
  Converters() = default;
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;
  ~Converters() {
    for (iconv_t cd : std::as_const(open_))
      if (cd != kNoConverter) iconv_close(cd);
  }
  // The converter from `cp` to UTF-16, or kNoConverter when iconv does not know the page.
  iconv_t get(int cp) {
    auto it = open_.constFind(cp);
    if (it == open_.cend()) it = open_.insert(cp, iconv_open("UTF-16LE", ("CP" + QByteArray::number(cp)).constData()));
    return *it;
  }

 private:
  QHash<int, iconv_t> open_;
};

QString decodeIconv(int cp, const QByteArray& bytes, bool* known) {
  thread_local Converters converters;
  iconv_t cd = converters.get(cp);
  *known = cd != kNoConverter;
  if (!*known) return {};
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh start: no shift state from the last run
  QByteArray out(bytes.size() * 4 + 8, Qt::Uninitialized);
  char* in = const_cast<char*>(bytes.constData());
  size_t inLeft = size_t(bytes.size());
  char* o = out.data();
  size_t outLeft = size_t(out.size());
  QString result;
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &o, &outLeft) != size_t(-1)) break;
    if (errno == E2BIG) break;  // cannot happen: four bytes out per byte in
    // A byte the page does not define (or a cut multi-byte sequence): a replacement character.
    if (outLeft >= 2) {
      *o++ = char(0xFD);
      *o++ = char(0xFF);
      outLeft -= 2;
    }
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  const qsizetype written = out.size() - qsizetype(outLeft);
  return QString(reinterpret_cast<const QChar*>(out.constData()), written / 2);
}

}  // namespace

int codePageOfCharset(int charset) {
  switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;  // ANSI, default, symbol and OEM: the document's page
  }
}

QString decodeCodePage(int cp, const QByteArray& bytes) {
  if (cp == 1252 || cp <= 0) return decode1252(bytes);
  bool known = false;
  QString s = decodeIconv(cp, bytes, &known);
  return known ? s : decode1252(bytes);
}

int cp1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh1252[i] == c && c > 0xFF) return 0x80 + i;
  return -1;
}

}  // namespace richtext
