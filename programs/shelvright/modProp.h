#pragma once
// The settings under HKEY_LOCAL_MACHINE "Software\Tallowby\Shelvright", read and written as text
// through the program's registry class. A read never writes the default back.
#include <QString>
#include <QStringList>

namespace shelvright {

class cRegistry;

class modProp {
 public:
  explicit modProp(cRegistry& reg) : reg_(reg) {}

  // The stored text; `fallback` when the value is missing, empty, unreadable or numerically 0.
  QString ReadProp(const QString& name, const QString& fallback) const;
  // Writes `value` as REG_SZ; raises the registry class's error when it cannot.
  void WriteProp(const QString& name, const QString& value) const;

  bool Get_Copy_en() const;
  bool Get_Reg_en() const;
  bool Get_Debug_Mode() const;
  QString Get_Version() const;
  QString Get_Filter() const;
  QString Get_Dest_fol() const;
  QString Get_Source_fol() const;

  void Set_Copy_en(bool value) const;
  void Set_Reg_en(bool value) const;
  void Set_Debug_Mode(bool value) const;
  void Set_Version(const QString& value) const;
  void Set_Filter(const QString& value) const;
  void Set_Dest_fol(const QString& value) const;
  void Set_Source_fol(const QString& value) const;
  void Set_EXELoc(const QString& value) const;
  void Set_EXEname(const QString& value) const;

  // Defaults of the values whose default depends on the machine.
  static QString DefaultVersion();     // App major.minor.revision
  static QString DefaultDestFolder();  // the system folder (special folder 37)
  static QString DefaultFilter();

  // The values a reset to factory defaults deletes: every setting, not the location records
  // EXELoc and EXEname (written again at each start).
  static QStringList ResetValueNames();
  // Deletes those values; missing ones are skipped.
  void ResetToDefaults() const;

 private:
  bool flag(const QString& name, bool fallback) const;
  void setFlag(const QString& name, bool value) const;

  cRegistry& reg_;
};

// A folder as the settings keep it: with one "/" at the end.
QString WithTrailingSlash(const QString& folder);

}  // namespace shelvright
