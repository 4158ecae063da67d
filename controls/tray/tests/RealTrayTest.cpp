#include <gtest/gtest.h>

#include "platform/testsupport/RealTray.h"

namespace {

// The control on a real tray: trayer under Xvfb, its icon clicked with xdotool.
TEST(RealTray, ClicksOnTheIconBecomeTheControlsEvents) {
  const QString unavailable = testsupport::realTrayUnavailable();
  if (!unavailable.isEmpty()) GTEST_SKIP() << unavailable.toStdString();
  const testsupport::ProbeRun probe = testsupport::runTrayProbe(TRAY_PROBE);
  ASSERT_TRUE(probe.finished) << "probe did not finish";
  const QByteArray out = probe.out;
  ASSERT_EQ(probe.exitCode, 0) << out.toStdString() << probe.err.toStdString();
  EXPECT_EQ(out.trimmed().toStdString(),
            "double: Click(1) MouseDown(1) DblClick(1) Click(1) MouseDown(1)\n"
            "right: Click(2) MouseDown(2) MouseUp(2)\n"
            "left: Click(1) MouseDown(1)");
}

}  // namespace
