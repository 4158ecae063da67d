// The cursor, Value, the key members, the enumerations and the Status event of the registry control.
#include <gtest/gtest.h>

#include "controls/registry/tests/RegFixture.h"

using namespace reg;
using com::Variant;

namespace {

// The section the fixture's control points at, under HKEY_CURRENT_USER, as the root number
// -2147483647 in the error descriptions below shows.
const QString kKey = "Software\\Tallowby\\Test";
const winreg::HKEY kHKCU = winreg::HKEY_CURRENT_USER;

class RegControlTest : public RegFixture {
 protected:
  // Aims the cursor at a value and a type, then drains whatever Status events that raised, so each
  // test's expected sequence starts empty.
  void point(const QString& valueKey, int32_t type = REG_SZ) {
    reg_->let(kValueKey, valueKey);
    reg_->let(kValueType, type);
    takeStatus();
  }
};

// A read of a missing value answers an empty Variant with a lone Err_KeyOpening and keeps
// ValueType. Setting Default afterwards changes the next read, so the fallback applies at read
// time.
TEST_F(RegControlTest, MissingValueReadsAsDefaultAndLeavesTypeAlone) {
  point("Nothing", REG_BINARY);
  EXPECT_TRUE(reg_->get(kValue).isEmpty());
  EXPECT_EQ(std::vector<int32_t>{Err_KeyOpening}, takeStatus());
  EXPECT_EQ(REG_BINARY, reg_->get(kValueType).toLong());
  reg_->let(kDefault, "fallback");
  EXPECT_EQ("fallback", reg_->get(kValue).toString());
}

TEST_F(RegControlTest, TextRoundTripAndStatusSequence) {
  struct Row {
    const char* name;
    Variant written;
    const char* readBack;
  };
  // Under REG_SZ every value is stored as text: a bool comes back as "True" and the number 5 as
  // "5", both as String Variants.
  const Row rows[] = {{"Bool", true, "True"}, {"Number", 5, "5"}, {"Text", "hello", "hello"}, {"Empty", "", ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    point(row.name);
    reg_->let(kValue, row.written);
    // A write opens, adds and closes; a read opens and retrieves but raises no Key_Closed.
    EXPECT_EQ((std::vector<int32_t>{Key_Opened, Val_Added, Key_Closed}), takeStatus());
    const Variant back = reg_->get(kValue);
    EXPECT_EQ(Variant::Type::String, back.type());
    EXPECT_EQ(QString(row.readBack), back.toString());
    EXPECT_EQ((std::vector<int32_t>{Key_Opened, Val_Retrieved}), takeStatus());
  }
}

TEST_F(RegControlTest, PercentSignsDecideTheStoredType) {
  qputenv("TALLOWBY_REG_TEST", "expanded");
  struct Row {
    const char* text;
    uint32_t type;
  };
  // The text is stored as REG_EXPAND_SZ when a second percent sign follows the first. For "%%x%"
  // the first sign is at 0, the search restarts at 2 and finds one at 3. For "%%x" it finds none,
  // and "50%" has only one sign.
  const Row rows[] = {
      {"%TALLOWBY_REG_TEST%", winreg::REG_EXPAND_SZ},
      {"a%b%", winreg::REG_EXPAND_SZ},
      {"50%", winreg::REG_SZ},
      {"%%", winreg::REG_SZ},  // adjacent: the search for the second starts two further on
      {"%%x", winreg::REG_SZ},
      {"%%x%", winreg::REG_EXPAND_SZ},
      {"no signs", winreg::REG_SZ},
  };
  int i = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const QString name = QString("v%1").arg(i++);
    point(name, REG_SZ);
    reg_->let(kValue, row.text);
    const auto [type, data] = stored(kHKCU, kKey, name);
    EXPECT_EQ(row.type, type);
    EXPECT_EQ(QByteArray(row.text) + '\0', data) << "stored as written, with its terminator";
  }
  // Reading v0 back expands the variable set above and moves ValueType to REG_EXPAND_SZ, even
  // though the cursor asked for REG_SZ.
  point("v0");
  EXPECT_EQ("expanded", reg_->get(kValue).toString()) << "expandable text is expanded on read";
  EXPECT_EQ(REG_EXPAND_SZ, reg_->get(kValueType).toLong());
}

TEST_F(RegControlTest, DwordsAndBigEndian) {
  point("Big", REG_DWORD_BIG_ENDIAN);
  reg_->let(kValue, 1);
  // A write under REG_DWORD_BIG_ENDIAN still stores REG_DWORD in little-endian order, so 1 is
  // stored as 01 00 00 00 and reads back as 1.
  EXPECT_EQ(std::make_pair(uint32_t(winreg::REG_DWORD), QByteArray("\x01\x00\x00\x00", 4)), stored(kHKCU, kKey, "Big"));
  EXPECT_EQ(1, reg_->get(kValue).toLong());

  winreg::HKEY k = 0;
  ASSERT_EQ(0, winreg::RegOpenKeyEx(kHKCU, kKey, 0, winreg::KEY_ALL_ACCESS, &k));
  const uint8_t one[4] = {1, 0, 0, 0};
  // Stored directly with the big-endian type, the same four bytes read as 0x01000000, which is
  // 16777216, and ValueType reports the big-endian type.
  ASSERT_EQ(0, winreg::RegSetValueEx(k, "StoredBig", winreg::REG_DWORD_BIG_ENDIAN, one, 4));
  winreg::RegCloseKey(k);
  point("StoredBig");
  EXPECT_EQ(16777216, reg_->get(kValue).toLong());
  EXPECT_EQ(REG_DWORD_BIG_ENDIAN, reg_->get(kValueType).toLong());

  point("Small", REG_DWORD);
  // -2 is kept as its two's-complement bytes and read back signed, as the text "-2".
  reg_->let(kValue, Variant::integer(-2));
  EXPECT_EQ(QByteArray("\xfe\xff\xff\xff", 4), stored(kHKCU, kKey, "Small").second);
  EXPECT_EQ("-2", reg_->call(kGetValue, {"Small"}).toString()) << "a DWORD comes back from GetValue as digits";
}

// Each refused write raises and leaves the name unwritten; stored reports type 0xFFFFFFFF here, as
// it does for the design-mode name that is never written.
TEST_F(RegControlTest, RefusedTypesWriteNothingAndRaise) {
  point("Multi", REG_MULTI_SZ);
  com::Error e = errorOf([&] { reg_->let(kValue, "a"); });
  EXPECT_EQ(kErrWriteFailed, e.number);
  // The source is the library's base name and the control's display name run together with no
  // separator.
  EXPECT_EQ("keybarn3Tallowby Registry Editor", e.source);
  EXPECT_EQ("Failed to set registry value Key: '-2147483647',Section: 'Software\\Tallowby\\Test',Key: 'Multi' to value: 'a'",
            e.description);
  EXPECT_EQ((std::vector<int32_t>{Key_Opened, Err_ProInvalidData, Err_KeyCreate}), takeStatus());
  EXPECT_EQ(0xFFFFFFFFu, stored(kHKCU, kKey, "Multi").first);

  point("Bin", REG_BINARY);
  // Text under REG_BINARY takes a different path: kErrRegistry with an empty description, and
  // Err_ProBadType without Err_KeyCreate.
  e = errorOf([&] { reg_->let(kValue, "not bytes"); });
  EXPECT_EQ(kErrRegistry, e.number);
  EXPECT_EQ("", e.description);
  EXPECT_EQ((std::vector<int32_t>{Key_Opened, Err_ProBadType}), takeStatus());

  // A DWORD that is not a whole number cannot be written; that is a failure, not a success.
  point("Word", REG_DWORD);
  // Even text made only of digits is refused under REG_DWORD.
  e = errorOf([&] { reg_->let(kValue, "12"); });
  EXPECT_EQ(kErrWriteFailed, e.number);
  EXPECT_EQ(0xFFFFFFFFu, stored(kHKCU, kKey, "Word").first);
}

TEST_F(RegControlTest, BinaryRoundTrip) {
  point("Bytes", REG_BINARY);
  const QByteArray four("\x00\x7f\x80\xff", 4);
  reg_->let(kValue, four);
  EXPECT_EQ(std::make_pair(uint32_t(winreg::REG_BINARY), four), stored(kHKCU, kKey, "Bytes"));
  const Variant back = reg_->get(kValue);
  // Read back as a ByteArray holding the same four bytes, not as text.
  EXPECT_EQ(Variant::Type::ByteArray, back.type());
  EXPECT_EQ(four, back.bytes());
}

// A control placed with userMode false accepts the assignment but neither writes the registry nor
// updates the cached Value it would persist.
TEST_F(RegControlTest, DesignModeAssignmentChangesNothing) {
  auto designed = place(kTestSettings, /*userMode=*/false);
  designed->let(kValueKey, "Designed");
  designed->let(kValue, "x");
  EXPECT_EQ(0xFFFFFFFFu, stored(kHKCU, kKey, "Designed").first);
  EXPECT_FALSE(designed->saveProperties().contains("Value")) << "the cached value is unchanged";
}

TEST_F(RegControlTest, KeyMembers) {
  reg_->let(kSectionKey, "Software\\Tallowby\\Test\\Sub");
  EXPECT_FALSE(reg_->get(kKeyExists).toBool());
  EXPECT_TRUE(takeStatus().empty()) << "KeyExists raises no Status";
  EXPECT_TRUE(reg_->call(kCreateKey).toBool());
  EXPECT_EQ(std::vector<int32_t>{Key_Created}, takeStatus());
  EXPECT_TRUE(reg_->get(kKeyExists).toBool());

  reg_->let(kSectionKey, "Software\\Tallowby\\Test");
  // The section still holds the Sub key created above, so deleting it fails with kErrRegistry and
  // raises only Err_KeyDel.
  com::Error e = errorOf([&] { reg_->call(kDeleteKey); });
  EXPECT_EQ(kErrRegistry, e.number);
  EXPECT_EQ("Failed to delete registry Key: '-2147483647',Section: 'Software\\Tallowby\\Test", e.description);
  EXPECT_EQ(std::vector<int32_t>{Err_KeyDel}, takeStatus());

  reg_->let(kSectionKey, "\\bad");
  // A section starting with a backslash cannot be created, and the description carries only the
  // section.
  e = errorOf([&] { reg_->call(kCreateKey); });
  EXPECT_EQ("Failed to create registry Key: '\\bad", e.description);
  EXPECT_EQ(std::vector<int32_t>{Err_KeyCreate}, takeStatus());

  reg_->let(kSectionKey, "Software\\Tallowby\\Test\\Sub");
  EXPECT_TRUE(reg_->call(kDeleteKey).toBool());
  EXPECT_EQ(std::vector<int32_t>{Key_Deleted}, takeStatus());
}

TEST_F(RegControlTest, DeleteValue) {
  point("Gone");
  reg_->let(kValue, "1");
  takeStatus();
  EXPECT_TRUE(reg_->call(kDeleteValue).toBool());
  EXPECT_EQ((std::vector<int32_t>{Key_Opened, Val_Deleted}), takeStatus());
  // Deleting the value a second time opens the key and then fails with Err_ValDelete. With a
  // missing section, only Err_KeyOpening is raised, with its own description.
  com::Error e = errorOf([&] { reg_->call(kDeleteValue); });
  EXPECT_EQ("Failed to delete registry Key: '-2147483647',Section: 'Software\\Tallowby\\Test',Key: 'Gone", e.description);
  EXPECT_EQ((std::vector<int32_t>{Key_Opened, Err_ValDelete}), takeStatus());
  reg_->let(kSectionKey, "Software\\Nowhere");
  e = errorOf([&] { reg_->call(kDeleteValue); });
  EXPECT_EQ("Failed to open key '-2147483647',Section: 'Software\\Nowhere' for delete access", e.description);
  EXPECT_EQ(std::vector<int32_t>{Err_KeyOpening}, takeStatus());
}

TEST_F(RegControlTest, Enumerations) {
  com::Args args{Variant(), Variant(99)};
  reg_->let(kSectionKey, "Software\\Missing");
  takeStatus();
  // A missing section is not an error for EnumerateValues: it answers true, a count of 0, an empty
  // array and only Val_Enumerated.
  EXPECT_TRUE(reg_->object().invoke(kEnumerateValues, com::Invoke::Method, args).toBool());
  EXPECT_EQ(0, args[1].toLong());
  EXPECT_TRUE(args[0].stringArray().items.isEmpty());
  EXPECT_EQ(std::vector<int32_t>{Val_Enumerated}, takeStatus());

  reg_->let(kSectionKey, "Software\\Tallowby\\Test");
  for (const char* name : {"One", "Two"}) {
    reg_->let(kValueKey, name);
    reg_->let(kValue, "x");
  }
  for (const char* sub : {"Beta", "alpha"}) {
    reg_->let(kSectionKey, QString("Software\\Tallowby\\Test\\") + sub);
    reg_->call(kCreateKey);
  }
  reg_->let(kSectionKey, "Software\\Tallowby\\Test");
  takeStatus();
  EXPECT_TRUE(reg_->object().invoke(kEnumerateValues, com::Invoke::Method, args).toBool());
  EXPECT_EQ(2, args[1].toLong());
  EXPECT_EQ((com::StringArray{1, {"One", "Two"}}), args[0].stringArray());
  // One Key_Read per value, between the open and the close.
  EXPECT_EQ((std::vector<int32_t>{Key_Opened, Key_Read, Key_Read, Key_Closed, Val_Enumerated}), takeStatus());

  EXPECT_TRUE(reg_->object().invoke(kEnumerateSections, com::Invoke::Method, args).toBool());
  EXPECT_EQ(2, args[1].toLong());
  // Sections come back in case-insensitive order, alpha before Beta, although Beta was created
  // first. One Key_Opened is raised per subkey after the parent's.
  EXPECT_EQ((com::StringArray{1, {"alpha", "Beta"}}), args[0].stringArray());
  EXPECT_EQ((std::vector<int32_t>{Key_Opened, Key_Opened, Key_Opened, Key_Closed, Key_Enumerated}), takeStatus());
}

TEST_F(RegControlTest, PropertiesReadThroughAPlainCall) {
  point("Plain");
  reg_->let(kValue, "text");
  // Late-bound callers often read a property with a plain call: that reads, it never writes.
  EXPECT_EQ("Software\\Tallowby\\Test", reg_->call(kSectionKey).toString());
  EXPECT_EQ("text", reg_->call(kValue).toString());
  EXPECT_EQ(REG_SZ, reg_->call(kValueType).toLong());
}

TEST_F(RegControlTest, ErrorDuringSectionEnumeration) {
  reg_->let(kSectionKey, "Software\\Tallowby");
  bool thrown = false;
  // This handler replaces the fixture's recorder, so it records into status_ itself; it throws on
  // the first Key_Opened only.
  reg_->on(kStatusEvent, [&](com::Args& a) {
    status_.push_back(a[0].toLong());
    if (a[0].toLong() == Key_Opened && !thrown) {
      thrown = true;
      throw com::Error(5, "handler", "stopped by the handler");
    }
  });
  takeStatus();
  com::Args args{Variant(), Variant()};
  const com::Error e = errorOf([&] { reg_->object().invoke(kEnumerateSections, com::Invoke::Method, args); });
  // The handler's error surfaces as kErrEnumerate with the handler's own description, and
  // Key_Closed and Err_KeyEnum are still raised.
  EXPECT_EQ(kErrEnumerate, e.number);
  EXPECT_EQ("stopped by the handler", e.description);
  EXPECT_EQ((std::vector<int32_t>{Key_Opened, Key_Closed, Err_KeyEnum}), takeStatus());
}

TEST_F(RegControlTest, PersistedPropertiesAndSize) {
  // An empty property bag gives the built-in defaults: HKEY_LOCAL_MACHINE, REG_SZ and an empty
  // section.
  auto fresh = place("{}");
  EXPECT_EQ(HKEY_LOCAL_MACHINE, fresh->get(kClassKey).toLong()) << "a form that stores no ClassKey";
  EXPECT_EQ(REG_SZ, fresh->get(kValueType).toLong());
  EXPECT_EQ("", fresh->get(kSectionKey).toString());
  fresh->let(kValueKey, "Name");
  fresh->let(kValue, "cached");
  // The saved bag holds the cursor and the last written Value, but leaves out ClassKey, which is
  // still at its default.
  const com::PropertyBag saved = fresh->saveProperties();
  EXPECT_EQ("Name", saved.read("ValueKey").toString());
  EXPECT_EQ("cached", saved.read("Value").toString());
  EXPECT_FALSE(saved.contains("ClassKey")) << "defaults are not stored";

  // resize ignores the size asked for; the extent stays 540 by 540.
  reg_->control()->resize(3000, 100);
  EXPECT_EQ(QSize(540, 540), reg_->control()->extent());
  EXPECT_EQ("Returns/Sets current value's value.", reg_->object().typeInfo().member("Value")->help);
}

TEST_F(RegControlTest, ZeroLengthStringReadsEmpty) {
  winreg::HKEY k = 0;
  // A REG_SZ value with no data at all, not even a terminator, must read as empty text rather than
  // fail.
  ASSERT_EQ(0, winreg::RegCreateKeyEx(kHKCU, kKey, winreg::KEY_ALL_ACCESS, &k, nullptr));
  ASSERT_EQ(0, winreg::RegSetValueEx(k, "Hollow", winreg::REG_SZ, nullptr, 0));
  winreg::RegCloseKey(k);
  point("Hollow");
  EXPECT_EQ("", reg_->get(kValue).toString());
}

}  // namespace
