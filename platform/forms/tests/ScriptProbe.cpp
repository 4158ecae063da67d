// Asks what a program asks, so a test can drive it with a script and read the transcript.
#include <QApplication>
#include <QFile>
#include <cstdio>

#include "platform/forms/App.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Printing.h"
#include "platform/forms/Runtime.h"
#include "platform/forms/VbError.h"
#include "platform/shell/ShellExecute.h"

// This runs before main, so the name and title are already set at the first prompt. The
// whole-process test expects the name in the PDF path and Probe Title as the default box title.
static const bool registered =
    forms::App::registerInfo(forms::AppInfo{"forms_script_probe", "Probe Title", "Probe", 3, 0, 8});

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  forms::App::setCommandLine(argc, argv);
  const QString doc = forms::App::Command();

  const int save = forms::MsgBox("Save changes?\r\nTo " + doc, forms::vbYesNoCancel | forms::vbQuestion);
  const QString name = forms::InputBox("Your name", "Who");
  forms::CommonDialog dialog;
  dialog.Filter = "Text (*.txt)|*.txt";
  dialog.CancelError = true;
  QString opened = "cancelled";
  try {
    dialog.ShowOpen();
    opened = dialog.FileName;
  } catch (const forms::VbError& e) {
    opened = QString("error %1").arg(e.number);
  }
  // By now the script has no answers left, so this box takes its default, the second button: No.
  const int unanswered = forms::MsgBox("Really?", forms::vbYesNo | forms::vbDefaultButton2, "Last");
  // Under a script this is written to the transcript rather than opening the document.
  shell::ShellExecute(nullptr, "open", doc, "", "", shell::SW_SHOWDEFAULT);
  forms::printer().Print("Printed by the probe");
  forms::printer().EndDoc();

  // This is the single result line that the whole-process test compares.
  std::printf("%d|%s|%s|%d\n", save, qPrintable(name), qPrintable(opened), unanswered);
  forms::onEnd([] { std::printf("end hook\n"); });
  forms::End();
}
