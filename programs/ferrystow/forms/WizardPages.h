#pragma once
// The wizard's pages: one widget per page, each with a heading and its own fields.
#include <QWidget>

#include "programs/ferrystow/forms/WrappingLabel.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace ferrystow {

// Heading, explanation, then the page's own fields.
class WizardPage : public QWidget {
  Q_OBJECT
 public:
  WizardPage(const QString& heading, QWidget* parent);
  QLabel* lblHeading;
  QLabel* lblExplain;

 protected:
  QVBoxLayout* body;
};

class WelcomePage : public WizardPage {
  Q_OBJECT
 public:
  explicit WelcomePage(QWidget* parent);
  QRadioButton* optBackup;
  QRadioButton* optRestore;
};

// A folder: what to back up, or where to restore.
class FolderPage : public WizardPage {
  Q_OBJECT
 public:
  explicit FolderPage(QWidget* parent);
  void setMode(bool restore);
  QLineEdit* txtFolder;
  QPushButton* cmdBrowse;
};

// An archive file: where to back up to, or what to restore.
class FilePage : public WizardPage {
  Q_OBJECT
 public:
  explicit FilePage(QWidget* parent);
  void setMode(bool restore);
  QLineEdit* txtFile;
  QPushButton* cmdFile;
};

class ReviewPage : public WizardPage {
  Q_OBJECT
 public:
  explicit ReviewPage(QWidget* parent);
  void fill(bool restore, const QString& source, const QString& destination);
  QLabel* lblMode;
  WrappingLabel* lblSource;
  WrappingLabel* lblDest;
};

class ProcessingPage : public WizardPage {
  Q_OBJECT
 public:
  explicit ProcessingPage(QWidget* parent);
  QListWidget* lstProgress;
  QProgressBar* prgProgress;
};

class FinishPage : public WizardPage {
  Q_OBJECT
 public:
  explicit FinishPage(QWidget* parent);
  // Lists the entries a restore renamed or left out; none hides the list.
  void showChanges(const QStringList& changes);
  WrappingLabel* lblFinish;
  QLabel* lblChanges;
  QListWidget* lstChanges;
  QRadioButton* optAgain;
  QRadioButton* optQuit;
};

}  // namespace ferrystow
