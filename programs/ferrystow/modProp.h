#pragma once
// The wizard's settings under its key, through the registry control on the main window. A read
// that fails gives the default; a write that fails is ignored (the run still works).
#include <QString>
#include <QStringList>

#include "programs/common/RegSettings.h"

namespace com {
class Dispatch;
}

namespace ferrystow {

class modProp {
 public:
  explicit modProp(com::Dispatch* reg) : settings_(reg) {}

  // Every value a reset to factory defaults deletes.
  static QStringList ValueNames();

  bool Get_FirstRun() const;
  QString Get_Mode() const;  // "0" backup, "1" restore
  bool Get_Mode0_en() const;
  bool Get_Mode1_en() const;
  bool Get_Recurse() const;
  bool Get_Freshen() const;
  bool Get_SysHid() const;
  bool Get_Overwrite() const;
  bool Get_ExtractNew() const;
  // True: the welcome page starts in the stored Mode; False: it starts on backup.
  bool Get_UseDefault() const;

  void Set_FirstRun(bool value) const;
  void Set_Mode(const QString& value) const;
  void Set_Mode0_en(bool value) const;
  void Set_Mode1_en(bool value) const;
  void Set_Recurse(bool value) const;
  void Set_Freshen(bool value) const;
  void Set_SysHid(bool value) const;
  void Set_Overwrite(bool value) const;
  void Set_ExtractNew(bool value) const;
  void Set_UseDefault(bool value) const;
  void Set_EXELoc(const QString& value) const;
  void Set_EXEname(const QString& value) const;

  // Deletes every value of ValueNames().
  void ResetToDefaults() const;

 private:
  common::RegSettings settings_;
};

}  // namespace ferrystow
