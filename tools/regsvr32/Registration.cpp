/*
 * Turns a regsvr32-style command line into a silent flag, an unregister flag and one file. It then
 * loads that file with dlopen, looks up DllRegisterServer or DllUnregisterServer by name and calls
 * it. Each stage that can fail returns at once with its own code and message: 3 when the file is
 * missing or will not load, 4 without the entry point, 5 when the call returns nonzero.
 */
#include "tools/regsvr32/Registration.h"

#include <dlfcn.h>

#include <QFileInfo>

namespace regsvr32 {

bool parseArguments(const QStringList& args, bool* silent, bool* unregister, QString* file) {
  *silent = false;
  *unregister = false;
  file->clear();
  for (const QString& a : args) {
    // Only two-character arguments are flags, and the letter is lowered first, so "-U" and "/u"
    // both unregister while "/us" is taken as a file name.
    if ((a.startsWith(QLatin1Char('/')) || a.startsWith(QLatin1Char('-'))) && a.size() == 2) {
      const QChar flag = a.at(1).toLower();
      if (flag == QLatin1Char('s')) *silent = true;
      else if (flag == QLatin1Char('u')) *unregister = true;
      else return false;
    } else if (file->isEmpty()) {
      *file = a;
    } else {
      // A second file name makes the whole line unusable.
      return false;
    }
  }
  return !file->isEmpty();
}

Outcome registerLibrary(const QString& file, bool unregister) {
  const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  const QString entryName = QString::fromLatin1(entry);
  const QFileInfo info(file);
  // Checked before loading so a missing file gets the "could not be found" wording rather than the
  // loader's own text.
  if (!info.exists()) {
    return {kLoadFailed, QStringLiteral("The module \"%1\" failed to load.\n\nThe specified module could not be found.").arg(file)};
  }
  // A bare name would be searched for on the library path: always load the file named.
  void* library = dlopen(info.absoluteFilePath().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    return {kLoadFailed, QStringLiteral("The module \"%1\" failed to load.\n\n%2").arg(file, QString::fromLocal8Bit(dlerror()))};
  }
  auto call = reinterpret_cast<long (*)()>(dlsym(library, entry));
  if (!call) {
    return {kNoEntryPoint, QStringLiteral("The module \"%1\" was loaded but the entry-point %2 was not found.\n\n"
                                          "Make sure that \"%1\" is a valid DLL or OCX file and then try again.")
                               .arg(file, entryName)};
  }
  const long rc = call();
  // The code is printed as eight hex digits after the cast: 5 gives "0x00000005", -1 gives
  // "0xffffffff".
  if (rc != 0) {
    return {kCallFailed, QStringLiteral("The module \"%1\" was loaded but the call to %2 failed with error code 0x%3.")
                             .arg(file, entryName)
                             .arg(static_cast<uint32_t>(rc), 8, 16, QLatin1Char('0'))};
  }
  return {kOk, QStringLiteral("%1 in %2 succeeded.").arg(entryName, file)};
}

}  // namespace regsvr32
