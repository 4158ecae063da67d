#pragma once
// Rolodane's settings under Software\Tallowby\Rolodane: read with the registry control's GetValue
// (a missing value is created with its default) and written with SaveValue; Booleans as
// "True"/"False".
#include <QString>

#include "programs/common/RegSettings.h"

namespace com {
class Dispatch;
}

namespace rolodane {

class modProp {
 public:
  explicit modProp(com::Dispatch* reg) : settings_(reg) {}

  QString Get_kvx_File() const;
  bool Get_First_Run() const;
  bool Get_Debug_Mode() const;

  void Set_kvx_File(const QString& value) const;
  void Set_First_Run(bool value) const;
  void Set_EXELoc(const QString& value) const;
  void Set_EXEname(const QString& value) const;

 private:
  common::RegSettings settings_;
};

}  // namespace rolodane
