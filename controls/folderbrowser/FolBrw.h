#pragma once
// The folder browser control: asks the person for a folder, and finds the special folders, the
// temporary folder and new temporary files.
#include <memory>

#include "controls/folderbrowser/FolBrwClient.h"
#include "platform/com/Control.h"
#include "platform/com/Picture.h"

namespace folbrw {

class FolBrw final : public com::Control {
 public:
  FolBrw();

  com::Variant invoke(com::DispId id, com::Invoke kind, com::Args& args) override;
  const com::TypeInfo& typeInfo() const override;

  void initProperties() override;
  void readProperties(const com::PropertyBag& bag) override;
  void writeProperties(com::PropertyBag& bag) const override;
  // Invisible at run time: always 540 twips square.
  void resize(int widthTwips, int heightTwips) override;
  QWidget* createPropertyPage(QWidget* parent) override;

  QString GetSpecialFolderPath(int32_t specialFolder) const;
  // "" when disabled or cancelled; error kErrInvalidOwner without an owner window.
  QString Browse(const QString& windowTitle, int32_t ownerHWnd) const;
  QString GetTempPath() const;
  QString MakeTempFile() const;

  std::shared_ptr<com::Picture> icon() const { return icon_; }
  void setIcon(std::shared_ptr<com::Picture> picture);
  QString title() const { return title_; }
  void setTitle(const QString& text);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

 private:
  std::shared_ptr<com::Picture> icon_;
  QString title_;
  bool enabled_ = true;
};

}  // namespace folbrw
