#include "programs/quillmere/modProp.h"

#include "controls/folderbrowser/FolBrwClient.h"
#include "controls/registry/RegClient.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"

namespace quillmere {

namespace {
QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

QString modProp::ReadValue(const QString& name, const QString& fallback) const {
  if (!reg_) return fallback;
  try {
    return reg::RegClient(*reg_).GetValue(name, fallback).toString();
  } catch (const com::Error&) {
    return fallback;
  }
}

void modProp::WriteValue(const QString& name, const QString& value) const {
  if (!reg_) return;
  try {
    reg::RegClient(*reg_).SaveValue(name, value);
  } catch (const com::Error& e) {
    qWarning("Quillmere setting %s not saved: %s", qPrintable(name), qPrintable(e.description));
  }
}

bool modProp::flag(const QString& name, bool fallback) const {
  // A value mistyped by hand gives the default instead of stopping the program.
  try {
    return com::Variant(ReadValue(name, boolText(fallback))).toBool();
  } catch (const com::Error&) {
    qWarning("Quillmere setting %s holds no Boolean; using the default", qPrintable(name));
    return fallback;
  }
}

bool modProp::Get_AutoNew() const { return flag(QStringLiteral("AutoNew"), true); }
bool modProp::Get_TrayShow() const { return flag(QStringLiteral("TrayShow"), false); }
bool modProp::Get_StickyBtn() const { return flag(QStringLiteral("StickyBtn"), true); }
bool modProp::Get_StartupDicLoad() const { return flag(QStringLiteral("StartupDicLoad"), true); }

QString modProp::Get_OSloc() const {
  // The documents folder, asked for at each read.
  QString documents;
  if (folBrw_) {
    try {
      documents = folBrw_->call(folbrw::kGetSpecialFolderPath, {int32_t(folbrw::PERSONAL)}).toString();
    } catch (const com::Error&) {
    }
  }
  return ReadValue(QStringLiteral("OSloc"), documents);
}

void modProp::Set_AutoNew(bool value) const { WriteValue(QStringLiteral("AutoNew"), boolText(value)); }
void modProp::Set_TrayShow(bool value) const { WriteValue(QStringLiteral("TrayShow"), boolText(value)); }
void modProp::Set_StickyBtn(bool value) const { WriteValue(QStringLiteral("StickyBtn"), boolText(value)); }
void modProp::Set_OSloc(const QString& value) const { WriteValue(QStringLiteral("OSloc"), value); }
void modProp::Set_StartupDicLoad(bool value) const { WriteValue(QStringLiteral("StartupDicLoad"), boolText(value)); }

}  // namespace quillmere
