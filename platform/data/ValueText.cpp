/*
 * Turns a stored value into display text: Null, Empty and Missing read as "", a "Short Date" or
 * "Long Date" format renders the date part, and every other case uses the value's own text.
 */
#include "platform/data/ValueText.h"

#include "platform/com/Error.h"

namespace data {

QString valueText(const com::Variant& value, const QString& format) {
  if (value.isNull() || value.isEmpty() || value.isMissing()) return {};
  // The format is trimmed and lowered, so " Long date " matches.
  const QString f = format.trimmed().toLower();
  try {
    if (value.type() == com::Variant::Type::Date || !f.isEmpty()) {
      if (f == QLatin1String("short date")) return value.toDate().date().toString(QStringLiteral("M/d/yyyy"));
      if (f == QLatin1String("long date")) return value.toDate().date().toString(QStringLiteral("dddd, MMMM d, yyyy"));
    }
    return value.toString();
  } catch (const com::Error&) {
    // Stored text that is no date shows as it stands.
    return value.type() == com::Variant::Type::String ? value.toString() : QString();
  }
}

}  // namespace data
