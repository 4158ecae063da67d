#pragma once
// Entry times: the DOS date kept by every zip file plus the exact Unix time that
// Info-ZIP stores in its extended-timestamp extra field.
#include <zip.h>

#include <cstdint>
#include <ctime>
#include <vector>

namespace ziplib {

inline constexpr zip_uint16_t kExtendedTimestampId = 0x5455;

// Writes the extended timestamp (local header: modification and access time;
// central directory: modification time only, as zip does).
bool setExtendedTimestamp(zip_t* za, zip_uint64_t index, time_t mtime, time_t atime);

// The entry's modification time: the extended timestamp when present, else the DOS time.
// exact is false when only the DOS time (2-second steps) was there.
time_t entryModificationTime(zip_t* za, zip_uint64_t index, bool* exact = nullptr);

// Whether a file time is later than an entry time, allowing for the DOS time's 2-second steps.
bool isNewer(time_t fileTime, time_t entryTime, bool entryTimeExact);

}  // namespace ziplib
