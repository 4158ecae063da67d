#pragma once
// A value as the suite's code passes it around: VB's Variant with VB's conversion rules.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <variant>

namespace com {

class Dispatch;
using DispatchPtr = std::shared_ptr<Dispatch>;

// A VB string array keeps its lower bound (ReDim a(1 To n) has 1).
struct StringArray {
  int lowerBound = 0;
  QStringList items;
  bool operator==(const StringArray&) const = default;
};

class Variant {
 public:
  enum class Type { Empty, Null, Integer, Long, Double, Date, String, Object, Boolean, ByteArray, StringArray, Missing };

  Variant() = default;
  Variant(bool b) : v_(b) {}
  Variant(int32_t l) : v_(l) {}
  Variant(double d) : v_(d) {}
  Variant(const char* s) : v_(QString::fromUtf8(s)) {}
  Variant(QString s) : v_(std::move(s)) {}
  Variant(QByteArray bytes) : v_(std::move(bytes)) {}
  Variant(StringArray a) : v_(std::move(a)) {}
  Variant(QDateTime d) : v_(std::move(d)) {}
  Variant(DispatchPtr o) : v_(std::move(o)) {}

  static Variant null();
  static Variant missing();  // an optional argument the caller left out
  static Variant integer(int16_t i);  // VB's 16-bit Integer

  Type type() const;
  bool isEmpty() const { return type() == Type::Empty; }
  bool isNull() const { return type() == Type::Null; }
  bool isMissing() const { return type() == Type::Missing; }
  bool isNumeric() const;  // Integer, Long, Double, Boolean, or text that reads as a number

  // VB's CStr, CBool, CLng, CInt, CDbl, CDate; mismatches raise error 13, Null raises 94,
  // out-of-range 6.
  QString toString() const;
  bool toBool() const;
  int32_t toLong() const;
  int16_t toInteger() const;
  double toDouble() const;
  QDateTime toDate() const;

  // Raw access; raise error 13 when the variant holds something else.
  const QByteArray& bytes() const;
  const StringArray& stringArray() const;
  DispatchPtr object() const;

  // VB's "=" between two variants of comparable kinds (text compares as text, else numbers).
  bool operator==(const Variant& other) const;

 private:
  struct NullTag { bool operator==(const NullTag&) const = default; };
  struct MissingTag { bool operator==(const MissingTag&) const = default; };
  struct IntegerBox { int16_t value; bool operator==(const IntegerBox&) const = default; };
  using Storage = std::variant<std::monostate, NullTag, IntegerBox, int32_t, double, QDateTime, QString,
                               DispatchPtr, bool, QByteArray, StringArray, MissingTag>;
  explicit Variant(Storage s) : v_(std::move(s)) {}
  Storage v_;
};

// Text of a Variant's type for diagnostics ("String", "Long" ...), as VB's TypeName.
QString typeName(const Variant& v);

}  // namespace com
