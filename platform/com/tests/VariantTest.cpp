// VB's conversion rules, as the suite's code relies on them.
#include <gtest/gtest.h>

#include "platform/com/Error.h"
#include "platform/com/Variant.h"

using com::Variant;

namespace {

// Runs f and returns the number of the com::Error it throws, or 0 when it returns normally;
// exceptions of other types pass through.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const com::Error& e) {
    return e.number;
  }
  return 0;
}

TEST(VariantTest, ToStringFollowsCStr) {
  struct Row {
    Variant in;
    const char* out;
  };
  const Row rows[] = {
      {Variant(), ""},
      {Variant(true), "True"},
      {Variant(false), "False"},
      {Variant(5), "5"},
      {Variant(-7), "-7"},
      {Variant::integer(12), "12"},
      {Variant(2.5), "2.5"},
      {Variant(3.0), "3"},
      {Variant(1e20), "1E+20"},
      {Variant(1.5e-7), "1.5E-07"},
      {Variant("text"), "text"},
      {Variant(QByteArray("a\0b\0", 4)), "ab"},
  };
  // The expected text is streamed as the failure message, so a failing row names itself.
  for (const Row& r : rows) EXPECT_EQ(QString(r.out), r.in.toString()) << r.out;
  EXPECT_EQ(com::err::kInvalidUseOfNull, errorOf([] { (void)Variant::null().toString(); }));
}

TEST(VariantTest, NumericAndBooleanConversions) {
  EXPECT_TRUE(Variant("True").toBool());
  EXPECT_TRUE(Variant(" true ").toBool());
  EXPECT_FALSE(Variant("False").toBool());
  EXPECT_TRUE(Variant("-1").toBool());
  EXPECT_FALSE(Variant("0").toBool());
  EXPECT_FALSE(Variant().toBool());
  EXPECT_EQ(com::err::kTypeMismatch, errorOf([] { (void)Variant("maybe").toBool(); }));

  EXPECT_EQ(-1, Variant(true).toLong());
  EXPECT_EQ(2, Variant(2.5).toLong()) << "halves round to even";
  EXPECT_EQ(4, Variant(3.5).toLong());
  EXPECT_EQ(42, Variant(" 42 ").toLong());
  EXPECT_EQ(16, Variant("&H10").toLong());
  EXPECT_EQ(0, Variant().toLong());
  EXPECT_EQ(com::err::kTypeMismatch, errorOf([] { (void)Variant("x1").toLong(); }));
  // 40000 is a valid Long, but it lies outside the Integer range, so only toInteger raises.
  EXPECT_EQ(com::err::kOverflow, errorOf([] { (void)Variant(40000).toInteger(); }));
  // 1e12 is far beyond the 32-bit Long range, so even toLong overflows.
  EXPECT_EQ(com::err::kOverflow, errorOf([] { (void)Variant(1e12).toLong(); }));
}

TEST(VariantTest, ComparisonAndTypes) {
  // Equality converts between text and numbers and treats Empty as equal to both "" and 0. It
  // compares text case-sensitively, and never finds Null equal, not even to another Null.
  EXPECT_TRUE(Variant("5") == Variant(5));
  EXPECT_TRUE(Variant() == Variant(""));
  EXPECT_TRUE(Variant() == Variant(0));
  EXPECT_FALSE(Variant("a") == Variant("A"));
  EXPECT_FALSE(Variant::null() == Variant::null());
  EXPECT_EQ(Variant::Type::Integer, Variant::integer(1).type());
  EXPECT_EQ(Variant::Type::Long, Variant(1).type());
  EXPECT_TRUE(Variant::missing().isMissing());
  EXPECT_EQ("String", com::typeName(Variant("x")));
}

}  // namespace
