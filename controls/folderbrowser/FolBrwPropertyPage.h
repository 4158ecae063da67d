#pragma once
// The design-time page of the folder browser control: the dialog's default title.
#include <QWidget>

class QLineEdit;

namespace folbrw {

class FolBrw;

class FolBrwPropertyPage : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool changed READ changed)

 public:
  FolBrwPropertyPage(FolBrw& folbrw, QWidget* parent = nullptr);
  bool changed() const { return changed_; }

 public slots:
  // Writes the title to the control and raises `applied`.
  void apply();

 signals:
  void applied();

 private:
  FolBrw& folbrw_;
  QLineEdit* txtTitle_;
  bool changed_ = false;
};

}  // namespace folbrw
