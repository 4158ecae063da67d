/*
 * Reads and writes the extended-timestamp extra field through libzip and compares file times with
 * entry times. Writing replaces any old field in both headers; reading prefers the central copy,
 * then the local one, then libzip's stat time, and reports which it got.
 */
#include "platform/zip/EntryTime.h"

namespace ziplib {

namespace {

// Stores a signed 32-bit count low byte first: 1 becomes 01 00 00 00, -1 becomes FF FF FF FF;
// readers cast back through int32_t.
void putLe32(std::vector<zip_uint8_t>& out, time_t value) {
  const auto v = static_cast<uint32_t>(static_cast<int32_t>(value));
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<zip_uint8_t>(v >> shift));
}

}  // namespace

bool setExtendedTimestamp(zip_t* za, zip_uint64_t index, time_t mtime, time_t atime) {
  // Brace initialisation gives a one-byte vector holding the flags byte, not three zero bytes.
  std::vector<zip_uint8_t> local{3};
  putLe32(local, mtime);
  putLe32(local, atime);
  std::vector<zip_uint8_t> central{3};
  putLe32(central, mtime);
  // A replaced entry keeps its old fields: drop the old time first.
  zip_file_extra_field_delete_by_id(za, index, kExtendedTimestampId, ZIP_EXTRA_FIELD_ALL, ZIP_FL_LOCAL | ZIP_FL_CENTRAL);
  return zip_file_extra_field_set(za, index, kExtendedTimestampId, ZIP_EXTRA_FIELD_NEW, local.data(),
                                  static_cast<zip_uint16_t>(local.size()), ZIP_FL_LOCAL) == 0 &&
         zip_file_extra_field_set(za, index, kExtendedTimestampId, ZIP_EXTRA_FIELD_NEW, central.data(),
                                  static_cast<zip_uint16_t>(central.size()), ZIP_FL_CENTRAL) == 0;
}

time_t entryModificationTime(zip_t* za, zip_uint64_t index, bool* exact) {
  for (const zip_flags_t where : {ZIP_FL_CENTRAL, ZIP_FL_LOCAL}) {
    zip_uint16_t length = 0;
    const zip_uint8_t* data = zip_file_extra_field_get_by_id(za, index, kExtendedTimestampId, 0, &length, where);
    if (data && length >= 5 && (data[0] & 1)) {
      const uint32_t v = uint32_t(data[1]) | uint32_t(data[2]) << 8 | uint32_t(data[3]) << 16 | uint32_t(data[4]) << 24;
      if (exact) *exact = true;
      return static_cast<time_t>(static_cast<int32_t>(v));
    }
  }
  if (exact) *exact = false;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za, index, 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME)) return st.mtime;
  return 0;
}

bool isNewer(time_t fileTime, time_t entryTime, bool entryTimeExact) {
  // Inexact entry 100: file 101 is not newer, 102 is; exact entry 100: 101 already is.
  return entryTimeExact ? fileTime > entryTime : fileTime > entryTime + 1;
}

}  // namespace ziplib
