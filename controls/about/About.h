#pragma once
// The about control: the suite's about box with a way into a program's hidden options (the right
// password typed into the box raises HiddenMenu after it closes), and a splash window.
#include <QPointer>
#include <memory>

#include "controls/about/AboutClient.h"
#include "platform/com/Control.h"
#include "platform/com/Picture.h"

namespace about {

class frmSplash;

class About final : public com::Control {
 public:
  About();
  ~About() override;

  com::Variant invoke(com::DispId id, com::Invoke kind, com::Args& args) override;
  const com::TypeInfo& typeInfo() const override;

  void initProperties() override;
  void readProperties(const com::PropertyBag& bag) override;
  void writeProperties(com::PropertyBag& bag) const override;
  // Invisible at run time: always 540 twips square.
  void resize(int widthTwips, int heightTwips) override;
  QWidget* createPropertyPage(QWidget* parent) override;

  void ShowAbout();
  void ShowSplash();
  void HideSplash();

  // The persisted properties, as the property page reads and writes them.
  QString appName() const { return appName_; }
  void setAppName(const QString& text);
  QString version() const { return version_; }
  void setVersion(const QString& text);
  std::shared_ptr<com::Picture> logo() const { return logo_; }
  void setLogo(std::shared_ptr<com::Picture> picture);
  std::shared_ptr<com::Picture> splashLogo() const { return splashLogo_; }
  void setSplashLogo(std::shared_ptr<com::Picture> picture);
  QString hiddenMenuPass() const { return hiddenMenuPass_; }
  void setHiddenMenuPass(const QString& text);
  QString specialThanks() const { return specialThanks_; }
  void setSpecialThanks(const QString& text);
  bool showSpecialThanks() const { return showSpecialThanks_; }
  void setShowSpecialThanks(bool on);

 private:
  // Where no person can answer, the box's password comes from the interaction seam.
  bool askPasswordUnattended();

  QString appName_;
  QString version_;
  std::shared_ptr<com::Picture> logo_;
  QString hiddenMenuPass_;
  std::shared_ptr<com::Picture> splashLogo_;
  QString specialThanks_;
  bool showSpecialThanks_ = false;
  QPointer<frmSplash> splash_;
};

// This library's own version, major.minor.revision: the default Version.
QString libraryVersion();
// The suite's logo, drawn; the default Logo.

}  // namespace about
