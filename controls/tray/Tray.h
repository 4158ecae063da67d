#pragma once
// The tray control: one notification-area icon for the form that hosts it, and the shell's mouse
// messages for that icon turned into Click, DblClick, MouseDown, MouseUp and MouseMove events.
#include <memory>
#include <set>

#include "controls/tray/TrayClient.h"
#include "platform/com/Control.h"
#include "platform/com/Picture.h"
#include "platform/shell/NotifyIcon.h"

namespace tray {

inline const QString kDefaultToolTip = QStringLiteral("Tallowby Tray Control");

class Tray final : public com::Control, public shell::NotifyIconSink {
 public:
  Tray();
  ~Tray() override;

  com::Variant invoke(com::DispId id, com::Invoke kind, com::Args& args) override;
  const com::TypeInfo& typeInfo() const override;

  void initProperties() override;
  void readProperties(const com::PropertyBag& bag) override;
  void writeProperties(com::PropertyBag& bag) const override;
  // Invisible at run time: always 540 twips square.
  void resize(int widthTwips, int heightTwips) override;
  QWidget* createPropertyPage(QWidget* parent) override;

  // The shell's callback: a mouse message that happened over the icon.
  void notifyIconMessage(int message) override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  std::shared_ptr<com::Picture> picture() const { return picture_; }
  void setPicture(std::shared_ptr<com::Picture> picture);
  QString toolTip() const { return toolTip_; }
  void setToolTip(const QString& text);
  bool inTray() const { return inTray_; }
  void setInTray(bool on);

 private:
  void fillRecord();
  void writeTip();
  void notify(uint32_t message);
  void raiseMouse(com::DispId event, int32_t button, int16_t shift);

  bool enabled_ = true;
  std::shared_ptr<com::Picture> picture_;
  QString toolTip_ = kDefaultToolTip;
  bool inTray_ = false;
  shell::NOTIFYICONDATA record_;
  std::set<uintptr_t> addedIds_;  // every icon id the shell accepted, taken down at the end
};

// The icon shown while the control has no picture of its own.
QIcon defaultTrayIcon();

}  // namespace tray
