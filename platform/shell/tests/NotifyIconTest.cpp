
/*
 * Tests the tray icon layer. Activations map to the shell's mouse messages. Shell_NotifyIcon
 * answers add, modify and delete through a recording backend that keeps every call. The backend
 * choice falls back to recording. One test drives a real tray through a separate probe program.
 */
#include "platform/shell/NotifyIcon.h"
#include "platform/shell/RecordingNotifyIconBackend.h"
#include "platform/shell/TrayMessages.h"
#include "platform/testsupport/RealTray.h"
#include "platform/testsupport/TempRoot.h"

namespace {
using namespace shell;

struct Collector : NotifyIconSink {
  std::vector<int> messages;
  void notifyIconMessage(int message) override { messages.push_back(message); }
};

TEST(TrayMessages, ActivationsBecomeTheShellsMouseMessages) {
  struct Row {
    QSystemTrayIcon::ActivationReason reason;
    std::vector<int> messages;
  };
  const Row rows[] = {
      {QSystemTrayIcon::Trigger, {513, 514}},
      {QSystemTrayIcon::DoubleClick, {515, 514}},
      {QSystemTrayIcon::Context, {516, 517}},
      {QSystemTrayIcon::MiddleClick, {519, 520}},
      {QSystemTrayIcon::Unknown, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.reason));
    EXPECT_EQ(mouseMessagesFor(row.reason), row.messages);
  }
}

class NotifyIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test installs its own recording backend and restores the replaced one in TearDown, so
    // tests never share icons.
    backend_ = std::make_shared<RecordingNotifyIconBackend>();
    previous_ = setNotifyIconBackend(backend_);
    // The sink in hWnd receives the icon's messages; together with uID it names the icon, as the
    // lookups by (&sink_, 7) show.
    record_.hWnd = &sink_;
    record_.uID = 7;
    record_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record_.uCallbackMessage = WM_MOUSEMOVE;
    record_.szTip = "Tip";
  }
  void TearDown() override { setNotifyIconBackend(previous_); }

  std::shared_ptr<RecordingNotifyIconBackend> backend_;
  std::shared_ptr<NotifyIconBackend> previous_;
  Collector sink_;
  NOTIFYICONDATA record_;
};

TEST_F(NotifyIconTest, AddModifyDeleteAnswerAsTheShell) {
  EXPECT_EQ(record_.cbSize, 88u);
  // Modify before add fails, and a second add or a second delete fails, as the shell answers.
  EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, record_));  // nothing to change yet
  EXPECT_TRUE(Shell_NotifyIcon(NIM_ADD, record_));
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, record_));  // already there
  record_.szTip = QString(70, u'x');
  EXPECT_TRUE(Shell_NotifyIcon(NIM_MODIFY, record_));
  ASSERT_NE(backend_->icon(&sink_, 7), nullptr);
  // A 70-character tip is shown cut to its first 64 characters.
  EXPECT_EQ(shownTip(*backend_->icon(&sink_, 7)), QString(64, u'x'));
  EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, record_));
  EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, record_));
  EXPECT_EQ(backend_->iconCount(), 0u);

  const auto& calls = backend_->calls();
  // Failed calls are recorded too, so all six calls are present and index 3 is the successful
  // modify.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[3].message, NIM_MODIFY);
  EXPECT_EQ(calls[3].data.szTip.size(), 70);  // the record is kept as it was passed
}

TEST_F(NotifyIconTest, ClicksReachTheOwnerInTheShellsOrder) {
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, record_));
  // Qt reports a double click as Trigger then DoubleClick.
  EXPECT_TRUE(backend_->injectActivation(&sink_, 7, QSystemTrayIcon::Trigger));
  EXPECT_TRUE(backend_->injectActivation(&sink_, 7, QSystemTrayIcon::DoubleClick));
  EXPECT_TRUE(backend_->injectActivation(&sink_, 7, QSystemTrayIcon::Context));
  // Trigger gives 513 514, DoubleClick gives 515 514 and Context gives 516 517, in injection
  // order.
  EXPECT_EQ(sink_.messages, (std::vector<int>{513, 514, 515, 514, 516, 517}));
  // Injecting fails for an unknown id and, after the delete, for the removed icon; neither adds to
  // the sink.
  EXPECT_FALSE(backend_->inject(&sink_, 8, 513));  // no such icon
  Shell_NotifyIcon(NIM_DELETE, record_);
  EXPECT_FALSE(backend_->inject(&sink_, 7, 513));
  EXPECT_EQ(sink_.messages.size(), 6u);
}

TEST(NotifyIconBackendChoice, RecordsWithoutATrayOrWhenAsked) {
  auto previous = setNotifyIconBackend(nullptr);
  // TALLOWBY_TRAY set to "record" forces the recording backend; passing nullptr clears the choice
  // so notifyIconBackend picks again.
  qputenv("TALLOWBY_TRAY", "record");
  EXPECT_NE(dynamic_cast<RecordingNotifyIconBackend*>(&notifyIconBackend()), nullptr);
  setNotifyIconBackend(nullptr);
  qunsetenv("TALLOWBY_TRAY");
  // Offscreen there is no tray.
  EXPECT_NE(dynamic_cast<RecordingNotifyIconBackend*>(&notifyIconBackend()), nullptr);
  setNotifyIconBackend(previous);
}

// The desktop's tray for real: trayer under Xvfb, clicked with xdotool.
TEST(RealTray, ClicksArriveAsMouseMessages) {
  const QString unavailable = testsupport::realTrayUnavailable();
  if (!unavailable.isEmpty()) GTEST_SKIP() << unavailable.toStdString();
  // The probe runs as its own process and prints one line per gesture, or its failure reason,
  // which the assertion below shows.
  const testsupport::ProbeRun probe = testsupport::runTrayProbe(TRAY_PROBE);
  ASSERT_TRUE(probe.finished) << "probe did not finish";
  const QByteArray out = probe.out;
  ASSERT_EQ(probe.exitCode, 0) << out.toStdString() << probe.err.toStdString();
  EXPECT_EQ(out.trimmed(), "double: 513 514 515 514\nright: 516 517\nleft: 513 514");
}

}  // namespace
