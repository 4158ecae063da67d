/*
 * Reads and writes a program's settings through a registry control object, and turns every
 * com::Error into a default or a log line. There are two read paths: text and flag go through a
 * RegClient built on the control, while peek lets the control's kValueKey property and reads its
 * kValue property directly. All Boolean reads go through toFlag, which converts with com::Variant.
 * A null control makes every call do nothing and return the default or an empty string.
 */
#include "programs/common/RegSettings.h"

#include "controls/registry/RegClient.h"
#include "platform/com/Error.h"
#include "platform/com/Variant.h"

namespace common {

QString RegSettings::text(const QString& name, const QString& fallback) const {
  if (!reg_) return fallback;
  try {
    return reg::RegClient(*reg_).GetValue(name, fallback).toString();
  } catch (const com::Error&) {
    return fallback;
  }
}

bool RegSettings::toFlag(const QString& name, const QString& text, bool fallback) const {
  // A value mistyped by hand gives the default instead of stopping the program.
  try {
    return com::Variant(text).toBool();
  } catch (const com::Error&) {
    qWarning("setting %s holds no Boolean; using the default", qPrintable(name));
    return fallback;
  }
}

bool RegSettings::flag(const QString& name, bool fallback) const {
  // The fallback is passed as its Boolean text, so a missing value reads back as
  // boolText(fallback) and converts to the fallback.
  return toFlag(name, text(name, boolText(fallback)), fallback);
}

QString RegSettings::peek(const QString& name) const {
  if (!reg_) return {};
  try {
    reg_->let(reg::kValueKey, name);
    return reg_->get(reg::kValue).toString();
  } catch (const com::Error&) {
    return {};
  }
}

QString RegSettings::peekOr(const QString& name, const QString& fallback) const {
  const QString stored = peek(name);
  // A stored "0" or "" gives the fallback, but "False" is kept, so peekFlag still reads a stored
  // False as false.
  return stored.isEmpty() || stored == QLatin1String("0") ? fallback : stored;
}

bool RegSettings::peekFlag(const QString& name, bool fallback) const {
  return toFlag(name, peekOr(name, boolText(fallback)), fallback);
}

void RegSettings::save(const QString& name, const QString& value) const {
  if (!reg_) return;
  try {
    reg::RegClient(*reg_).SaveValue(name, value);
  } catch (const com::Error& e) {
    qWarning("setting %s not saved: %s", qPrintable(name), qPrintable(e.description));
  }
}

void RegSettings::remove(const QString& name) const {
  if (!reg_) return;
  try {
    // A failed delete is swallowed without a log line, unlike a failed save.
    reg::RegClient(*reg_).DelValue(name);
  } catch (const com::Error&) {
  }
}

}  // namespace common
