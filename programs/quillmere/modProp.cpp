/*
 * Reads and writes the editor's settings through `settings_`: four Boolean flags, each with a
 * fixed default, and the OSloc folder text. TrayShow is the only flag whose default is off.
 * OSloc's default is the documents folder reported by the folder-browser control. Every getter and
 * setter goes straight to `settings_`, so nothing is cached here and each read sees the stored
 * value.
 */
#include "programs/quillmere/modProp.h"

#include "controls/folderbrowser/FolBrwClient.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"

namespace quillmere {

bool modProp::Get_AutoNew() const { return settings_.flag(QStringLiteral("AutoNew"), true); }
bool modProp::Get_TrayShow() const { return settings_.flag(QStringLiteral("TrayShow"), false); }
bool modProp::Get_StickyBtn() const { return settings_.flag(QStringLiteral("StickyBtn"), true); }
bool modProp::Get_StartupDicLoad() const { return settings_.flag(QStringLiteral("StartupDicLoad"), true); }

QString modProp::Get_OSloc() const {
  // The documents folder, asked for at each read.
  QString documents;
  // With no folder-browser control, or when the call raises com::Error, `documents` stays empty
  // and that empty text becomes the default handed to `text`.
  if (folBrw_) {
    try {
      documents = folBrw_->call(folbrw::kGetSpecialFolderPath, {int32_t(folbrw::PERSONAL)}).toString();
    } catch (const com::Error&) {
    }
  }
  // A stored OSloc always wins. The documents folder matters only when no value has been stored
  // yet.
  return settings_.text(QStringLiteral("OSloc"), documents);
}

void modProp::Set_AutoNew(bool value) const { settings_.saveFlag(QStringLiteral("AutoNew"), value); }
void modProp::Set_TrayShow(bool value) const { settings_.saveFlag(QStringLiteral("TrayShow"), value); }
void modProp::Set_StickyBtn(bool value) const { settings_.saveFlag(QStringLiteral("StickyBtn"), value); }
void modProp::Set_OSloc(const QString& value) const { settings_.save(QStringLiteral("OSloc"), value); }
void modProp::Set_StartupDicLoad(bool value) const { settings_.saveFlag(QStringLiteral("StartupDicLoad"), value); }

}  // namespace quillmere
