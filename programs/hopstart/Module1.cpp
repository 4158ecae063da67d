/*
 * Sends a file to the shell's "open" verb with the loaded launcher form as owner, and fills an
 * empty directory with App::Path first.
 */
#include "programs/hopstart/Module1.h"

#include "platform/forms/App.h"
#include "platform/shell/ShellExecute.h"
#include "programs/hopstart/forms/frmMain.h"

namespace hopstart {

void ShellOpen(QString& file, QString& parameters, QString& directory) {
  if (directory.isEmpty()) directory = forms::App::Path();
  shell::ShellExecute(frmMain::loaded(), QStringLiteral("open"), file, parameters, directory,
                      shell::SW_SHOWDEFAULT);
}

}  // namespace hopstart
