#pragma once
// Errors the data control and its recordset raise, with the numbers the classic database engine
// used, so a program's "On Error" handling can tell them apart. Every failure is a com::Error
// (number, source, description).
#include <QString>
#include <cstdint>

namespace data {

namespace dberr {
constexpr int32_t kObjectNotSet = 91;          // no file open: Recordset before a good Refresh
constexpr int32_t kInvalidRow = 6148;          // grid Row outside 0 .. RecordCount - 1
constexpr int32_t kUpdateWithoutEdit = 3020;   // Update, CancelUpdate or a field write without AddNew/Edit
constexpr int32_t kNoCurrentRecord = 3021;     // at EOF/BOF, or a move on an empty recordset
constexpr int32_t kFileNotFound = 3024;        // DatabaseName names no file
constexpr int32_t kDiskError = 3043;           // the file could not be read or written
constexpr int32_t kCannotOpen = 3051;          // no permission, or the file is read-only
constexpr int32_t kTableNotFound = 3078;       // RecordSource names no table of the file
constexpr int32_t kRecordDeleted = 3167;       // the current record was deleted
constexpr int32_t kLocked = 3260;              // another process holds the file
constexpr int32_t kItemNotFound = 3265;        // no field (or index) of that name or number
constexpr int32_t kNotADatabase = 3343;        // the file is not a database
constexpr int32_t kConversion = 3421;          // a value the field cannot hold (a date field given "abc")
}  // namespace dberr

// Raises `number` with its usual text; `name` fills the file, table or field into the text.
[[noreturn]] void raise(int32_t number, const QString& name = {});
// The usual text of `number` (what raise() puts into the description).
QString errorText(int32_t number, const QString& name = {});

}  // namespace data
