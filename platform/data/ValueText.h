#pragma once
// How a stored value reads as text in a bound box or a grid cell; a program that compares records
// as they are shown (a search) reads them through this too.
#include <QString>

#include "platform/com/Variant.h"

namespace data {

// Null and Empty read as ""; dates in the short-date form unless `format` names another
// ("Short Date", "Long Date", "General Date").
QString valueText(const com::Variant& value, const QString& format = {});

}  // namespace data
