#pragma once
// A program's settings under its key, through the registry control on its main window. Reads that
// fail give the default and a stored value that is no Boolean gives the default (logged); writes
// that fail are logged and the program goes on.
#include <QString>

namespace com {
class Dispatch;
}

namespace common {

class RegSettings {
 public:
  explicit RegSettings(com::Dispatch* reg) : reg_(reg) {}

  static QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

  // GetValue: a missing value is created with the default.
  QString text(const QString& name, const QString& fallback) const;
  bool flag(const QString& name, bool fallback) const;
  // Through the control's cursor: nothing is written; "" when missing.
  QString peek(const QString& name) const;
  // An empty or "0" value gives the default, read through the cursor.
  QString peekOr(const QString& name, const QString& fallback) const;
  bool peekFlag(const QString& name, bool fallback) const;

  void save(const QString& name, const QString& value) const;
  void saveFlag(const QString& name, bool value) const { save(name, boolText(value)); }
  void remove(const QString& name) const;

  com::Dispatch* reg() const { return reg_; }

 private:
  bool toFlag(const QString& name, const QString& text, bool fallback) const;
  com::Dispatch* reg_;
};

}  // namespace common
