#pragma once
// Shelvright in this process, in its own root, every prompt answered from a script and every
// program the shell starts recorded.
#include <QStringList>
#include <memory>

#include "platform/forms/ScriptedInteraction.h"
#include "platform/testsupport/TempRoot.h"
#include "programs/shelvright/forms/frmMain.h"

class ShelvrightFixture : public testsupport::TempRootTest {
 public:
  void SetUp() override;
  void TearDown() override;

  // Runs the start procedure.
  shelvright::frmMain& start();
  shelvright::frmMain& main() const;

  // A setting as stored, or "<missing>".
  QString setting(const QString& name) const;
  void setSetting(const QString& name, const QString& value) const;

  // Source and destination folders under the root (ending with "/"), stored as the settings.
  void useFolders(const QStringList& libraries);
  QString source() const { return root() + QStringLiteral("/src/"); }
  QString dest() const { return root() + QStringLiteral("/windows/system/"); }

  // The message boxes asked since the script was made, as their texts.
  QStringList messages() const;
  // Selects list entries by name.
  void select(const QStringList& names);

  std::unique_ptr<forms::ScriptedInteraction> script_;
  int ends_ = 0;
  bool wasScripted_ = false;
};
