#pragma once
// The viewer in this process, in its own root with the suite's controls registered, every prompt
// answered from a script.
#include <QStringList>
#include <memory>

#include "platform/forms/ScriptedInteraction.h"
#include "platform/testsupport/TempRoot.h"
#include "programs/glimmerby/forms/frmMain.h"
#include "programs/glimmerby/forms/frmPic.h"

class ViewerFixture : public testsupport::TempRootTest {
 public:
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
  // The message boxes asked since the script was made, as their texts.
  QStringList messages() const;
  static int pixels(double twips, Qt::Orientation direction = Qt::Horizontal);

  std::unique_ptr<forms::ScriptedInteraction> script_;
  int ends_ = 0;
};
