/*
 * Program-wide state and the start-up and shut-down sequence. Main shows the splash, creates the
 * main window through LoadVariables and optionally loads the spell dictionary. It then lets the
 * command line open or print a file before any empty document is made. The main window, splash,
 * document counter and dictionary flag live in file-level variables. The QPointers become null by
 * themselves when their windows are deleted, and MainWindow callers see that.
 */
#include "programs/quillmere/modGeneral.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>

#include "controls/registry/RegClient.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Printing.h"
#include "platform/forms/Runtime.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/spell/SpellClient.h"
#include "programs/common/ProgramHooks.h"
#include "programs/common/frmSplash.h"
#include "programs/quillmere/Icons.h"
#include "programs/quillmere/forms/frmDoc.h"
#include "programs/quillmere/forms/frmMain.h"
#include "programs/quillmere/forms/frmWait.h"
#include "programs/quillmere/modIO.h"
#include "programs/quillmere/modProp.h"

namespace quillmere::modGeneral {

namespace {
QPointer<frmMain> g_main;
QPointer<common::frmSplash> g_splash;
int16_t g_counter = 0;
bool g_dictionaryLoaded = false;

// The start-up status line on the splash.
void Status(const QString& text) {
  if (g_splash && g_splash->Label1) g_splash->Label1->setText(text);
  forms::DoEvents();
}

void UnloadSplash() {
  if (g_splash) g_splash->unload();
  g_splash = nullptr;
}
}  // namespace

int16_t& DocumentCounter() { return g_counter; }
bool& DictionaryLoaded() { return g_dictionaryLoaded; }
frmMain* MainWindow() { return g_main; }

frmMain* Main() {
  // Every window and message box of the program carries its icon.
  QApplication::setWindowIcon(ProgramIcon());
  g_splash = common::frmSplash::showSplash(true);
  forms::DoEvents();
  // This must come before any use of g_main below, since it is what creates the main window.
  LoadVariables();
  Status(QStringLiteral("Loading..."));
  if (g_main->Prop().Get_StartupDicLoad()) LoadDictionary(true, false);
  // Restores the plain status after the dictionary step changed it.
  Status(QStringLiteral("Loading..."));
  g_main->show();
  // The splash is brought back in front of the newly shown main window.
  if (g_splash) g_splash->activateWindow();
  forms::DoEvents();
  frmMain* main = g_main;
  // With a file named, ProcessCommandLine has already unloaded the splash, and no automatic new
  // document is made.
  if (ProcessCommandLine()) return main;
  if (main->Prop().Get_AutoNew()) modIO::NewDocument();
  UnloadSplash();
  return main;
}

void LoadVariables() {
  Status(QStringLiteral("Loading variables..."));
  g_counter = 0;
  g_dictionaryLoaded = false;
  auto* main = new frmMain;
  // Closing the window deletes it, and g_main then reads null.
  main->setAttribute(Qt::WA_DeleteOnClose);
  g_main = main;
  try {
    // The program's name, file and folder are recorded through the registry control when it
    // exists; a failure is only logged.
    if (main->Reg1) reg::RegClient(main->Reg1->object()).SaveAppData(QStringLiteral("Quillmere"), forms::App::EXEName(), forms::App::Path());
  } catch (const com::Error& e) {
    qWarning("Quillmere's location not recorded: %s", qPrintable(e.description));
  }
}

QString DictionaryFile(frmMain& main) {
  // The folder setup recorded; beside the program when there is none.
  QString shared;
  try {
    if (main.Reg1) shared = reg::RegClient(main.Reg1->object()).GetAppData(QStringLiteral("Shared"));
  } catch (const com::Error&) {
  }
  if (shared.isEmpty()) shared = forms::App::Path() + QStringLiteral("/Shared/");
  // Example: a recorded folder C:/Suite/Shared gives C:/Suite/Shared/zubdic.dll.
  if (!shared.endsWith(QLatin1Char('/'))) shared += QLatin1Char('/');
  return shared + QStringLiteral("zubdic.dll");
}

bool LoadDictionary(bool onSplash, bool withBusy) {
  frmMain* main = g_main;
  // Without a main window this returns false and shows no message.
  if (!main) return false;
  if (onSplash) Status(QStringLiteral("Loading Dictionary..."));
  if (withBusy) frmWait::SetMessage(QStringLiteral("Loading Dictionary..."), main);
  QString failure;
  if (!main->VBSpell1) {
    failure = QStringLiteral("The spell checker is not installed.");
  } else {
    try {
      main->VBSpell1->let(spell::kDictionary, DictionaryFile(*main));
      main->VBSpell1->call(spell::kLoadDictionary);
    } catch (const com::Error& e) {
      failure = e.description;
    }
  }
  // The busy message is removed before any failure message box.
  if (withBusy) frmWait::Unload();
  if (!failure.isEmpty()) {
    forms::MsgBox(QStringLiteral("The spelling dictionary could not be loaded.\r\n") + failure, forms::vbExclamation,
                  forms::App::Title());
    return false;
  }
  g_dictionaryLoaded = true;
  return true;
}

bool ProcessCommandLine() {
  const QString command = forms::App::Command().trimmed();
  if (command.isEmpty()) return false;
  // A switch is a slash and one letter standing alone ("/p file"); a command line that starts with a
  // slash otherwise is an absolute path.
  QString path = command;
  // Examples: "/p a.rtf" has a switch, since its third character is a space; "/home/a.rtf" has
  // none; "/p" alone has one with an empty path.
  const bool hasSwitch =
      command.startsWith(QLatin1Char('/')) && (command.size() <= 2 || command.at(2).isSpace() || command.at(1).isSpace());
  if (hasSwitch) path = path.mid(2).trimmed();
  // A switch with no path names nothing to open: start as usual.
  if (path.isEmpty()) return false;
  frmDoc* doc = modIO::OpenDocument(path);
  UnloadSplash();
  // Only a lower-case /p prints; any other switch letter just opens the file.
  if (hasSwitch && command.startsWith(QLatin1String("/p"))) {
    // The exit code stays 1 unless printing and EndDoc both succeed, including when the file did
    // not open.
    int exitCode = 1;
    if (doc) {
      frmWait::SetMessage(QStringLiteral("Printing Document..."), g_main);
      try {
        doc->RTB->SelPrint(forms::printer().hDC());
        forms::printer().EndDoc();
        exitCode = 0;
      } catch (const com::Error& e) {
        frmWait::Unload();
        forms::MsgBox(QStringLiteral("The document could not be printed.\r\n") + e.description, forms::vbExclamation,
                      forms::App::Title());
      }
      // The flag is set on the printed document before Unload tears the windows down.
      doc->IO_uloadbp = true;
    }
    // A file that did not open prints nothing: its message has been shown.
    Unload();
    common::EndProgram(exitCode);
  }
  return true;
}

void UpdateMenus() {
  if (g_main) g_main->UpdateMenus();
}

void SetCaption(QWidget& window, const QString& text) {
  if (auto* doc = qobject_cast<frmDoc*>(&window))
    doc->SetCaption(text);
  else
    window.setWindowTitle(text);
}

QString GetParentFolder(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return QString();
  // Examples: /a/b.rtf gives /a, /b.rtf gives /, and b.rtf gives an empty string; only forward
  // slashes count.
  if (slash == 0) return QStringLiteral("/");
  return path.left(slash);
}

void Unload() {
  frmWait::Unload();
  UnloadSplash();
  if (!g_main) return;
  frmMain* main = g_main;
  // Cleared first, so a second Unload, or MainWindow during the teardown, finds no window.
  g_main = nullptr;
  main->UnloadNow();
  delete main;
}

}  // namespace quillmere::modGeneral
