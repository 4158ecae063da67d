/*
 * Runs an install over the file list. The checks come first. Then each entry that counts (all, or
 * only the selected ones) is copied and/or registered, the bar grows one step per entry, and
 * events are pumped at most once per 50 ms. A copy or register failure is boxed and counted inside
 * its own function, so the loop goes on. A com::Error from elsewhere in the loop is reported as
 * "Processing" and ends the run without the final message. The run state carries the current file
 * name, the overwrite flag, the error count and the bar step between these functions.
 */
#include "programs/shelvright/modIO.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRadioButton>

#include "platform/com/Error.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Runtime.h"
#include "platform/shell/ShellExecute.h"
#include "platform/shell/VbError.h"
#include "programs/shelvright/FileCopy.h"
#include "programs/shelvright/forms/frmMain.h"
#include "programs/shelvright/modGen.h"
#include "programs/shelvright/modProp.h"

namespace shelvright::modIO {

namespace {

QString& toolFolder() {
  static QString folder;
  return folder;
}

// The shell's result for a program it could not start, as the error the run reports.
com::Error startFailure(int result, const QString& folder) {
  // The folder is checked first, so a missing destination folder is reported as "Path not found"
  // whatever the shell answered.
  if (!QFileInfo(folder).isDir())
    return com::Error(fso::kPathNotFound, shell::errorSource(), QStringLiteral("Path not found"));
  if (result == shell::se::kFileNotFound || result == shell::se::kPathNotFound)
    return com::Error(shell::vberr::kFileNotFound, shell::errorSource(), QStringLiteral("File not found"));
  return com::Error(fso::kPermissionDenied, shell::errorSource(), QStringLiteral("Permission denied"));
}

// Repaints at a steady rate while the run goes on, not after every file.
class Repaint {
 public:
  Repaint() { clock_.start(); }
  void maybe() {
    // Under 50 ms since the last pump: skip it, so a long list is not slowed by event processing
    // after every file.
    if (clock_.elapsed() < 50) return;
    forms::DoEvents();
    clock_.restart();
  }

 private:
  QElapsedTimer clock_;
};

}  // namespace

QString RegSvr32Path() {
  // An empty tool folder means none was set, and the program's own folder is used.
  const QString folder = toolFolder().isEmpty() ? forms::App::Path() : toolFolder();
  return QDir(folder).filePath(QStringLiteral("regsvr32"));
}

void SetToolFolder(const QString& folder) { toolFolder() = folder; }

void RunLibraries(frmMain& form, bool doRegister, bool doCopy) {
  if (!CheckLibraries(form)) return;
  modGen::RunState& state = modGen::State();
  state.ErrorCount = 0;
  const int count = form.File1->listCount();
  // CheckLibraries has already made sure count is above zero, which the step division in
  // ShowProgress needs.
  ShowProgress(form, 0, true, count);
  const bool all = form.optAll[0]->isChecked();
  Repaint repaint;
  try {
    for (int i = 0; i < count; ++i) {
      state.FileName = form.File1->list(i);
      if (all || form.File1->selected(i)) {
        if (doCopy) CopyLibrary(state.FileName);
        if (doRegister) RegisterLibrary(form, state.FileName);
      }
      // Called for every entry, counted or not, so the bar reaches full width on the last index:
      // with 4 entries the step is 1437.5, and index 3 sets 5750.
      ShowProgress(form, i, false);
      repaint.maybe();
    }
  } catch (const com::Error& e) {
    modGen::ReportError(e, QStringLiteral("Processing"));
    return;
  }
  QString text;
  if (all)
    text = state.ErrorCount == 0 ? QStringLiteral("All Files Installed Successfully!")
                                 : QStringLiteral("All Files Were Not Installed Succesfully");
  else
    text = state.ErrorCount == 0 ? QStringLiteral("All Selected Files Installed Successfully!")
                                 : QStringLiteral("All Selected Files Were Not Installed Succesfully");
  forms::MsgBox(text, forms::vbInformation, forms::App::Title());
}

bool CheckLibraries(frmMain& form) {
  const int count = form.File1->listCount();
  if (count == 0) {
    forms::MsgBox(QStringLiteral("No Libraries to install\r\nPlease select a directory with libraries in it\r\n"
                                 "Then select the libraries ou wish to install"),
                  forms::vbInformation, forms::App::Title());
    return false;
  }
  if (!form.optAll[1]->isChecked()) return true;
  for (int i = 0; i < count; ++i)
    if (form.File1->selected(i)) return true;
  forms::MsgBox(QStringLiteral("No Libraries selected to install\r\n"
                               "Please select libraries to install or select install all libraries"),
                forms::vbInformation, forms::App::Title());
  return false;
}

void CopyLibrary(const QString& name) {
  try {
    const modProp& prop = modGen::Prop();
    CopyFile(WithTrailingSlash(prop.Get_Source_fol()) + name, WithTrailingSlash(prop.Get_Dest_fol()) + name,
             modGen::State().Overwrite);
  } catch (const com::Error& e) {
    modGen::ReportError(e, QStringLiteral("Copying"));
  }
}

void RegisterLibrary(frmMain& form, const QString& name) {
  try {
    const QString folder = modGen::Prop().Get_Dest_fol();
    // The name is passed quoted and relative, with the destination folder as the working folder.
    const int result = shell::ShellExecute(&form, QStringLiteral("open"), RegSvr32Path(),
                                           QStringLiteral(" /s \"%1\"").arg(name), folder, shell::SW_SHOWNORMAL);
    // What regsvr32 makes of the file is not waited for; a program that never started is a failure.
    if (result <= 32) throw startFailure(result, folder);
  } catch (const com::Error& e) {
    modGen::ReportError(e, QStringLiteral("Registering"));
  }
}

void ShowProgress(frmMain& form, int index, bool init, int count) {
  modGen::RunState& state = modGen::State();
  if (init) {
    form.SetBarWidth(0);
    // Kept as the text of a double and read back: 15 significant digits.
    state.Step = QString::number(kBarWidth / count, 'g', 15).toDouble();
    return;
  }
  // index + 1 because the bar shows the entry just finished, so index 0 already fills one step.
  form.SetBarWidth(state.Step * (index + 1));
}

}  // namespace shelvright::modIO
