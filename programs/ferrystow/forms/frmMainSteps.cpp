// The step machine: Next and Back on the status bar, the pages per step and mode.
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

#include "controls/about/AboutClient.h"
#include "controls/folderbrowser/FolBrwClient.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/forms/App.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/KeyedStatusBar.h"
#include "platform/forms/Runtime.h"
#include "platform/forms/WindowHandle.h"
#include "programs/common/ProgramHooks.h"
#include "programs/ferrystow/forms/WizardPages.h"
#include "programs/ferrystow/forms/frmMain.h"
#include "programs/ferrystow/modGen.h"
#include "programs/ferrystow/modProp.h"

namespace ferrystow {

namespace {
// Held in pending_ while the folder or file page is empty; Next shows it instead of moving on.
const QString kSelectFolder = QStringLiteral("Please select a folder");
const QString kSelectFile = QStringLiteral("Please select a file");
}  // namespace

QString frmMain::Mode() const { return prop_->Get_Mode(); }

QWidget* frmMain::CurrentPage() const { return pages->currentWidget(); }

// A restore reads from the archive file and writes to the folder; a backup goes the other way.
QWidget* frmMain::SourcePage() const {
  return IsRestore() ? static_cast<QWidget*>(pagFile) : static_cast<QWidget*>(pagFolder);
}

QWidget* frmMain::DestPage() const {
  return IsRestore() ? static_cast<QWidget*>(pagFolder) : static_cast<QWidget*>(pagFile);
}

QString frmMain::Source() const {
  // Trimmed so blanks typed around a path never reach the archive classes.
  return (IsRestore() ? pagFile->txtFile->text() : pagFolder->txtFolder->text()).trimmed();
}

QString frmMain::Destination() const {
  return (IsRestore() ? pagFolder->txtFolder->text() : pagFile->txtFile->text()).trimmed();
}

void frmMain::ShowPage(QWidget* page) {
  const bool restore = IsRestore();
  // Both pages are told the mode on every show, so their wording always matches the current mode.
  pagFolder->setMode(restore);
  pagFile->setMode(restore);
  // The review is refilled on each visit, so it shows the paths as they stand now.
  if (page == pagReview) pagReview->fill(restore, Source(), Destination());
  pages->setCurrentWidget(page);
  // Must follow setCurrentWidget, because UpdatePending reads the current page.
  UpdatePending();
  if (page == pagFolder) pagFolder->txtFolder->setFocus();
  if (page == pagFile) pagFile->txtFile->setFocus();
}

// The folder and file pages hold their message until a path is entered.
void frmMain::UpdatePending() {
  // Example: a folder field holding only "  " trims to empty, so pending_ becomes kSelectFolder
  // and Next refuses.
  if (CurrentPage() == pagFolder)
    pending_ = pagFolder->txtFolder->text().trimmed().isEmpty() ? kSelectFolder : QString();
  else if (CurrentPage() == pagFile)
    pending_ = pagFile->txtFile->text().trimmed().isEmpty() ? kSelectFile : QString();
  else
    pending_.clear();
}

void frmMain::SetBackEnabled(bool enabled) { StatusBar1->panel(QStringLiteral("back"))->setEnabled(enabled); }

// Panel 3, counted from 1, is the unnamed stretching panel.
void frmMain::SetStatus(const QString& text) { StatusBar1->panel(3)->setText(text); }

void frmMain::StatusBar1_PanelClick(forms::StatusBarPanel* panel) {
  // The window paints and takes clicks during a run; it starts nothing else meanwhile.
  if (!panel || running_) return;
  const QString key = panel->key();
  if (key == QLatin1String("about")) {
    if (!About1) return;
    try {
      About1->call(about::kShowAbout);
    } catch (const com::Error& e) {
      forms::MsgBox(e.description, forms::vbExclamation, forms::App::Title());
    }
  } else if (key == QLatin1String("back")) {
    // A disabled Back panel still delivers clicks, so the panel is checked here.
    if (panel->isEnabled()) Back();
  } else if (key == QLatin1String("next")) {
    Next();
  }
}

void frmMain::Next() {
  // A run in progress answers nothing: its own steps move the wizard on.
  if (running_) return;
  // An empty folder or file field blocks the step with its message.
  if (!pending_.isEmpty()) {
    forms::MsgBox(pending_, forms::vbCritical, forms::App::Title());
    return;
  }
  const QString mode = Mode();
  if (mode != QLatin1String("0") && mode != QLatin1String("1")) {
    modGen::ShowError(QStringLiteral("Invalid mode"));
    return;
  }
  const bool restore = mode == QLatin1String("1");
  if (step_ == QLatin1String("welc")) {
    // When the chosen mode is switched off in the hidden options, Next on the welcome page does
    // nothing.
    if (!(restore ? prop_->Get_Mode1_en() : prop_->Get_Mode0_en())) return;
    ShowPage(SourcePage());
    step_ = QStringLiteral("source");
    SetBackEnabled(true);
  } else if (step_ == QLatin1String("source")) {
    ShowPage(DestPage());
    step_ = QStringLiteral("dest");
    SetBackEnabled(true);
  } else if (step_ == QLatin1String("dest")) {
    ShowPage(pagReview);
    step_ = QStringLiteral("review");
    SetBackEnabled(true);
  } else if (step_ == QLatin1String("review")) {
    SetBackEnabled(false);
    // A restore shows its progress too: the lines name every entry it renamed or left out.
    ShowPage(pagProcessing);
    step_ = QStringLiteral("processing");
    // Lets the processing page paint before Run blocks the event loop.
    forms::DoEvents();
    // Run ends in ShowFinish, which moves step_ to "finish".
    Run();
  } else if (step_ == QLatin1String("processing")) {
    SetBackEnabled(false);
  } else if (step_ == QLatin1String("finish")) {
    FinishAction();
  } else {
    modGen::ShowError(QStringLiteral("Invalid Step"));
  }
}

void frmMain::FinishAction() {
  // 0 means start again, 1 means quit, -1 means neither option is checked.
  const int finAct = pagFinish->optAgain->isChecked() ? 0 : pagFinish->optQuit->isChecked() ? 1 : -1;
  switch (finAct) {
    case 0:
      Form_Load();
      break;
    case 1:
      common::EndProgram();
      break;
    default:
      modGen::ShowError(QStringLiteral("Invalid FinAct"));
  }
}

void frmMain::Back() {
  if (running_) return;
  // Cleared here; ShowPage recomputes it for the page it shows.
  pending_.clear();
  // Back does nothing on the welcome, processing and finish steps.
  if (step_ == QLatin1String("source")) {
    ShowPage(pagWelc);
    step_ = QStringLiteral("welc");
    SetBackEnabled(false);
  } else if (step_ == QLatin1String("dest")) {
    ShowPage(SourcePage());
    step_ = QStringLiteral("source");
  } else if (step_ == QLatin1String("review")) {
    ShowPage(DestPage());
    step_ = QStringLiteral("dest");
  }
}

void frmMain::OpenArchive(const QString& archive) {
  QString path = archive.trimmed();
  // A path handed over in quotes (a file association does that) is the path without them.
  if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"')) path = path.mid(1, path.size() - 2);
  // Restore mode is set before the first Next, so that Next leads to the file page, which is the
  // restore's source.
  prop_->Set_Mode(QStringLiteral("1"));
  pagWelc->optRestore->setChecked(true);
  Next();
  pagFile->txtFile->setText(path);
  // Leads to the folder page; with an empty path it shows kSelectFile and stays on the file page
  // instead.
  Next();
  SetBackEnabled(true);
}

void frmMain::ShowFinish() {
  const bool restore = IsRestore();
  // failed_ picks the wording, and the paths are named in the mode's own order.
  QString text = failed_ ? QStringLiteral("You have not successfully ") : QStringLiteral("You have successfully ");
  if (restore)
    text += QStringLiteral("restored files in\n%1\nfrom\n%2").arg(Destination(), Source());
  else
    text += QStringLiteral("backed up\n%1\nto\n%2").arg(Source(), Destination());
  pagFinish->lblFinish->setText(text);
  // Only a restore lists changes; a backup passes an empty list, which hides the list.
  pagFinish->showChanges(restore ? changes_ : QStringList());
  // "Again" is preselected, so Next on the finish page restarts the wizard.
  pagFinish->optAgain->setChecked(true);
  ShowPage(pagFinish);
  step_ = QStringLiteral("finish");
  SetBackEnabled(false);
}

void frmMain::cmdBrowse_Click() {
  if (!FolBrw1) return;
  try {
    const QString title = IsRestore() ? QStringLiteral("Choose the folder to restore into")
                                      : QStringLiteral("Choose the folder to back up");
    const QString folder = FolBrw1->call(folbrw::kBrowse, {title, forms::hWnd(this)}).toString();
    // An empty result, as from a cancelled browse, leaves the field as it was.
    if (!folder.isEmpty()) pagFolder->txtFolder->setText(folder);
  } catch (const com::Error& e) {
    forms::MsgBox(e.description, forms::vbExclamation, forms::App::Title());
  }
}

void frmMain::cmdFile_Click() {
  forms::CommonDialog dialog;
  dialog.Filter = QStringLiteral("Tallowby backup (*.qzb)|*.qzb|All files (*.*)|*.*");
  dialog.FilterIndex = 1;
  dialog.DefaultExt = QStringLiteral("qzb");
  // The dialog opens at the path already typed.
  dialog.FileName = pagFile->txtFile->text();
  // With CancelError set, cancelling throws instead of returning, so the setText below is skipped
  // and the field keeps its text.
  dialog.CancelError = true;
  try {
    if (IsRestore()) {
      dialog.DialogTitle = QStringLiteral("Backup to restore");
      // Opening needs an existing file. Saving asks before overwriting and needs an existing
      // folder.
      dialog.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
      dialog.ShowOpen();
    } else {
      dialog.DialogTitle = QStringLiteral("Save the backup as");
      dialog.Flags = forms::cdlOFNOverwritePrompt | forms::cdlOFNPathMustExist | forms::cdlOFNHideReadOnly;
      dialog.ShowSave();
    }
    pagFile->txtFile->setText(dialog.FileName);
  } catch (const com::Error& e) {
    if (e.number != 32755) forms::MsgBox(e.description, forms::vbExclamation, forms::App::Title());
  }
}

}  // namespace ferrystow
