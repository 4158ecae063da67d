/*
 * Builds the launcher form and defers all work to the first tick of a one-millisecond timer. That
 * tick reads the command line and either shows the usage text, opens Explorer at the parent of the
 * program folder, or looks the name up through the registry control and starts it. Every outcome
 * ends through end_, and a successful start ends on the second timer's tick. The constructor order
 * matters: labels exist before the text boxes make them buddies, both exist before layout, and
 * hosted controls are placed before Form_Load writes the registry entry.
 */
#include "programs/hopstart/forms/frmMain.h"

#include <QDebug>
#include <QGridLayout>
#include <QIcon>
#include <QPixmap>
#include <QVBoxLayout>

#include "controls/registry/RegClient.h"
#include "controls/tray/TrayClient.h"
#include "platform/com/Error.h"
#include "platform/com/HostedControl.h"
#include "platform/com/PropertyBag.h"
#include "programs/common/PlacedControl.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Runtime.h"
#include "platform/forms/SuiteLogo.h"
#include "platform/shell/ShellExecute.h"
#include "programs/hopstart/Module1.h"

namespace hopstart {
namespace {

// A QPointer, so loaded() returns nullptr once the form has been destroyed.
QPointer<frmMain> loadedForm;

const QString kCrLf = QStringLiteral("\r\n");
const QString kReinstall = QStringLiteral("If problem continues unistalll & reinstall ZUB");

// The usage lines are joined with CR LF, including one blank line after the command form.
QString usageText() {
  return QStringList{QStringLiteral("Usage:"), QStringLiteral("hopstart.exe [appname]"), QString(),
                     QStringLiteral("[appname] = Name of any installed ZUB program"),
                     QStringLiteral("ex. Rolodane, Ferrystow, etc")}
      .join(kCrLf);
}

// Only blanks count: a tab or a quote is part of the name.
QString trimBlanks(const QString& text) {
  // Only spaces are removed from the ends. "  Rolodane\t " becomes "Rolodane\t", and all blanks
  // become "", which shows the usage text.
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first] == u' ') ++first;
  while (last > first && text[last - 1] == u' ') --last;
  return text.mid(first, last - first);
}

}  // namespace

frmMain::frmMain(EndProgram endProgram, QWidget* parent)
    : QWidget(parent), end_(endProgram ? std::move(endProgram) : [] { forms::End(); }) {
  loadedForm = this;
  createLabels();
  createTextBoxes();
  createTimers();
  arrangeControls();
  placeHostedControls();
  Form_Load();
}

frmMain::~frmMain() = default;

frmMain* frmMain::loaded() { return loadedForm.data(); }

void frmMain::createLabels() {
  Label1 = new QLabel(QStringLiteral("Please wait while I search for and run the selected ZUB program"), this);
  Label1->setWordWrap(true);
  Label2 = new QLabel(QStringLiteral("Program"), this);
  Label3 = new QLabel(QStringLiteral("Location"), this);
  Label4 = new QLabel(QStringLiteral("Status"), this);
}

void frmMain::createTextBoxes() {
  txtProg = new QLineEdit(this);
  txtLoc = new QLineEdit(this);
  txtStat = new QLineEdit(this);
  Label2->setBuddy(txtProg);
  Label3->setBuddy(txtLoc);
  Label4->setBuddy(txtStat);
}

void frmMain::createTimers() {
  // Both timers are single-shot at 1 ms, so each handler runs once, after the constructor has
  // returned and the event loop is running.
  for (QTimer* timer : {&Timer1, &Timer2}) {
    timer->setInterval(1);
    timer->setSingleShot(true);
  }
  connect(&Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
  connect(&Timer2, &QTimer::timeout, this, &frmMain::Timer2_Timer);
}

void frmMain::arrangeControls() {
  setWindowTitle(forms::App::Title());
  setWindowIcon(QIcon(QPixmap::fromImage(forms::suiteLogo(32))));
  auto* fields = new QGridLayout;
  fields->setColumnStretch(1, 1);
  const std::pair<QLabel*, QLineEdit*> rows[] = {{Label2, txtProg}, {Label3, txtLoc}, {Label4, txtStat}};
  int row = 0;
  for (const auto& [label, box] : rows) {
    fields->addWidget(label, row, 0);
    fields->addWidget(box, row++, 1);
  }
  auto* form = new QVBoxLayout(this);
  form->addWidget(Label1);
  form->addSpacing(6);
  form->addLayout(fields);
  // The starting width is 420 and the height is fixed at the size hint, so only the width can
  // change.
  resize(420, sizeHint().height());
  setFixedHeight(sizeHint().height());
}

void frmMain::placeHostedControls() {
  // The icon only tells that the launcher runs; without it the launcher still does its job.
  Tray1 = common::placeControl(tray::kProgId, QStringLiteral(":/hopstart/frmMain.Tray1.json"), this);
  Reg1 = common::placeControl(reg::kProgId, QStringLiteral(":/hopstart/frmMain.Reg1.json"), this);
}

void frmMain::Form_Load() {
  saveOwnEntry();
  Timer1.start();
}

void frmMain::saveOwnEntry() {
  // A failed write is not the user's concern: the launcher goes on either way.
  if (!Reg1) return;
  try {
    // Stores this executable's full path under the value name "hopstart".
    reg::RegClient(Reg1->object())
        .SaveValue(QStringLiteral("hopstart"), forms::App::Path() + u'/' + forms::App::EXEName());
  } catch (const com::Error& e) {
    qWarning().noquote() << "the launcher's own entry cannot be written:" << e.description;
  }
}

void frmMain::Timer1_Timer() {
  Timer1.stop();
  try {
    const QString command = trimBlanks(forms::App::Command());
    if (command.isEmpty()) {
      forms::MsgBox(usageText(), forms::vbOKOnly, forms::App::Title());
      endProgram();
      return;
    }
    programName_ = command;
    // "explore" is matched in any case and skips the registry lookup. Explorer is rooted at
    // App::Path + "/../". The empty directory lets ShellOpen fill in App::Path.
    if (programName_.toLower() == QStringLiteral("explore")) {
      QString file = QStringLiteral("explorer.exe");
      QString parameters = QStringLiteral("/e,/root,") + forms::App::Path() + QStringLiteral("/../");
      QString directory;
      ShellOpen(file, parameters, directory);
      Timer2.start();
      return;
    }
    txtProg->setText(programName_);
    txtStat->setText(QStringLiteral("Attempting to run ") + programName_);
    // A missing Reg1 raises kCantCreateObject here, which the catch below turns into the
    // launch-error message. An empty result means the name is not installed.
    programPath_ = installedPath(programName_);
    if (programPath_.isEmpty()) {
      forms::MsgBox(QStringLiteral("Program not found") + kCrLf + kReinstall, forms::vbInformation,
                    forms::App::Title());
      endProgram();
      return;
    }
    // The form hides once the program is started, and Timer2 ends the launcher on its next tick.
    shell::Shell(programPath_, 1);
    hide();
    Timer2.start();
  } catch (const com::Error& e) {
    qWarning().noquote() << "cannot launch" << programName_ << ":" << e.number << e.description;
    forms::MsgBox(QStringLiteral("Error launching selected ZUB program") + kCrLf + kReinstall, forms::vbInformation,
                  forms::App::Title());
    endProgram();
  }
}

void frmMain::Timer2_Timer() {
  Timer2.stop();
  endProgram();
}

// The empty default means a name with no value comes back as an empty string rather than raising.
QString frmMain::installedPath(const QString& name) {
  if (!Reg1) com::raise(com::err::kCantCreateObject);
  return reg::RegClient(Reg1->object()).GetValue(name, QString()).toString();
}

void frmMain::endProgram() { end_(); }

}  // namespace hopstart
