/*
 * Maps the dberr numbers to their usual descriptions and throws them as com::Error with the source
 * "DAO". Where the text names a file, table or field, `name` is substituted into it.
 */
#include "platform/data/DataErrors.h"

#include "platform/com/Error.h"

namespace data {

// Each known number has fixed text, and some insert `name` through %1. Numbers not listed fall
// through the switch to the generic text below.
QString errorText(int32_t number, const QString& name) {
  switch (number) {
    case dberr::kObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case dberr::kInvalidRow: return QStringLiteral("Invalid row number");
    case dberr::kUpdateWithoutEdit: return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case dberr::kNoCurrentRecord: return QStringLiteral("No current record.");
    case dberr::kFileNotFound: return QStringLiteral("Couldn't find file '%1'.").arg(name);
    case dberr::kDiskError: return QStringLiteral("Disk or network error: '%1'.").arg(name);
    case dberr::kCannotOpen:
      return QStringLiteral("Couldn't open file '%1': no permission to write it, or it is read-only.").arg(name);
    case dberr::kTableNotFound:
      return QStringLiteral("The database engine cannot find the input table '%1'. Make sure it exists and that "
                            "its name is spelled correctly.")
          .arg(name);
    case dberr::kRecordDeleted: return QStringLiteral("Record is deleted.");
    case dberr::kLocked: return QStringLiteral("Couldn't update; the file '%1' is in use by another program.").arg(name);
    case dberr::kItemNotFound: return QStringLiteral("Item not found in this collection.");
    case dberr::kNotADatabase: return QStringLiteral("Unrecognized database format '%1'.").arg(name);
    case dberr::kConversion: return QStringLiteral("Data type conversion error.");
  }
  // Any other number gets a generic text built from the number itself: 1234 gives "Database error
  // 1234".
  return QStringLiteral("Database error %1").arg(number);
}

void raise(int32_t number, const QString& name) {
  // Reuses errorText for the description, so the thrown text always matches what errorText returns
  // for the same arguments.
  throw com::Error(number, QStringLiteral("DAO"), errorText(number, name));
}

}  // namespace data
