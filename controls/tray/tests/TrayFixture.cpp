/*
 * Sets up each tray test by registering the tray control library in the test's temporary root and
 * putting a recording notify-icon backend in place of the current one; TearDown puts the old
 * backend back. place hosts a control on form_ and records its mouse events as text in events_,
 * and takeEvents hands that text over. send replays shell messages to the icon added last. SetUp
 * must run first, because it creates tray_.
 */
#include "controls/tray/tests/TrayFixture.h"

#include "platform/registry/Registry.h"

void TrayFixture::SetUp() {
  TempRootTest::SetUp();
  winreg::closeHives();
  QString why;
  ASSERT_TRUE(testsupport::registerSuiteControls({tray::kLibraryFile}, &why)) << why.toStdString();
  tray_ = std::make_shared<shell::RecordingNotifyIconBackend>();
  previousTray_ = shell::setNotifyIconBackend(tray_);
}

void TrayFixture::TearDown() {
  shell::setNotifyIconBackend(previousTray_);
  winreg::closeHives();
  TempRootTest::TearDown();
}

std::unique_ptr<com::HostedControl> TrayFixture::place(const QByteArray& designJson, bool userMode) {
  auto control = std::make_unique<com::HostedControl>(tray::kProgId, &form_, com::PropertyBag::fromJson(designJson),
                                                      userMode);
  const std::pair<com::DispId, const char*> named[] = {{tray::kClick, "Click"},
                                                       {tray::kDblClick, "DblClick"},
                                                       {tray::kMouseDown, "MouseDown"},
                                                       {tray::kMouseUp, "MouseUp"}};
  for (const auto& [id, name] : named) {
    const QString text = QString::fromLatin1(name);
    // The name is copied into a QString so the lambda owns it, and the first argument is printed
    // as a number, as in "MouseDown(1)".
    control->on(id, [this, text](com::Args& a) { events_ << QStringLiteral("%1(%2)").arg(text).arg(a[0].toLong()); });
  }
  control->on(tray::kMouseMove, [this](com::Args&) { events_ << QStringLiteral("MouseMove"); });
  return control;
}

QString TrayFixture::takeEvents() {
  // For {"Click(1)", "MouseMove"} this gives "Click(1) MouseMove"; the list is cleared, so the
  // next call sees only later events.
  const QString text = events_.join(u' ');
  events_.clear();
  return text;
}

void TrayFixture::send(const std::vector<int>& messages) {
  const auto added = calls(shell::NIM_ADD);
  // A failed ASSERT here returns from send only, and the test goes on unless it checks for a fatal
  // failure.
  ASSERT_FALSE(added.empty()) << "no icon was added";
  const shell::NOTIFYICONDATA& icon = added.back().data;
  // Stops at the first message the recorder refuses.
  for (int m : messages) ASSERT_TRUE(tray_->inject(icon.hWnd, icon.uID, m)) << "message " << m;
}

std::vector<shell::RecordingNotifyIconBackend::Call> TrayFixture::calls(uint32_t message) const {
  std::vector<shell::RecordingNotifyIconBackend::Call> out;
  for (const auto& c : tray_->calls())
    if (c.message == message) out.push_back(c);
  return out;
}
