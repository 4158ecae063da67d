#pragma once
// The editor's five settings under Software\Tallowby\Quillmere, read with the registry control's
// GetValue (a missing value is written with its default) and written with SaveValue; Booleans as
// "True"/"False".
#include <QString>

#include "programs/common/RegSettings.h"

namespace com {
class Dispatch;
}

namespace quillmere {

class modProp {
 public:
  modProp(com::Dispatch* reg, com::Dispatch* folBrw) : settings_(reg), folBrw_(folBrw) {}

  bool Get_AutoNew() const;
  bool Get_TrayShow() const;
  bool Get_StickyBtn() const;
  QString Get_OSloc() const;
  bool Get_StartupDicLoad() const;

  void Set_AutoNew(bool value) const;
  void Set_TrayShow(bool value) const;
  void Set_StickyBtn(bool value) const;
  void Set_OSloc(const QString& value) const;
  void Set_StartupDicLoad(bool value) const;

 private:
  common::RegSettings settings_;
  com::Dispatch* folBrw_;
};

}  // namespace quillmere
