/*
 * Builds the wizard's pages as plain widgets. Each derives from WizardPage, which owns a heading,
 * an explanation label and the vertical body layout that subclasses append their controls to. The
 * folder and file pages serve both backup and restore and take their wording from setMode. The
 * review page is filled before a run, and the finish page lists renamed or left-out entries
 * through showChanges.
 */
#include "programs/ferrystow/forms/WizardPages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "programs/ferrystow/forms/WrappingLabel.h"

namespace ferrystow {

// The heading is bold at 1.5 times the default point size. The body layout is set on this page,
// and subclass widgets go below the explanation after 12 pixels of spacing.
WizardPage::WizardPage(const QString& heading, QWidget* parent) : QWidget(parent) {
  lblHeading = new QLabel(heading, this);
  QFont font = lblHeading->font();
  font.setPointSizeF(font.pointSizeF() * 1.5);
  font.setBold(true);
  lblHeading->setFont(font);
  lblExplain = new QLabel(this);
  lblExplain->setWordWrap(true);
  body = new QVBoxLayout(this);
  body->addWidget(lblHeading);
  body->addSpacing(6);
  body->addWidget(lblExplain);
  body->addSpacing(12);
}

WelcomePage::WelcomePage(QWidget* parent) : WizardPage(QStringLiteral("Welcome to Ferrystow"), parent) {
  lblExplain->setText(QStringLiteral("This wizard packs a folder into a backup file, or restores a backup file "
                                     "into a folder.\n\nWhat would you like to do?"));
  // Neither button is checked here, so the caller picks one before Next; & marks the Alt shortcut
  // letter.
  optBackup = new QRadioButton(QStringLiteral("&Back up a folder"), this);
  optRestore = new QRadioButton(QStringLiteral("&Restore a backup"), this);
  body->addWidget(optBackup);
  body->addWidget(optRestore);
  body->addStretch(1);
  auto* hint = new QLabel(QStringLiteral("Click Next > to continue."), this);
  body->addWidget(hint);
}

// The heading starts empty because setMode(false) writes both the heading and the explanation in
// the backup wording.
FolderPage::FolderPage(QWidget* parent) : WizardPage(QString(), parent) {
  txtFolder = new QLineEdit(this);
  txtFolder->setClearButtonEnabled(true);
  cmdBrowse = new QPushButton(QStringLiteral("B&rowse..."), this);
  auto* row = new QHBoxLayout;
  row->addWidget(txtFolder, 1);
  row->addWidget(cmdBrowse);
  body->addLayout(row);
  body->addStretch(1);
  setMode(false);
}

// For a backup this folder is the source; for a restore it is the destination.
void FolderPage::setMode(bool restore) {
  lblHeading->setText(restore ? QStringLiteral("Restore into") : QStringLiteral("Folder to back up"));
  lblExplain->setText(restore ? QStringLiteral("Choose the folder the files are restored into.")
                              : QStringLiteral("Choose the folder to back up. Its files are packed into one backup file."));
}

FilePage::FilePage(QWidget* parent) : WizardPage(QString(), parent) {
  txtFile = new QLineEdit(this);
  txtFile->setClearButtonEnabled(true);
  cmdFile = new QPushButton(QStringLiteral("B&rowse..."), this);
  auto* row = new QHBoxLayout;
  row->addWidget(txtFile, 1);
  row->addWidget(cmdFile);
  body->addLayout(row);
  body->addStretch(1);
  setMode(false);
}

// For a backup this file is where the archive is saved; for a restore it is the archive that is
// read.
void FilePage::setMode(bool restore) {
  lblHeading->setText(restore ? QStringLiteral("Backup to restore") : QStringLiteral("Backup file"));
  lblExplain->setText(restore ? QStringLiteral("Choose the backup file (.qzb) to restore.")
                              : QStringLiteral("Choose where to save the backup file (.qzb). An existing backup "
                                               "file of that name is replaced."));
}

ReviewPage::ReviewPage(QWidget* parent) : WizardPage(QStringLiteral("Ready to start"), parent) {
  lblExplain->setText(QStringLiteral("Check your choices. Click Next > to start, or < Back to change them."));
  lblMode = new QLabel(this);
  lblSource = new WrappingLabel(this);
  lblDest = new WrappingLabel(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Task:"), lblMode);
  form->addRow(QStringLiteral("From:"), lblSource);
  form->addRow(QStringLiteral("To:"), lblDest);
  body->addLayout(form);
  body->addStretch(1);
}

// Shows the strings as given, with no check that the paths exist.
void ReviewPage::fill(bool restore, const QString& source, const QString& destination) {
  lblMode->setText(restore ? QStringLiteral("Restore a backup") : QStringLiteral("Back up a folder"));
  lblSource->setText(source);
  lblDest->setText(destination);
}

ProcessingPage::ProcessingPage(QWidget* parent) : WizardPage(QStringLiteral("Working"), parent) {
  lblExplain->setText(QStringLiteral("Please wait while your files are processed."));
  prgProgress = new QProgressBar(this);
  // Starts as a 0 to 100 bar at 0. Uniform item sizes let the list skip measuring each of the
  // thousands of lines a run can add.
  prgProgress->setRange(0, 100);
  prgProgress->setValue(0);
  lstProgress = new QListWidget(this);
  lstProgress->setUniformItemSizes(true);
  body->addWidget(prgProgress);
  body->addWidget(lstProgress, 1);
}

FinishPage::FinishPage(QWidget* parent) : WizardPage(QStringLiteral("Finished"), parent) {
  lblFinish = new WrappingLabel(this);
  lblChanges = new QLabel(this);
  lblChanges->setWordWrap(true);
  lstChanges = new QListWidget(this);
  lstChanges->setUniformItemSizes(true);
  // Room for at least four lines of changes.
  lstChanges->setMinimumHeight(lstChanges->fontMetrics().lineSpacing() * 4);
  optAgain = new QRadioButton(QStringLiteral("Run Wizard Again"), this);
  optQuit = new QRadioButton(QStringLiteral("Quit"), this);
  // Run Wizard Again is the default, so Next on this page starts over unless Quit is chosen.
  optAgain->setChecked(true);
  lblExplain->setVisible(false);
  body->addWidget(lblFinish);
  body->addSpacing(6);
  body->addWidget(lblChanges);
  body->addWidget(lstChanges, 1);
  body->addSpacing(6);
  body->addWidget(optAgain);
  body->addWidget(optQuit);
  body->addStretch(0);
  body->addWidget(new QLabel(QStringLiteral("Click Next > to go on."), this));
  // Starts with no changes, which hides the label and the list.
  showChanges({});
}

void FinishPage::showChanges(const QStringList& changes) {
  lstChanges->clear();
  lstChanges->addItems(changes);
  // One change reads "1 entry was ..."; three read "3 entries were ...". With none, both widgets
  // are hidden below.
  lblChanges->setText(changes.size() == 1 ? QStringLiteral("1 entry was restored under another name or left out:")
                                          : QStringLiteral("%1 entries were restored under another name or left out:")
                                                .arg(changes.size()));
  lblChanges->setVisible(!changes.isEmpty());
  lstChanges->setVisible(!changes.isEmpty());
}

}  // namespace ferrystow
