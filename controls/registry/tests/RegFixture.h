#pragma once
// A registry control registered into the test's own root and placed on a form, with its Status
// events recorded.
#include <QWidget>
#include <memory>
#include <vector>

#include "controls/registry/RegClient.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/registry/Registry.h"
#include "platform/testsupport/TempRoot.h"

class RegFixture : public testsupport::TempRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A control as a form with these design-time values would hold it.
  std::unique_ptr<com::HostedControl> place(const QByteArray& designJson, bool userMode = true);
  // Status codes raised since the last call.
  std::vector<int32_t> takeStatus();
  // Raises through the control; returns the error (number 0 when none was raised).
  com::Error errorOf(const std::function<void()>& f);
  // Stored type and bytes of a value, or type 0xFFFFFFFF when missing.
  std::pair<uint32_t, QByteArray> stored(winreg::HKEY root, const QString& key, const QString& name);

  QWidget form_;
  std::unique_ptr<com::HostedControl> reg_;
  std::vector<int32_t> status_;
};

inline const QByteArray kTestSettings =
    R"({"ClassKey": 2147483649, "SectionKey": "Software\\Tallowby\\Test"})";
