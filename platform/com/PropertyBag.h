#pragma once
// The persisted properties of one control instance on a form, stored by name.
#include <QByteArray>
#include <QMap>
#include <QString>

#include "platform/com/Variant.h"

namespace com {

class PropertyBag {
 public:
  // Missing names give `fallback`.
  Variant read(const QString& name, const Variant& fallback = {}) const;
  // A value equal to its default is not stored (it reads back as the default anyway).
  void write(const QString& name, const Variant& value, const Variant& fallback = {});
  bool contains(const QString& name) const;
  QStringList names() const;

  // A form's design-time values: a JSON object of name -> value. Text, numbers and booleans map to
  // String, Long/Double and Boolean; {"picture": "file or :/resource"} to a picture (a relative file
  // name is taken from `baseFolder`). Bad entries are skipped with a warning.
  static PropertyBag fromJson(const QByteArray& json, const QString& baseFolder = {});
  static PropertyBag fromFile(const QString& path);
  QByteArray toJson() const;

 private:
  QMap<QString, std::pair<QString, Variant>> values_;  // folded name -> (name as given, value)
};

}  // namespace com
