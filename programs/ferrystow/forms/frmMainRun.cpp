// The run: a backup through cZip or a restore through cUnzip, then the finish page.
#include <QApplication>
#include <QDir>
#include <QFile>

#include "controls/folderbrowser/FolBrwClient.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/forms/App.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Runtime.h"
#include "platform/zip/ZipLibrary.h"
#include "programs/ferrystow/forms/ProgressDisplay.h"
#include "programs/ferrystow/forms/WizardPages.h"
#include "programs/ferrystow/forms/frmMain.h"
#include "programs/ferrystow/modGen.h"
#include "programs/ferrystow/modIO.h"
#include "programs/ferrystow/modProp.h"

namespace ferrystow {

void frmMain::Run() {
  // Set first: closing, Next, Back, panel clicks and tray Exit all refuse while this is true.
  running_ = true;
  SetStatus(QStringLiteral("Preparing"));
  // failed_ and changes_ start empty on each run, so the finish page reports this run alone.
  failed_ = false;
  changes_.clear();
  const QString mode = Mode();
  // A backup knows how much of the archive is written; a restore shows a busy bar.
  progress_->start(mode == QLatin1String("0"));
  // "0" backs up and "1" restores; any other mode fails without touching files.
  if (mode == QLatin1String("0")) {
    Backup();
  } else if (mode == QLatin1String("1")) {
    Restore();
  } else {
    modGen::ShowError(QStringLiteral("Invalid mode"));
    failed_ = true;
  }
  // The bar ends at 100 on success and at 0 on failure.
  progress_->finish(failed_ ? 0 : 100);
  // Cleared before the finish page appears, so the wizard answers Next there again.
  running_ = false;
  ShowFinish();
  SetStatus(QStringLiteral("Complete"));
}

QString frmMain::WindowsFolder() const {
  // Without the folder browser control there is no folder; callers treat the empty string as "no
  // temporary folder".
  if (!FolBrw1) return {};
  try {
    return FolBrw1->call(folbrw::kGetSpecialFolderPath, {int32_t(folbrw::WINDOWS)}).toString();
  } catch (const com::Error& e) {
    // The error is logged, not shown; the empty result is all the caller sees.
    qWarning("%s", qPrintable(e.description));
    return {};
  }
}

void frmMain::RemoveStaleTempFiles() {
  const QString windows = WindowsFolder();
  // With the folder unknown, no cleanup is tried.
  if (windows.isEmpty()) return;
  // Each name modIO reports as removed is logged.
  for (const QString& name : modIO::RemoveStaleTempFiles(windows + QStringLiteral("/temp")))
    qInfo("removed %s, left by an earlier run", qPrintable(name));
}

void frmMain::AddProgress(const QString& text) {
  // The archive classes report names with "\": shown here as the paths they are.
  QString line = text;
  line.replace(u'\\', u'/');
  progress_->addLine(line);
}

void frmMain::clsUnzip_EntryChanged(bool renamed, const QString& name, const QString& writtenAs,
                                    const QString& reason) {
  // Example: name "docs/a.txt", writtenAs "docs/a_1.txt", reason "name taken" gives "docs/a.txt
  // restored as docs/a_1.txt (name taken)".
  changes_ << (renamed ? QStringLiteral("%1 restored as %2 (%3)").arg(name, writtenAs, reason)
                       : QStringLiteral("%1 left out (%2)").arg(name, reason));
}

void frmMain::Backup() {
  SetStatus(QStringLiteral("Backing Up Files"));
  // Held in a pointer so it can be dropped before the message box below, which then shows the
  // normal cursor.
  auto busy = std::make_unique<forms::BusyCursor>();
  const QString windows = WindowsFolder();
  std::unique_ptr<modIO::TempArchive> temp =
      windows.isEmpty() ? nullptr : modIO::TempArchive::Create(windows + QStringLiteral("/temp"));
  const QString tempArchive = temp ? temp->path() : QString();
  bool ok = temp != nullptr;
  // The failure goes to the progress list; the message box below follows because ok is false.
  if (!ok) AddProgress(QStringLiteral("No temporary file could be created in %1/temp").arg(windows));
  if (ok) {
    // The whole source tree ("*") is zipped relative to the source folder, with folder names and
    // directory entries kept. Recursion, freshening and hidden or system files follow the hidden
    // options.
    clsZip->setZipFile(tempArchive);
    clsZip->setBasePath(Source());
    clsZip->ClearFileSpecs();
    clsZip->AddFileSpec(QStringLiteral("*"));
    clsZip->setStoreFolderNames(true);
    clsZip->setRecurseSubDirs(prop_->Get_Recurse());
    clsZip->setStoreDirectories(true);
    clsZip->setFreshenFiles(prop_->Get_Freshen());
    clsZip->setIncludeSystemAndHiddenFiles(prop_->Get_SysHid());
    try {
      clsZip->Zip();
      // A zip that returns without throwing still fails unless its last result is ZE_OK.
      ok = clsZip->LastResult() == ziplib::ZE_OK;
    } catch (const com::Error& e) {
      AddProgress(e.description);
      ok = false;
    }
  }
  // The previous archive is replaced only by a complete new one.
  if (ok) {
    QString why;
    // Replaces the destination with the finished temporary archive; any reason for failure goes to
    // the progress list.
    ok = modIO::ReplaceFile(tempArchive, Destination(), &why);
    if (!ok) AddProgress(QStringLiteral("Could not write %1: %2").arg(Destination(), why));
  }
  temp.reset();
  // Dropped before the message box so the cursor is normal while it is shown.
  busy.reset();
  if (!ok) {
    forms::MsgBox(QStringLiteral("There was an error backing up your files"), forms::vbExclamation, forms::App::Title());
    failed_ = true;
  }
}

void frmMain::Restore() {
  SetStatus(QStringLiteral("Restoring Files"));
  clsUnzip->setZipFile(Source());
  clsUnzip->setUnzipFolder(Destination());
  // The archive class asks before overwriting. Whether to overwrite, and whether to take only
  // newer files, come from the hidden options.
  clsUnzip->setPromptToOverwrite(true);
  clsUnzip->setOverwriteExisting(prop_->Get_Overwrite());
  clsUnzip->setExtractOnlyNewer(prop_->Get_ExtractNew());
  clsUnzip->setUseFolderNames(true);
  clsUnzip->setCaseSensitiveFileNames(true);
  bool ok = false;
  try {
    // Scoped to the try block, so the busy cursor is gone before any message box below.
    const forms::BusyCursor busy;
    ok = clsUnzip->Unzip();
  } catch (const com::Error& e) {
    AddProgress(e.description);
  }
  // A thrown error leaves ok false, so it is reported like an Unzip that returned false.
  if (!ok) {
    forms::MsgBox(QStringLiteral("There was an error restoring your files"), forms::vbExclamation, forms::App::Title());
    failed_ = true;
  }
}

void frmMain::clsUnzip_PasswordRequest(QString& password, bool& cancel) {
  password = forms::InputBox(QStringLiteral("This backup is protected by a password. Enter the password:"),
                             forms::App::Title());
  // An empty answer cancels the request.
  cancel = password.isEmpty();
}

}  // namespace ferrystow
