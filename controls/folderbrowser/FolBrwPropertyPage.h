#pragma once
// The design-time page of the folder browser control: the dialog's default title.
#include "platform/com/PropertyPage.h"

class QLineEdit;

namespace folbrw {

class FolBrw;

class FolBrwPropertyPage : public com::PropertyPage {
  Q_OBJECT

 public:
  FolBrwPropertyPage(FolBrw& folbrw, QWidget* parent = nullptr);

 protected:
  void readFields() override;
  void writeFields() override;

 private:
  FolBrw& folbrw_;
  QLineEdit* txtTitle_;
};

}  // namespace folbrw
