/*
 * Reads and writes each setting as text through one shared registry cursor. The value name is set
 * on the cursor before every access and stays there afterwards. A read falls back to its default
 * for a value that is missing, empty, not text or numerically zero, which is why deleting a value
 * (as a reset does) brings its default back. Flags are stored as the words True and False and read
 * back through a Variant's conversion.
 */
#include "programs/shelvright/modProp.h"

#include "platform/com/Error.h"
#include "platform/com/Variant.h"
#include "platform/forms/App.h"
#include "platform/shell/FolderLocations.h"
#include "programs/shelvright/cRegistry.h"

namespace shelvright {

namespace {
QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

QString WithTrailingSlash(const QString& folder) {
  // Adds a slash only when there is none: "C:/lib" becomes "C:/lib/", and "C:/lib/" stays as it
  // is.
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString modProp::ReadProp(const QString& name, const QString& fallback) const {
  // The name goes into the shared cursor first, and it stays there after the read.
  reg_.ValueKey = name;
  const com::Variant value = reg_.Value();
  if (value.isEmpty()) return fallback;
  QString text;
  try {
    text = value.toString();
  } catch (const com::Error&) {
    return fallback;  // stored in a form with no text (bytes of another type)
  }
  if (text.isEmpty()) return fallback;
  // "0" (or any text that reads as the number 0) was how a value was cleared.
  if (value.isNumeric()) {
    try {
      if (value.toDouble() == 0) return fallback;
    } catch (const com::Error&) {
    }
  }
  return text;
}

void modProp::WriteProp(const QString& name, const QString& value) const {
  reg_.ValueKey = name;
  // Set on every write, so each value is written as text whatever type the shared cursor holds.
  reg_.ValueType = winreg::REG_SZ;
  reg_.SetValue(value);
}

bool modProp::flag(const QString& name, bool fallback) const {
  try {
    // The fallback goes in as its own word, so a missing flag converts to the fallback too; "True"
    // reads as true.
    return com::Variant(ReadProp(name, boolText(fallback))).toBool();
  } catch (const com::Error&) {
    return fallback;  // a flag someone mistyped by hand
  }
}

void modProp::setFlag(const QString& name, bool value) const { WriteProp(name, boolText(value)); }

QString modProp::DefaultVersion() {
  return QStringLiteral("%1.%2.%3").arg(forms::App::Major()).arg(forms::App::Minor()).arg(forms::App::Revision());
}

QString modProp::DefaultDestFolder() { return shell::SHGetSpecialFolderPath(shell::SYSTEM, true); }

QString modProp::DefaultFilter() { return QStringLiteral("*.ocx; *.dll; *.tlb"); }

bool modProp::Get_Copy_en() const { return flag(QStringLiteral("Copy_en"), false); }
bool modProp::Get_Reg_en() const { return flag(QStringLiteral("Reg_en"), false); }
bool modProp::Get_Debug_Mode() const { return flag(QStringLiteral("Debug_Mode"), false); }
QString modProp::Get_Version() const { return ReadProp(QStringLiteral("Version"), DefaultVersion()); }
QString modProp::Get_Filter() const { return ReadProp(QStringLiteral("Filter"), DefaultFilter()); }
QString modProp::Get_Dest_fol() const { return ReadProp(QStringLiteral("Dest_fol"), DefaultDestFolder()); }
// With no stored source folder, the program's own folder is the default.
QString modProp::Get_Source_fol() const { return ReadProp(QStringLiteral("Source_fol"), forms::App::Path()); }

void modProp::Set_Copy_en(bool value) const { setFlag(QStringLiteral("Copy_en"), value); }
void modProp::Set_Reg_en(bool value) const { setFlag(QStringLiteral("Reg_en"), value); }
void modProp::Set_Debug_Mode(bool value) const { setFlag(QStringLiteral("Debug_Mode"), value); }
void modProp::Set_Version(const QString& value) const { WriteProp(QStringLiteral("Version"), value); }
void modProp::Set_Filter(const QString& value) const { WriteProp(QStringLiteral("Filter"), value); }
void modProp::Set_Dest_fol(const QString& value) const { WriteProp(QStringLiteral("Dest_fol"), value); }
void modProp::Set_Source_fol(const QString& value) const { WriteProp(QStringLiteral("Source_fol"), value); }
void modProp::Set_EXELoc(const QString& value) const { WriteProp(QStringLiteral("EXELoc"), value); }
void modProp::Set_EXEname(const QString& value) const { WriteProp(QStringLiteral("EXEname"), value); }

QStringList modProp::ResetValueNames() {
  return {QStringLiteral("Copy_en"), QStringLiteral("Reg_en"),   QStringLiteral("Debug_Mode"),
          QStringLiteral("Version"), QStringLiteral("Filter"),   QStringLiteral("Dest_fol"),
          QStringLiteral("Source_fol")};
}

void modProp::ResetToDefaults() const {
  for (const QString& name : ResetValueNames()) {
    reg_.ValueKey = name;
    try {
      // Any error from deleting one name is swallowed, so the remaining names are still deleted.
      reg_.DeleteValue();
    } catch (const com::Error&) {
      // already missing: nothing to reset
    }
  }
}

}  // namespace shelvright
