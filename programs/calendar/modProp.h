#pragma once
// The calendar's settings under Software\Tallowby\Calendar. A value is read through the registry
// control's cursor (ValueKey, Value) and never written back by a read: an empty or zero value
// gives the default. Booleans are stored as "True" and "False".
#include <QString>
#include <QStringList>

#include "programs/common/RegSettings.h"

namespace com {
class Dispatch;
}

namespace calendarapp {

class modProp {
 public:
  explicit modProp(com::Dispatch* reg) : settings_(reg) {}

  // The enable flags, in the order the hidden options show them.
  static QStringList EnableFlagNames();
  // What a reset deletes: every setting but the file (and, for a full reset, the file too).
  static QStringList ResetNames(bool fullReset);

  bool Get_Flag(const QString& name) const;  // an _en flag: default True
  bool Get_Adv_mode() const;
  bool Get_Debug_mode() const;
  bool Get_FirstRun() const;
  bool Get_Alarm() const;
  QString Get_Version() const;
  QString Get_Cal_File() const;

  void Set_Flag(const QString& name, bool value) const;
  void Set_Adv_mode(bool value) const;
  void Set_Debug_mode(bool value) const;
  void Set_FirstRun(bool value) const;
  void Set_Reset(bool value) const;
  void Set_Version(const QString& value) const;
  void Set_Cal_File(const QString& value) const;
  void Set_EXELoc(const QString& value) const;
  void Set_EXEname(const QString& value) const;

  // Deletes the values of ResetNames(fullReset), then writes Reset = True.
  void Reset(bool fullReset) const;

 private:
  common::RegSettings settings_;
};

}  // namespace calendarapp
