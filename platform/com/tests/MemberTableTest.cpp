// The member table's property and method rows: what the type library says of each, and how a call
// of each kind reaches the object.
#include <gtest/gtest.h>

#include "platform/com/Error.h"
#include "platform/com/MemberTable.h"

namespace {

// A test object whose invoke and typeInfo both go through one static MemberTable; its counters
// show whether a getter or method actually ran.
class Gadget : public com::Dispatch {
 public:
  enum : com::DispId { kLabel = 1, kCount, kTag, kReady, kPicture, kReset, kSize, kJoin };

  com::Variant invoke(com::DispId id, com::Invoke kind, com::Args& args) override {
    return table().invoke(*this, id, kind, args);
  }
  const com::TypeInfo& typeInfo() const override { return table().typeInfo(); }

  QString label() const { return label_; }
  void setLabel(const QString& text) { label_ = text; }
  int32_t count() const { return count_; }
  void setCount(int32_t n) { count_ = n; }
  com::Variant tag() const { return tag_; }
  void setTag(const com::Variant& v) { tag_ = v; }
  bool ready() {
    ++readyReads;
    return true;
  }
  std::shared_ptr<com::Picture> picture() const { return picture_; }
  void setPicture(std::shared_ptr<com::Picture> p) { picture_ = std::move(p); }
  void reset() { ++resets; }
  int32_t size() const { return 7; }

  int readyReads = 0;
  int resets = 0;

 private:
  // The table is built once, on first use, and shared by every Gadget. A trailing name on a
  // property row becomes its parameter name, and rows without one get "New_<name>", as the rows
  // test expects. Picture's "Lib.Gadget" is the source reported on its errors. Join's final 1 is
  // the fewest arguments it accepts.
  static const com::MemberTable<Gadget>& table() {
    static const com::MemberTable<Gadget> t(
        {"Lib", "Gadget", "test gadget"}, "Lib.Gadget",
        {com::textProperty<Gadget>("Label", kLabel, "", &Gadget::label, &Gadget::setLabel, "sLabel"),
         com::longProperty<Gadget>("Count", kCount, "how many", &Gadget::count, &Gadget::setCount),
         com::variantProperty<Gadget>("Tag", kTag, "", &Gadget::tag, &Gadget::setTag, "vTag"),
         com::readOnlyProperty<Gadget>("Ready", kReady, "", &Gadget::ready),
         com::pictureProperty<Gadget>("Picture", kPicture, "", &Gadget::picture, &Gadget::setPicture, "Lib.Gadget"),
         com::method<Gadget>("Reset", kReset, "", &Gadget::reset),
         com::method<Gadget>("Size", kSize, "", &Gadget::size),
         com::paramArrayMethod<Gadget>(
             "Join", kJoin, {"sFirst", "vRest"}, "",
             [](Gadget&, com::Args& a) {
               // Every argument, fixed or extra, is converted to text and joined with commas.
               QStringList parts;
               for (const com::Variant& v : a) parts << v.toString();
               return com::Variant(parts.join(QStringLiteral(",")));
             },
             1)});
    return t;
  }

  QString label_;
  int32_t count_ = 0;
  com::Variant tag_;
  std::shared_ptr<com::Picture> picture_;
};

// What one call through the table gives: the result as text, or "error N".
QString outcome(Gadget& g, com::DispId id, com::Invoke kind, com::Args args = {}) {
  try {
    return g.invoke(id, kind, args).toString();
  } catch (const com::Error& e) {
    return QStringLiteral("error %1").arg(e.number);
  }
}

// Invoke kinds are combined with | into the kinds mask that TypeInfo reports for each member.
constexpr int kGet = int(com::Invoke::Get);
constexpr int kLet = int(com::Invoke::Let);
constexpr int kSet = int(com::Invoke::Set);
constexpr int kMethod = int(com::Invoke::Method);

TEST(MemberTableTest, RowsDescribeTheirMembers) {
  Gadget g;
  const com::TypeInfo& info = g.typeInfo();
  struct Row {
    const char* name;
    int kinds;
    QStringList params;
  };
  const Row rows[] = {{"Label", kGet | kLet, {"sLabel"}},
                      {"Count", kGet | kLet, {"New_Count"}},
                      {"Tag", kGet | kLet, {"vTag"}},
                      {"Ready", kGet, {}},
                      {"Picture", kGet | kSet, {"New_Picture"}},
                      {"Reset", kMethod, {}},
                      {"Size", kMethod, {}},
                      {"Join", kMethod, {"sFirst", "vRest"}}};
  // Checking the count ensures the table adds no members beyond these rows.
  ASSERT_EQ(std::size(rows), info.members.size());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const com::MemberInfo* m = info.member(QString::fromUtf8(row.name));
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(row.kinds, m->kinds);
    EXPECT_EQ(row.params, m->params);
  }
  EXPECT_EQ("how many", info.member("Count")->help);
}

TEST(MemberTableTest, LongAndVariantPropertiesConvertOnlyWhereTyped) {
  Gadget g;
  // Let on a Long property converts the text as CLng does, so "12" is stored as Long 12.
  g.let(Gadget::kCount, "12");
  EXPECT_EQ(com::Variant::Type::Long, g.get(Gadget::kCount).type());
  EXPECT_EQ(12, g.get(Gadget::kCount).toLong());
  EXPECT_EQ("error 13", outcome(g, Gadget::kCount, com::Invoke::Let, {"twelve"})) << "CLng's type mismatch";

  g.let(Gadget::kTag, "12");
  // A Variant property stores the String unchanged.
  EXPECT_EQ(com::Variant::Type::String, g.get(Gadget::kTag).type()) << "a Variant keeps what it was given";
  g.let(Gadget::kTag, true);
  // A plain call on a property reads it, just as a Get does.
  EXPECT_EQ(com::Variant::Type::Boolean, g.call(Gadget::kTag).type()) << "a plain call reads";
}

TEST(MemberTableTest, ReadOnlyPropertyReadsAndRefusesWrites) {
  Gadget g;
  EXPECT_TRUE(g.get(Gadget::kReady).toBool());
  EXPECT_TRUE(g.call(Gadget::kReady).toBool());
  // Each read runs the getter exactly once.
  EXPECT_EQ(2, g.readyReads);
  EXPECT_EQ("error 438", outcome(g, Gadget::kReady, com::Invoke::Let, {true}));
  // A read-only property refuses Let with 438 and refuses a call with an argument with 450.
  EXPECT_EQ("error 450", outcome(g, Gadget::kReady, com::Invoke::Method, {1}));
  // Neither refused call ran the getter.
  EXPECT_EQ(2, g.readyReads);
}

TEST(MemberTableTest, PicturePropertyTakesPicturesOnly) {
  Gadget g;
  auto picture = std::make_shared<com::Picture>(QImage(2, 2, QImage::Format_RGB32));
  g.set(Gadget::kPicture, com::DispatchPtr(picture));
  EXPECT_EQ(picture, g.picture());
  EXPECT_EQ(com::DispatchPtr(picture), g.get(Gadget::kPicture).object());
  try {
    // A non-picture value raises 13, and the error's source is the one named in the table row.
    g.set(Gadget::kPicture, "not a picture");
    ADD_FAILURE() << "no error";
  } catch (const com::Error& e) {
    EXPECT_EQ(13, e.number);
    EXPECT_EQ("Lib.Gadget", e.source);
  }
  EXPECT_EQ(picture, g.picture()) << "a refused value leaves the picture";
  // Setting Empty clears the picture.
  g.set(Gadget::kPicture, com::Variant());
  EXPECT_EQ(nullptr, g.picture());
  // With no picture, reading gives an Object holding Nothing.
  EXPECT_EQ(com::Variant::Type::Object, g.get(Gadget::kPicture).type()) << "no picture reads as Nothing";
}

TEST(MemberTableTest, MethodsWithoutArguments) {
  Gadget g;
  // A method without a result returns Empty.
  EXPECT_TRUE(g.call(Gadget::kReset).isEmpty());
  EXPECT_EQ(1, g.resets);
  EXPECT_EQ(7, g.call(Gadget::kSize).toLong());
  // Passing an argument to a method that takes none raises 450.
  EXPECT_EQ("error 450", outcome(g, Gadget::kSize, com::Invoke::Method, {1}));
  // Let on a method raises 438, and reset is not run.
  EXPECT_EQ("error 438", outcome(g, Gadget::kReset, com::Invoke::Let, {1}));
  EXPECT_EQ(1, g.resets);
}

TEST(MemberTableTest, ParamArrayTakesAnyNumberFromItsMinimum) {
  Gadget g;
  // Zero arguments is below Join's minimum of one, so this raises 450.
  EXPECT_EQ("error 450", outcome(g, Gadget::kJoin, com::Invoke::Method));
  EXPECT_EQ("a", g.call(Gadget::kJoin, {"a"}).toString());
  // Any number of arguments above the minimum is accepted and joined in order.
  EXPECT_EQ("a,b,c,d,e", g.call(Gadget::kJoin, {"a", "b", "c", "d", "e"}).toString());
}

}  // namespace
