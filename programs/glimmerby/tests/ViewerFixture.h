#pragma once
// The viewer in this process, in its own root with the suite's controls registered, every prompt
// answered from a script.
#include <QStringList>
#include <memory>

#include "programs/common/testing/ProgramFixture.h"
#include "programs/glimmerby/forms/frmMain.h"
#include "programs/glimmerby/forms/frmPic.h"

class ViewerFixture : public common::ProgramFixture {
 public:
  ViewerFixture()
      : ProgramFixture({QStringLiteral("Glimmerby"), QStringLiteral("Glimmerby"), QStringLiteral("Picture Viewer"), 3, 1, 0},
                       QStringLiteral("Software\\Tallowby\\Glimmerby"), suiteControls()) {}
  void SetUp() override;
  void TearDown() override;

  glimmerby::frmMain& start(const QStringList& args = {});
  glimmerby::frmMain& main() const;

  // A fixture picture copied into the root under `name`; returns its path.
  QString picture(const QString& fixture, const QString& name = {}) const;
  // A placeable metafile of the given size in hundredths of a millimetre.
  QString metafileOfSize(int himetricWidth, int himetricHeight) const;
  glimmerby::frmPic* open(const QString& path);
  // Closes a picture window as its close box does; true when it closed.
  bool closeWindow(glimmerby::frmPic* pic);
  static int pixels(double twips, Qt::Orientation direction = Qt::Horizontal);

};
