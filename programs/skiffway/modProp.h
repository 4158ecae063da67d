#pragma once
// Every setting of the browser, one getter and one setter per value, over the registry control of
// the main window. A read that fails gives the default; a stored value that cannot be converted to
// its type gives the default too, and the fault is logged. A write that fails raises to the caller.
#include <QString>
#include <cstdint>

#include "programs/common/RegSettings.h"

namespace skiffway {

// The built-in home page (stored without a trailing "/").
inline const QString kDefaultHomepage = QStringLiteral("https://www.debian.org");

class modProp {
 public:
  explicit modProp(com::Dispatch* reg) : settings_(reg) {}

  com::Dispatch* registry() const { return settings_.reg(); }

  QString ReadSetting(const QString& name, const QString& fallback) const;
  void WriteSetting(const QString& name, const QString& value) const;

  QString Get_Homepage() const;
  QString Get_Version() const;
  bool Get_Back_en() const;
  bool Get_Forw_en() const;
  bool Get_Stop_en() const;
  bool Get_Ref_en() const;
  bool Get_Home_en() const;
  bool Get_Search_en() const;
  bool Get_Address_en() const;
  bool Get_New_en() const;
  bool Get_Open_en() const;
  bool Get_Pref_en() const;
  bool Get_Close_en() const;
  bool Get_Debug_mode() const;
  bool Get_Quit_en() const;
  bool Get_Auto_New_en() const;
  int16_t Get_State() const;  // 0 normal, 1 minimised, 2 maximised

  void Set_Homepage(const QString& value) const;
  void Set_Version(const QString& value) const;
  void Set_Back_en(bool value) const;
  void Set_Forw_en(bool value) const;
  void Set_Stop_en(bool value) const;
  void Set_Ref_en(bool value) const;
  void Set_Home_en(bool value) const;
  void Set_Search_en(bool value) const;
  void Set_Address_en(bool value) const;
  void Set_New_en(bool value) const;
  void Set_Open_en(bool value) const;
  void Set_Pref_en(bool value) const;
  void Set_Close_en(bool value) const;
  void Set_Debug_mode(bool value) const;
  void Set_Quit_en(bool value) const;
  void Set_Auto_New_en(bool value) const;
  void Set_State(int16_t value) const;
  void Set_EXELoc(const QString& value) const;
  void Set_EXEname(const QString& value) const;

 private:
  bool flag(const QString& name, bool fallback) const { return settings_.flag(name, fallback); }
  void saveFlag(const QString& name, bool value) const { WriteSetting(name, common::RegSettings::boolText(value)); }

  common::RegSettings settings_;
};

// The default of Version: the program's own major.minor.revision.
QString DefaultVersion();

}  // namespace skiffway
