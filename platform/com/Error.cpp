/*
 * Builds the Err object and throws the runtime's own errors. raise maps a number to its usual
 * text, and the Error constructor formats what() as "number (source): description"; for example,
 * raise(13, "Speller") gives "13 (Speller): Type mismatch".
 */
#include "platform/com/Error.h"

namespace com {

Error::Error(int32_t n, QString src, QString desc)
    : number(n), source(std::move(src)), description(std::move(desc)) {
  // The two-argument arg fills %2 and %3 in one pass.
  what_ = QStringLiteral("%1 (%2): %3").arg(number).arg(source, description).toStdString();
}

void raise(int32_t number, const QString& source) {
  QString text;
  switch (number) {
    case err::kOverflow: text = QStringLiteral("Overflow"); break;
    case err::kTypeMismatch: text = QStringLiteral("Type mismatch"); break;
    case err::kInvalidUseOfNull: text = QStringLiteral("Invalid use of Null"); break;
    case err::kCantCreateObject: text = QStringLiteral("ActiveX component can't create object"); break;
    case err::kNoSuchMember: text = QStringLiteral("Object doesn't support this property or method"); break;
    case err::kWrongArguments: text = QStringLiteral("Wrong number of arguments or invalid property assignment"); break;
    case err::kInvalidProcedureCall: text = QStringLiteral("Invalid procedure call or argument"); break;
    // Any number not listed here, including a control's own error numbers, gets this generic text.
    default: text = QStringLiteral("Application-defined or object-defined error"); break;
  }
  throw Error(number, source, text);
}

}  // namespace com
