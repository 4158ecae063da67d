#pragma once
// A tray control registered into the test's own root, placed on a form, over a recording tray;
// its events are kept as text: "Click(1)", "MouseMove" ...
#include <QStringList>
#include <QWidget>
#include <memory>

#include "controls/tray/TrayClient.h"
#include "platform/com/HostedControl.h"
#include "platform/shell/RecordingNotifyIconBackend.h"
#include "platform/testsupport/TempRoot.h"

class TrayFixture : public testsupport::TempRootTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<com::HostedControl> place(const QByteArray& designJson = "{}", bool userMode = true);
  // Events raised since the last call, joined by blanks.
  QString takeEvents();
  // Sends shell mouse messages to the icon the control added last.
  void send(const std::vector<int>& messages);
  // The calls of one kind (NIM_ADD, NIM_MODIFY, NIM_DELETE) the tray received.
  std::vector<shell::RecordingNotifyIconBackend::Call> calls(uint32_t message) const;

  QWidget form_;
  std::shared_ptr<shell::RecordingNotifyIconBackend> tray_;
  std::shared_ptr<shell::NotifyIconBackend> previousTray_;
  QStringList events_;
};
