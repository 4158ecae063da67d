#pragma once
// The browser in this process, in its own root with the suite's controls registered, every prompt
// answered from a script, ending and restarting recorded instead of performed.
#include <QString>
#include <QStringList>
#include <memory>

#include "programs/common/testing/ProgramFixture.h"
#include "programs/skiffway/forms/frmBrowser.h"
#include "programs/skiffway/forms/frmMain.h"

class SkiffwayFixture : public common::ProgramFixture {
 public:
  SkiffwayFixture()
      : ProgramFixture({QStringLiteral("Skiffway"), QStringLiteral("Tallowby Skiffway"), QStringLiteral("Skiffway"), 3, 1, 0},
                       QStringLiteral("Software\\Tallowby\\Skiffway"), suiteControls()) {}
  void SetUp() override;
  void TearDown() override;

  // Runs the start procedure with `args` as the command line. Unless a test set them, the home page
  // is the local home.html.
  skiffway::frmMain& start(const QStringList& args = {});
  skiffway::frmMain& main() const;
  std::vector<skiffway::frmBrowser*> windows() const;

  // Waits until the window has finished loading `url` (its caption no longer "Working...").
  ::testing::AssertionResult loaded(skiffway::frmBrowser* window, const QString& url);
  // Types `text` into the address box and presses Enter.
  void typeAddress(skiffway::frmBrowser* window, const QString& text);
  // Closes a browser window as its close box does.
  static void closeWindow(skiffway::frmBrowser* window);


  QStringList restarts_;  // "path|style"
};
