/*
 * Checks the argument helpers, PropertyBag's JSON reading, default-skipping and round trip, and
 * Picture handles read through Dispatch.
 */
#include <gtest/gtest.h>

#include "platform/com/Dispatch.h"
#include "platform/com/Error.h"
#include "platform/com/Picture.h"
#include "platform/com/PropertyBag.h"

namespace {

TEST(DispatchTest, ArgumentHelpers) {
  com::Args args{com::Variant(1), com::Variant::missing()};
  EXPECT_EQ(1, com::argOr(args, 0, 9).toLong());
  EXPECT_EQ(9, com::argOr(args, 1, 9).toLong()) << "a missing optional argument takes the default";
  // An index past the end falls back to the default, just as a missing argument does.
  EXPECT_EQ(9, com::argOr(args, 5, 9).toLong());
  EXPECT_THROW(com::checkArgCount(args, 3, 4), com::Error);
}

TEST(PropertyBagTest, JsonValuesAndDefaults) {
  const auto bag = com::PropertyBag::fromJson(
      R"({"ClassKey": 2147483649, "SectionKey": "Software\\Tallowby\\X", "InTray": true, "Ratio": 1.5,
          "Broken": [1, 2], "Logo": {"picture": "no-such-file.png"}})");
  // 2147483649 is wrapped to 32 bits, and the lookup ignores case.
  EXPECT_EQ(static_cast<int32_t>(0x80000001), bag.read("classkey").toLong());
  EXPECT_EQ("Software\\Tallowby\\X", bag.read("SectionKey").toString());
  EXPECT_TRUE(bag.read("InTray").toBool());
  EXPECT_DOUBLE_EQ(1.5, bag.read("Ratio").toDouble());
  // An array entry and an unloadable picture are both skipped, not stored.
  EXPECT_FALSE(bag.contains("Broken"));
  EXPECT_FALSE(bag.contains("Logo")) << "an unreadable picture is left out";
  EXPECT_EQ(7, bag.read("Missing", 7).toLong());

  com::PropertyBag out;
  out.write("ToolTip", "Tallowby Tray Control", "Tallowby Tray Control");
  out.write("InTray", true, false);
  EXPECT_FALSE(out.contains("ToolTip")) << "a default is not stored";
  // The non-default value survives toJson and a fresh fromJson.
  EXPECT_TRUE(com::PropertyBag::fromJson(out.toJson()).read("InTray").toBool());
}

TEST(PictureTest, HandlesAreUniqueAndReadThroughDispatch) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::red);
  auto a = std::make_shared<com::Picture>(image);
  auto b = std::make_shared<com::Picture>(image);
  // Two pictures made from the same image still get distinct handles.
  EXPECT_NE(a->handle(), b->handle());
  EXPECT_EQ(a->handle(), a->get(com::Picture::kHandle).toLong());
  EXPECT_EQ(a, com::Picture::from(com::Variant(com::DispatchPtr(a))));
  // from gives null for a Variant that holds no picture.
  EXPECT_EQ(nullptr, com::Picture::from(com::Variant("x")));
}

}  // namespace
