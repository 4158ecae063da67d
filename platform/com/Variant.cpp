#include "platform/com/Variant.h"

#include <cmath>
#include <limits>

#include "platform/com/Error.h"

namespace com {
namespace {

// Merges several lambdas into one callable, so std::visit can pick the overload that matches the
// held alternative.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// This deduction guide lets Overloaded{...} take its base types from the lambdas, which cannot be
// named.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// VB reads "&H1F" and "&O17" as numbers too.
bool parseNumber(const QString& text, double* out) {
  // Surrounding blanks are ignored, so " 12 " counts as a number, while blank text never does.
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  bool ok = false;
  if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
    // Hex text is read into 64 bits and then only its low 32 bits are kept as a signed value, so
    // "&HFFFFFFFF" gives -1 and "&H10" gives 16. A bare "&H" fails to parse.
    const qlonglong v = t.mid(2).toLongLong(&ok, 16);
    if (ok) *out = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
    return ok;
  }
  if (t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
    // Octal text is not wrapped to 32 bits, so "&O17" gives 15.
    const qlonglong v = t.mid(2).toLongLong(&ok, 8);
    if (ok) *out = static_cast<double>(v);
    return ok;
  }
  const double v = t.toDouble(&ok);
  if (ok) *out = v;
  return ok;
}

QString formatDouble(double d) {
  // Whole values below 1e15 print without a fraction or exponent, so 3.0 prints as "3".
  if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<qlonglong>(d));
  QString s = QString::number(d, 'g', 15);
  const int e = s.indexOf(QLatin1Char('e'));
  // Qt's "1e+20" or "1.5e-07" is rewritten to "1E+20" or "1.5E-07". The exponent is padded to at
  // least two digits.
  if (e >= 0) {
    QString mantissa = s.left(e);
    QString exponent = s.mid(e + 1);  // "+20" or "-07"
    const QChar sign = exponent.at(0);
    QString digits = exponent.mid(1);
    while (digits.size() < 2) digits.prepend(QLatin1Char('0'));
    s = mantissa + QLatin1Char('E') + sign + digits;
  }
  return s;
}

// VB rounds halves to even when it converts to a whole number.
double bankersRound(double d) {
  // nearbyint follows the current rounding mode, and the default mode rounds halves to even, so
  // 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(d);
  return r;
}

}  // namespace

Variant Variant::null() { return Variant(Storage(NullTag{})); }
Variant Variant::missing() { return Variant(Storage(MissingTag{})); }
Variant Variant::integer(int16_t i) { return Variant(Storage(IntegerBox{i})); }

Variant::Type Variant::type() const {
  return std::visit(Overloaded{
                        [](std::monostate) { return Type::Empty; },
                        [](NullTag) { return Type::Null; },
                        [](IntegerBox) { return Type::Integer; },
                        [](int32_t) { return Type::Long; },
                        [](double) { return Type::Double; },
                        [](const QDateTime&) { return Type::Date; },
                        [](const QString&) { return Type::String; },
                        [](const DispatchPtr&) { return Type::Object; },
                        [](bool) { return Type::Boolean; },
                        [](const QByteArray&) { return Type::ByteArray; },
                        [](const StringArray&) { return Type::StringArray; },
                        [](MissingTag) { return Type::Missing; },
                    },
                    v_);
}

bool Variant::isNumeric() const {
  switch (type()) {
    case Type::Integer:
    case Type::Long:
    case Type::Double:
    case Type::Boolean:
    case Type::Empty:
      return true;
    case Type::String: {
      double d = 0;
      // Text is numeric only when parseNumber accepts it; the parsed value itself is discarded.
      return parseNumber(std::get<QString>(v_), &d);
    }
    default:
      return false;
  }
}

QString Variant::toString() const {
  return std::visit(Overloaded{
                        [](std::monostate) { return QString(); },
                        [](NullTag) -> QString { raise(err::kInvalidUseOfNull); },
                        [](IntegerBox i) { return QString::number(i.value); },
                        [](int32_t l) { return QString::number(l); },
                        [](double d) { return formatDouble(d); },
                        [](const QDateTime& d) {
                          // A value at midnight prints only its date.
                          if (d.time() == QTime(0, 0)) return d.date().toString(QStringLiteral("M/d/yyyy"));
                          if (d.date() == QDate(1899, 12, 30)) return d.time().toString(QStringLiteral("h:mm:ss AP"));
                          return d.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
                        },
                        [](const QString& s) { return s; },
                        [](const DispatchPtr&) -> QString { raise(err::kTypeMismatch); },
                        [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); },
                        [](const QByteArray& bytes) {
                          // VB reads a byte array as UTF-16 text, two bytes a character.
                          QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                                         bytes.size() / 2);
                          // With an odd byte count, the last byte is appended as one Latin-1
                          // character.
                          if (bytes.size() % 2) s.append(QChar(static_cast<uchar>(bytes.back())));
                          return s;
                        },
                        [](const StringArray&) -> QString { raise(err::kTypeMismatch); },
                        [](MissingTag) -> QString { raise(err::kTypeMismatch); },
                    },
                    v_);
}

double Variant::toDouble() const {
  return std::visit(Overloaded{
                        [](std::monostate) { return 0.0; },
                        [](NullTag) -> double { raise(err::kInvalidUseOfNull); },
                        [](IntegerBox i) { return static_cast<double>(i.value); },
                        [](int32_t l) { return static_cast<double>(l); },
                        [](double d) { return d; },
                        [](const QDateTime& d) {
                          // Days since 30 Dec 1899, as VB stores dates.
                          const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
                          // Milliseconds are divided by the milliseconds in a day, so the fraction
                          // is the time of day: noon on the epoch day gives 0.5.
                          return static_cast<double>(epoch.msecsTo(d)) / 86400000.0;
                        },
                        [](const QString& s) {
                          double d = 0;
                          if (!parseNumber(s, &d)) raise(err::kTypeMismatch);
                          return d;
                        },
                        [](const DispatchPtr&) -> double { raise(err::kTypeMismatch); },
                        [](bool b) { return b ? -1.0 : 0.0; },
                        [](const QByteArray&) -> double { raise(err::kTypeMismatch); },
                        [](const StringArray&) -> double { raise(err::kTypeMismatch); },
                        [](MissingTag) -> double { raise(err::kTypeMismatch); },
                    },
                    v_);
}

bool Variant::toBool() const {
  if (const auto* s = std::get_if<QString>(&v_)) {
    const QString t = s->trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  }
  if (const auto* b = std::get_if<bool>(&v_)) return *b;
  return toDouble() != 0.0;
}

int32_t Variant::toLong() const {
  // A held Long is returned directly, without the round trip through double.
  if (const auto* l = std::get_if<int32_t>(&v_)) return *l;
  const double r = bankersRound(toDouble());
  // The range is checked after rounding, so 2147483647.5 rounds to the even 2147483648 and raises
  // 6.
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) raise(err::kOverflow);
  return static_cast<int32_t>(r);
}

int16_t Variant::toInteger() const {
  const double r = bankersRound(toDouble());
  // Here, for example, "&H8000" reads as 32768, which exceeds the 16-bit maximum and raises 6.
  if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max()) raise(err::kOverflow);
  return static_cast<int16_t>(r);
}

QDateTime Variant::toDate() const {
  if (const auto* d = std::get_if<QDateTime>(&v_)) return *d;
  if (const auto* s = std::get_if<QString>(&v_)) {
    // The trimmed text is tried against each format in turn, and the first that yields a valid
    // date wins.
    for (const char* format : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy", "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss"}) {
      const QDateTime d = QDateTime::fromString(s->trimmed(), QString::fromLatin1(format));
      if (d.isValid()) return d;
    }
    double days = 0;
    if (!parseNumber(*s, &days)) raise(err::kTypeMismatch);
  }
  const double days = toDouble();
  const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
  // Days are converted to milliseconds and rounded, so 1.5 gives the epoch plus one day and twelve
  // hours, and Empty gives the epoch itself.
  return epoch.addMSecs(static_cast<qint64>(std::llround(days * 86400000.0)));
}

const QByteArray& Variant::bytes() const {
  if (const auto* b = std::get_if<QByteArray>(&v_)) return *b;
  raise(err::kTypeMismatch);
}

const StringArray& Variant::stringArray() const {
  if (const auto* a = std::get_if<StringArray>(&v_)) return *a;
  raise(err::kTypeMismatch);
}

DispatchPtr Variant::object() const {
  if (const auto* o = std::get_if<DispatchPtr>(&v_)) return *o;
  // Empty reads as a null pointer, VB's Nothing, while any other kind raises 13.
  if (isEmpty()) return nullptr;  // Nothing
  raise(err::kTypeMismatch);
}

bool Variant::operator==(const Variant& other) const {
  const Type a = type();
  const Type b = other.type();
  // Null never compares equal, not even to another Null.
  if (a == Type::Null || b == Type::Null) return false;
  if (a == Type::String && b == Type::String) return std::get<QString>(v_) == std::get<QString>(other.v_);
  // Empty converts to empty text here, so "" equals Empty.
  if ((a == Type::String && b == Type::Empty) || (a == Type::Empty && b == Type::String)) {
    return toString() == other.toString();
  }
  if (a == Type::ByteArray && b == Type::ByteArray) return bytes() == other.bytes();
  if (a == Type::StringArray || b == Type::StringArray || a == Type::Object || b == Type::Object ||
      a == Type::ByteArray || b == Type::ByteArray) {
    // For arrays and objects, the stored alternatives are compared as they are: kinds must match,
    // and objects are equal only when they are the same shared pointer.
    return v_ == other.v_;
  }
  // All remaining cases compare as numbers, so "12" equals Long 12, while text that does not parse
  // gives false rather than raising.
  if (!isNumeric() || !other.isNumeric()) return false;
  return toDouble() == other.toDouble();
}

QString typeName(const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Empty: return QStringLiteral("Empty");
    case Variant::Type::Null: return QStringLiteral("Null");
    case Variant::Type::Integer: return QStringLiteral("Integer");
    case Variant::Type::Long: return QStringLiteral("Long");
    case Variant::Type::Double: return QStringLiteral("Double");
    case Variant::Type::Date: return QStringLiteral("Date");
    case Variant::Type::String: return QStringLiteral("String");
    case Variant::Type::Object: return QStringLiteral("Object");
    case Variant::Type::Boolean: return QStringLiteral("Boolean");
    case Variant::Type::ByteArray: return QStringLiteral("Byte()");
    case Variant::Type::StringArray: return QStringLiteral("String()");
    // A missing optional argument reports as "Error".
    case Variant::Type::Missing: return QStringLiteral("Error");
  }
  return {};
}

}  // namespace com
