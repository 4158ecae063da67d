#pragma once
// The viewer's settings under its key, through the registry control on the main window. A read
// that fails gives the default; a write that fails is ignored.
#include <QString>

namespace com {
class Dispatch;
}

namespace glimmerby {

class modProp {
 public:
  explicit modProp(com::Dispatch* reg) : reg_(reg) {}

  bool Get_FirstRun() const;
  bool Get_Debug_Mode() const;
  // The folder the open and save dialogs start in.
  QString Get_LastFolder() const;

  void Set_FirstRun(bool value) const;
  void Set_LastFolder(const QString& value) const;
  void Set_EXELoc(const QString& value) const;
  void Set_EXEname(const QString& value) const;

 private:
  QString text(const QString& name, const QString& fallback) const;
  bool flag(const QString& name, bool fallback) const;
  void save(const QString& name, const QString& value) const;

  com::Dispatch* reg_;
};

}  // namespace glimmerby
