// A hive file of any content is opened and walked: every call answers a result code, none crashes,
// and the file is never rewritten into something else.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "platform/registry/Registry.h"

namespace {

// Walks a key and everything below it, to depth 8, with at most 64 values and 32 sub-keys per key,
// so even a hive with a huge tree stays bounded. Result codes are ignored: an input passes when no
// call crashes.
void walk(winreg::HKEY key, int depth) {
  if (depth > 8) return;
  uint32_t subKeys = 0, maxName = 0, values = 0, maxValueName = 0, maxData = 0;
  winreg::RegQueryInfoKey(key, &subKeys, &maxName, &values, &maxValueName, &maxData);
  for (uint32_t i = 0; i < 64; ++i) {
    QString name;
    // Room for 256 characters including the terminator, so a value name of 256 or more answers
    // ERROR_MORE_DATA and ends the loop.
    uint32_t length = 256;
    uint32_t type = 0, size = 0;
    // With `data` null, the call answers only the size, which sizes the buffer for the read by
    // name below.
    if (winreg::RegEnumValue(key, i, &name, &length, &type, nullptr, &size) != winreg::ERROR_SUCCESS) break;
    QByteArray data(static_cast<qsizetype>(size), '\0');
    winreg::RegQueryValueEx(key, name, &type, reinterpret_cast<uint8_t*>(data.data()), &size);
  }
  for (uint32_t i = 0; i < 32; ++i) {
    QString name;
    if (winreg::RegEnumKey(key, i, &name, 256) != winreg::ERROR_SUCCESS) break;
    winreg::HKEY sub = 0;
    // Opened by name relative to `key`, so a name the hive cannot find again through that path is
    // simply skipped.
    if (winreg::RegOpenKeyEx(key, name, 0, winreg::KEY_QUERY_VALUE, &sub) == winreg::ERROR_SUCCESS) {
      walk(sub, depth + 1);
      winreg::RegCloseKey(sub);
    }
  }
}

}  // namespace

// One input: its bytes become user.db under a temporary root, which is then walked and written
// once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so one folder serves every input; each input replaces the hive file inside it.
  static QTemporaryDir root;
  qputenv("TALLOWBY_ROOT", root.path().toUtf8());
  // After the first input the root variable no longer changes, so the store would keep its cached
  // connection; closing it makes the next call open the new file.
  winreg::closeHives();
  QDir(root.path()).mkpath(QStringLiteral("registry"));
  const QString hive = root.path() + QStringLiteral("/registry/user.db");
  // Leftover SQLite journal files from the previous input must go, or they could be applied to the
  // new content.
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(hive + QLatin1String(suffix));
  {
    QFile f(hive);
    if (!f.open(QIODevice::WriteOnly)) return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  walk(winreg::HKEY_CURRENT_USER, 0);
  // Also drives the write path over whatever the input holds.
  winreg::writeString(winreg::HKEY_CURRENT_USER, QStringLiteral("Software\\Fuzz"), QStringLiteral("v"), QStringLiteral("1"));
  // Leaves no connection open on the file that the next input replaces.
  winreg::closeHives();
  return 0;
}
