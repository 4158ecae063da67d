/*
 * Sets up and tears down a registry-control test. SetUp starts from the fresh temporary root,
 * closes any open hives, loads the control library and calls its DllRegisterServer, which must
 * return 0, then places the default control. place builds a hosted control from design-time JSON
 * and appends every Status code it raises to status_, which takeStatus drains. stored reads a
 * value back with a size query followed by a data query.
 */
#include "controls/registry/tests/RegFixture.h"

#include <dlfcn.h>

void RegFixture::SetUp() {
  TempRootTest::SetUp();
  // Closes hives left open by an earlier test, so none stays in use once this test starts.
  winreg::closeHives();
  // RTLD_NOW resolves every symbol at load time, so a missing symbol fails here rather than at the
  // first call.
  void* library = dlopen(KEYBARN3_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(nullptr, library) << dlerror();
  auto registerServer = reinterpret_cast<long (*)()>(dlsym(library, "DllRegisterServer"));
  ASSERT_NE(nullptr, registerServer);
  ASSERT_EQ(0, registerServer());
  reg_ = place(kTestSettings);
}

void RegFixture::TearDown() {
  // The control goes first, while the hives it may still touch are open.
  reg_.reset();
  winreg::closeHives();
  TempRootTest::TearDown();
}

std::unique_ptr<com::HostedControl> RegFixture::place(const QByteArray& designJson, bool userMode) {
  auto control = std::make_unique<com::HostedControl>(reg::kProgId, &form_, com::PropertyBag::fromJson(designJson), userMode);
  // The first argument of a Status event is its code.
  control->on(reg::kStatusEvent, [this](com::Args& a) { status_.push_back(a[0].toLong()); });
  return control;
}

std::vector<int32_t> RegFixture::takeStatus() {
  std::vector<int32_t> out;
  // Swapping leaves status_ empty, so each call returns only the codes raised since the last one.
  out.swap(status_);
  return out;
}

com::Error RegFixture::errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const com::Error& e) {
    return e;
  }
  // Number 0 is what tests compare against to mean nothing was raised.
  return com::Error(0, {}, {});
}

std::pair<uint32_t, QByteArray> RegFixture::stored(winreg::HKEY root, const QString& key, const QString& name) {
  winreg::HKEY k = 0;
  if (winreg::RegOpenKeyEx(root, key, 0, winreg::KEY_QUERY_VALUE, &k) != winreg::ERROR_SUCCESS) return {0xFFFFFFFF, {}};
  uint32_t type = 0, size = 0;
  std::pair<uint32_t, QByteArray> result{0xFFFFFFFF, {}};
  // The first query passes no buffer and only learns the size, which sizes the buffer for the
  // second query.
  if (winreg::RegQueryValueEx(k, name, &type, nullptr, &size) == winreg::ERROR_SUCCESS) {
    QByteArray data(static_cast<qsizetype>(size), '\0');
    winreg::RegQueryValueEx(k, name, &type, reinterpret_cast<uint8_t*>(data.data()), &size);
    result = {type, data};
  }
  winreg::RegCloseKey(k);
  return result;
}
