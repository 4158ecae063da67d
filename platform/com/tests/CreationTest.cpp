// Registration under HKEY_CLASSES_ROOT and creation by ProgID, with each way it can fail.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QFile>

#include "platform/com/ClassRegistry.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/registry/Registry.h"
#include "platform/testsupport/TempRoot.h"

namespace {

// These are the test control's DispIds for Count and Add. kChanged is the event id that on()
// listens for, and it reuses the value 1.
constexpr com::DispId kCount = 1, kAdd = 2, kChanged = 1;

using RegisterFn = long (*)();

class CreationTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    // Hives are closed before and after each test so that registry access starts from this test's
    // temporary root.
    winreg::closeHives();
  }
  void TearDown() override {
    winreg::closeHives();
    TempRootTest::TearDown();
  }
  // Returns -1 when the library does not load and -2 when the entry point is not exported;
  // otherwise it returns the entry's own result.
  long callEntry(const char* library, const char* entry) {
    void* h = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!h) return -1;
    auto fn = reinterpret_cast<RegisterFn>(dlsym(h, entry));
    return fn ? fn() : -2;
  }
};

TEST_F(CreationTest, RegisteredControlIsCreatedAndCalledById) {
  // Registering writes both the CLSID's InprocServer32 path and the ProgID's CLSID, and both are
  // checked next.
  ASSERT_EQ(com::S_OK, callEntry(TEST_CONTROL_LIBRARY, "DllRegisterServer"));
  EXPECT_EQ(TEST_CONTROL_LIBRARY,
            winreg::readString(winreg::HKEY_CLASSES_ROOT,
                               "CLSID\\{6C1A7C5E-0000-4000-8000-000000000001}\\InprocServer32", ""));
  EXPECT_EQ("{6C1A7C5E-0000-4000-8000-000000000001}",
            winreg::readString(winreg::HKEY_CLASSES_ROOT, "CounterLib.Counter\\CLSID", ""));

  QWidget form;
  // The bag sets Count to 5 before any call is made.
  com::HostedControl counter("CounterLib.Counter", &form, com::PropertyBag::fromJson(R"({"Count": 5})"), false);
  std::vector<int32_t> events;
  counter.on(kChanged, [&](com::Args& a) { events.push_back(a[0].toLong()); });
  EXPECT_EQ(5, counter.get(kCount).toLong()) << "design-time value read from the bag";
  // The Empty first slot is a by-reference argument. Add adds 3 to 5, writes 8 into it and raises
  // one Changed event carrying 8. Its return value is the site's ambient UserMode.
  com::Args args{com::Variant(), com::Variant(3)};
  const com::Variant wasUserMode = counter->invoke(kAdd, com::Invoke::Method, args);
  EXPECT_EQ(8, args[0].toLong()) << "by-reference argument written back";
  EXPECT_FALSE(wasUserMode.toBool()) << "the site's ambient UserMode reaches the control";
  EXPECT_EQ(std::vector<int32_t>{8}, events);
  // Saving the properties reflects the runtime value, not the design-time 5.
  EXPECT_EQ(8, counter.saveProperties().read("Count").toLong());
  try {
    // An unknown DispId raises 438.
    counter.call(99);
    FAIL() << "unknown member";
  } catch (const com::Error& e) {
    EXPECT_EQ(438, e.number);
  }

  EXPECT_EQ(com::S_OK, callEntry(TEST_CONTROL_LIBRARY, "DllUnregisterServer"));
  // Unregistering removes the ProgID's key again.
  EXPECT_EQ("", winreg::readString(winreg::HKEY_CLASSES_ROOT, "CounterLib.Counter\\CLSID", ""));
}

// Each row breaks creation at a different step. The reason text names that step, while
// CreateObject reports 429 in every case.
TEST_F(CreationTest, EachFailureHasItsOwnReasonAndRaises429) {
  const QString clsid = "{6C1A7C5E-0000-4000-8000-000000000001}";
  auto registerAt = [&](const QString& progId, const QString& library) {
    winreg::writeString(winreg::HKEY_CLASSES_ROOT, progId + "\\CLSID", "", clsid);
    winreg::writeString(winreg::HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\InprocServer32", "", library);
  };
  struct Row {
    const char* why;
    std::function<void()> prepare;
    const char* reasonHas;
  };
  const QString junk = writeFile("junk.ocx", "not a library");
  const Row rows[] = {
      {"not registered", [] {}, "is not registered"},
      {"library missing", [&] { registerAt("CounterLib.Counter", root() + "/gone.ocx"); }, "does not load"},
      {"not a library", [&] { registerAt("CounterLib.Counter", junk); }, "does not load"},
      {"no entry point", [&] { registerAt("CounterLib.Counter", NOT_A_CONTROL_LIBRARY); }, "has no DllGetClassObject"},
      {"class not in library",
       [&] {
         registerAt("CounterLib.Counter", TEST_CONTROL_LIBRARY);
         // The ProgID is pointed at a different CLSID registered to the same library, which that
         // library does not provide.
         winreg::writeString(winreg::HKEY_CLASSES_ROOT, "CounterLib.Counter\\CLSID", "", "{00000000-0000-0000-0000-000000000000}");
         winreg::writeString(winreg::HKEY_CLASSES_ROOT, "CLSID\\{00000000-0000-0000-0000-000000000000}\\InprocServer32", "",
                             TEST_CONTROL_LIBRARY);
       },
       "does not provide class"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // Deleting the ProgID before each row keeps one row's registration from leaking into the next;
    // with nothing added, this alone makes the class unregistered.
    winreg::RegDeleteTree(winreg::HKEY_CLASSES_ROOT, "CounterLib.Counter");
    row.prepare();
    const com::CreateResult r = com::tryCreateObject("CounterLib.Counter");
    EXPECT_EQ(nullptr, r.object);
    // tryCreateObject returns a null object together with a reason instead of raising.
    EXPECT_TRUE(r.reason.contains(row.reasonHas)) << r.reason.toStdString();
    try {
      com::CreateObject("CounterLib.Counter");
      ADD_FAILURE() << "created";
    } catch (const com::Error& e) {
      EXPECT_EQ(429, e.number);
      EXPECT_EQ("ActiveX component can't create object", e.description);
    }
  }
}

}  // namespace
