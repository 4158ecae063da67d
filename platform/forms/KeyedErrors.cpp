/*
 * Throw VbError with the keyed-collection codes and the current error source; neither returns.
 */
#include "platform/forms/KeyedErrors.h"

namespace forms {

void raiseElementNotFound() {
  throw VbError(vberr::kElementNotFound, shell::errorSource(), QStringLiteral("Element not found"));
}

void raiseKeyNotUnique() {
  throw VbError(vberr::kKeyNotUnique, shell::errorSource(), QStringLiteral("Key is not unique in collection"));
}

}  // namespace forms
