#pragma once
// Quillmere in this process, in its own root with the suite's controls and the spell checker
// registered, every prompt answered from a script and every modal form handled by the test.
#include <QStringList>
#include <functional>
#include <memory>

#include "programs/common/testing/ProgramFixture.h"
#include "programs/quillmere/forms/frmDoc.h"
#include "programs/quillmere/forms/frmMain.h"

class QDialog;

class EditorFixture : public common::ProgramFixture {
 public:
  EditorFixture()
      : ProgramFixture({QStringLiteral("Quillmere"), QStringLiteral("Quillmere"), QStringLiteral("Rich Text Editor"), 3, 1, 0},
                       QStringLiteral("Software\\Tallowby\\Quillmere"),
                       suiteControls() << QStringLiteral("vbwSpellCheck.ocx")) {}
  void SetUp() override;
  void TearDown() override;

  // Starts the editor with a command line; settings set before start take effect.
  quillmere::frmMain& start(const QStringList& args = {});
  quillmere::frmMain& main() const;
  quillmere::frmDoc* active() const { return main().ActiveDoc(); }
  QStringList captions() const;


  // Processes events until `done` or a timeout; returns `done`.
  static bool waitFor(const std::function<bool()>& done, int ms = 5000);
  // Closes a document window as the person would; true when it closed.
  bool closeDoc(quillmere::frmDoc* doc);

};
