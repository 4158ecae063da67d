#pragma once
// The viewer's settings under its key, through the registry control on the main window. A read
// that fails gives the default; a write that fails is ignored.
#include <QString>

#include "programs/common/RegSettings.h"

namespace com {
class Dispatch;
}

namespace glimmerby {

class modProp {
 public:
  explicit modProp(com::Dispatch* reg) : settings_(reg) {}

  bool Get_FirstRun() const;
  bool Get_Debug_Mode() const;
  // The folder the open and save dialogs start in.
  QString Get_LastFolder() const;

  void Set_FirstRun(bool value) const;
  void Set_LastFolder(const QString& value) const;
  void Set_EXELoc(const QString& value) const;
  void Set_EXEname(const QString& value) const;

 private:
  common::RegSettings settings_;
};

}  // namespace glimmerby
