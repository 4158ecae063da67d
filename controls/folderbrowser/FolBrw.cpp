/*
 * Implements a control that, when enabled, shows a folder-choosing dialog owned by a given window,
 * and also returns special-folder paths, the temporary folder and new temporary files. Its three
 * properties (icon, title, enabled) are kept in fields and loaded from and saved to a property
 * bag. Each setter reports the change by name. When the caller passes the marker title, Browse
 * uses the stored title instead.
 */
#include "controls/folderbrowser/FolBrw.h"

#include "controls/folderbrowser/FolBrwPropertyPage.h"
#include "platform/com/Error.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/WindowHandle.h"
#include "platform/shell/FolderLocations.h"
#include "platform/shell/TempFiles.h"

namespace folbrw {
namespace {
const QString kSource = QStringLiteral("Folder_Browser.FolBrw");
// Passed as the window title, this marker selects the Title property; the dispatch table fills it
// in when a caller leaves the title out.
const QString kDefaultTitleMark = QStringLiteral("|");
}  // namespace

FolBrw::FolBrw() { setExtent(540, 540); }

// The requested size is ignored, so the control returns to the same fixed extent however the host
// sizes it.
void FolBrw::resize(int, int) { setExtent(540, 540); }

void FolBrw::initProperties() {
  icon_.reset();
  title_.clear();
  enabled_ = true;
}

void FolBrw::readProperties(const com::PropertyBag& bag) {
  enabled_ = bag.read(QStringLiteral("Enabled"), true).toBool();
  title_ = bag.read(QStringLiteral("Title"), QString()).toString();
  // Unlike Enabled and Title, the icon is read with no fallback value.
  icon_ = com::Picture::from(bag.read(QStringLiteral("icon")));
}

void FolBrw::writeProperties(com::PropertyBag& bag) const {
  bag.write(QStringLiteral("Enabled"), enabled_, true);
  bag.write(QStringLiteral("Title"), title_, QString());
  // The icon is written only when one is set, so a bag saved without an icon has no icon entry at
  // all.
  if (icon_) bag.write(QStringLiteral("icon"), com::DispatchPtr(icon_));
}

QWidget* FolBrw::createPropertyPage(QWidget* parent) { return new FolBrwPropertyPage(*this, parent); }

void FolBrw::setIcon(std::shared_ptr<com::Picture> picture) {
  icon_ = std::move(picture);
  propertyChanged(QStringLiteral("icon"));
}

void FolBrw::setTitle(const QString& text) {
  title_ = text;
  propertyChanged(QStringLiteral("Title"));
}

void FolBrw::setEnabled(bool on) {
  enabled_ = on;
  propertyChanged(QStringLiteral("Enabled"));
}

QString FolBrw::GetSpecialFolderPath(int32_t specialFolder) const {
  return shell::SHGetSpecialFolderPath(specialFolder, /*create=*/false);
}

QString FolBrw::Browse(const QString& windowTitle, int32_t ownerHWnd) const {
  // Disabled is checked first, so a disabled control returns empty text even for owner 0, without
  // raising the owner error.
  if (!enabled_) return {};
  // Only the exact text "|" selects the Title property; an empty string is passed on as an empty
  // dialog title.
  const QString text = windowTitle == kDefaultTitleMark ? title_ : windowTitle;
  // Owner 0 is rejected before any dialog shows; a nonzero handle goes to windowFromHandle as is,
  // and that call gives null for a handle naming no window.
  if (ownerHWnd == 0) throw com::Error(kErrInvalidOwner, kSource, QStringLiteral("Invalid owner form hWnd"));
  return forms::BrowseForFolder(forms::windowFromHandle(ownerHWnd), text);
}

QString FolBrw::GetTempPath() const { return shell::GetTempPath(); }

// The file is made in the temporary folder with the prefix "api", and a unique number of 0 lets
// the shell pick the name; two calls give two different empty files.
QString FolBrw::MakeTempFile() const { return shell::GetTempFileName(shell::GetTempPath(), QStringLiteral("api"), 0); }

}  // namespace folbrw
