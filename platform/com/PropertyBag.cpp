/*
 * Stores a control's property values in a map keyed by case-folded name, and each entry keeps the
 * name as it was first given so that saved JSON keeps its casing. read and contains look names up
 * without regard to case. write drops a value that equals its default in both type and value, so
 * the bag holds only values that differ from their defaults. fromJson and toJson convert between
 * the map and a flat JSON object, and fromFile reads a file and resolves relative picture names
 * against that file's folder.
 */
#include "platform/com/PropertyBag.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/com/Picture.h"

namespace com {

// Lookup folds case, so "classkey" finds a value stored as "ClassKey"; when there is no entry, the
// caller's fallback comes back, and that fallback is Empty by default.
Variant PropertyBag::read(const QString& name, const Variant& fallback) const {
  const auto it = values_.constFind(name.toCaseFolded());
  return it == values_.constEnd() ? fallback : it->second;
}

void PropertyBag::write(const QString& name, const Variant& value, const Variant& fallback) {
  const QString key = name.toCaseFolded();
  // The type must match as well as the value because Variant's == compares across kinds: "12"
  // against Long 12 counts as equal, yet writing "12" with default 12 must keep the text. A Null
  // value never compares equal, so it is always stored.
  const bool sameAsDefault = value.type() == fallback.type() && value == fallback;
  if (sameAsDefault) {
    values_.remove(key);
    return;
  }
  // Overwriting an entry replaces the remembered spelling with the name given in this call.
  values_[key] = {name, value};
}

bool PropertyBag::contains(const QString& name) const { return values_.contains(name.toCaseFolded()); }

QStringList PropertyBag::names() const {
  QStringList out;
  // Names come out in the order of their folded keys, each with the spelling it was stored under.
  for (const auto& [name, value] : values_) out << name;
  return out;
}

PropertyBag PropertyBag::fromJson(const QByteArray& json, const QString& baseFolder) {
  PropertyBag bag;
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  // Unparsable input, or a top-level array, yields an empty bag rather than an error.
  if (!doc.isObject()) {
    qWarning() << "property values are not a JSON object:" << error.errorString();
    return bag;
  }
  const QJsonObject object = doc.object();
  for (auto it = object.begin(); it != object.end(); ++it) {
    const QJsonValue v = it.value();
    if (v.isBool()) {
      // Keys that differ only in case collapse into one entry, and the one the JSON object
      // iterates later wins.
      bag.values_[it.key().toCaseFolded()] = {it.key(), v.toBool()};
    } else if (v.isDouble()) {
      const double d = v.toDouble();
      // A number counts as whole when it has no fraction and lies between -2^31 and 2^32-1, which
      // covers both signed values and unsigned hex constants. Whole values are wrapped to a signed
      // 32-bit Long, so 2147483649 becomes 0x80000001, that is -2147483647. 1.5 stays a Double,
      // and a whole 3.0 written by toJson reads back as Long 3.
      const bool whole = d == static_cast<double>(static_cast<int64_t>(d)) && d >= -2147483648.0 && d <= 4294967295.0;
      // Hex constants such as &H80000002 arrive as unsigned numbers: keep their 32-bit pattern.
      Variant value = whole ? Variant(static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(d)))) : Variant(d);
      bag.values_[it.key().toCaseFolded()] = {it.key(), value};
    } else if (v.isString()) {
      bag.values_[it.key().toCaseFolded()] = {it.key(), v.toString()};
    } else if (v.isObject() && v.toObject().contains(QLatin1String("picture"))) {
      QString file = v.toObject().value(QLatin1String("picture")).toString();
      // Names starting with ':' are Qt resources and are kept as they are, as are absolute paths;
      // only relative names are joined to baseFolder, and only when one is given.
      if (!file.startsWith(QLatin1Char(':')) && QFileInfo(file).isRelative() && !baseFolder.isEmpty())
        file = baseFolder + QLatin1Char('/') + file;
      auto picture = Picture::load(file);
      if (!picture) {
        qWarning() << "property" << it.key() << ": picture" << file << "cannot be read";
        // A picture that fails to load leaves its key out of the bag entirely.
        continue;
      }
      bag.values_[it.key().toCaseFolded()] = {it.key(), Variant(DispatchPtr(picture))};
    } else {
      qWarning() << "property" << it.key() << "has a value of an unknown kind; left out";
    }
  }
  return bag;
}

PropertyBag PropertyBag::fromFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    qWarning() << "property values" << path << "cannot be read:" << f.errorString();
    return {};
  }
  // Passing the file's folder lets relative picture names resolve independently of the working
  // directory.
  return fromJson(f.readAll(), QFileInfo(path).absolutePath());
}

QByteArray PropertyBag::toJson() const {
  QJsonObject object;
  for (const auto& [name, value] : values_) {
    // Integer and Long both become JSON numbers, which fromJson reads back as Long. A picture is
    // written only when it has a source name, and Empty is omitted, so those keys are absent after
    // a round trip.
    switch (value.type()) {
      case Variant::Type::Boolean: object.insert(name, value.toBool()); break;
      case Variant::Type::Integer:
      case Variant::Type::Long: object.insert(name, value.toLong()); break;
      case Variant::Type::Double: object.insert(name, value.toDouble()); break;
      case Variant::Type::Object:
        if (auto p = Picture::from(value); p && !p->source().isEmpty())
          object.insert(name, QJsonObject{{QStringLiteral("picture"), p->source()}});
        break;
      case Variant::Type::Empty: break;
      // The remaining kinds, such as String and Date, are saved as their text and read back as
      // String.
      default: object.insert(name, value.toString()); break;
    }
  }
  return QJsonDocument(object).toJson();
}

}  // namespace com
