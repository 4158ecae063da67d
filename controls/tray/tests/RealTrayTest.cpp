#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The control on a real tray: trayer under Xvfb, its icon clicked with xdotool.
TEST(RealTray, ClicksOnTheIconBecomeTheControlsEvents) {
  const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
  if (xvfb.isEmpty() || QStandardPaths::findExecutable("trayer").isEmpty() ||
      QStandardPaths::findExecutable("xdotool").isEmpty())
    GTEST_SKIP() << "needs xvfb-run, trayer and xdotool";
  QProcess probe;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.remove("DBUS_SESSION_BUS_ADDRESS");  // the XEmbed tray, not a status-notifier service
  env.remove("TALLOWBY_TRAY");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  probe.setProcessEnvironment(env);
  probe.start(xvfb, {"-a", "-s", "-screen 0 800x600x24", TRAY_PROBE});
  ASSERT_TRUE(probe.waitForFinished(60000)) << "probe did not finish";
  const QByteArray out = probe.readAllStandardOutput();
  ASSERT_EQ(probe.exitCode(), 0) << out.toStdString() << probe.readAllStandardError().toStdString();
  EXPECT_EQ(out.trimmed().toStdString(),
            "double: Click(1) MouseDown(1) DblClick(1) Click(1) MouseDown(1)\n"
            "right: Click(2) MouseDown(2) MouseUp(2)\n"
            "left: Click(1) MouseDown(1)");
}

}  // namespace
