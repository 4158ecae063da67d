/*
 * Implements a registry-editing control driven by a cursor: the root class, the section (key
 * path), the value name and the value type together pick the value that readValue and writeValue
 * work on. Every step raises a Status event with a code, and failures throw a com::Error. The
 * shortcut methods getValue, saveValue and delValue append a sub-section and swap the value name
 * for one call. The app-data and file-association helpers repoint the cursor again and again to
 * write several values in turn. The cursor and the cached Value are stored through a property bag.
 */
#include "controls/registry/Reg.h"

#include <QtEndian>

#include "platform/com/Error.h"

namespace reg {
namespace {

using namespace winreg;

const QString kSource = QStringLiteral("keybarn3Tallowby Registry Editor");
const QString kShortcutSource = QStringLiteral("Tallowby Registry Editor");
const QString kInstLoc = QStringLiteral("Software\\Tallowby\\InstLoc\\");
constexpr uint32_t kReadAccess = 1;
constexpr uint32_t kWriteAccess = 0x3F;
constexpr uint32_t kEnumAccess = 8;

// Closes a key when the operation returns, whichever way it does.
struct KeyGuard {
  // Zero means no key is held; code that closes a key itself sets this back to 0, so the
  // destructor does not close it a second time.
  HKEY key = 0;
  ~KeyGuard() {
    if (key) RegCloseKey(key);
  }
};

// A "%" with a second one at least two characters further on makes a text expandable.
bool looksExpandable(const QString& text) {
  const qsizetype first = text.indexOf(QLatin1Char('%'));
  // For example "%x%" and "%TEMP%\x" count as expandable; "%%" and "50%" do not, because the
  // search for the second "%" starts two characters after the first.
  return first >= 0 && text.indexOf(QLatin1Char('%'), first + 2) >= 0;
}

// Builds the shortcut methods' error text: the given first line, followed by fixed hint lines
// about ClassKey and SectionKey.
QString shortcutLines(const QString& first) {
  return first + QStringLiteral("\r\nProbably because ClassKey and Section key were not set\r\n"
                                "SectionKey must be set even if Seckey is used. SecKey is simple added to the end of "
                                "SectionKey to form new SectionKey");
}

QString withTrailingSlash(QString path) {
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

}  // namespace

Reg::Reg() { setExtent(540, 540); }

void Reg::resize(int, int) { setExtent(540, 540); }

// Raises the Status event; a handler may throw from inside any operation, and enumerateSections
// catches such errors.
void Reg::status(StatConstant code) { raiseEvent(kStatusEvent, com::Args{static_cast<int32_t>(code)}); }

// Always throws, so any code after a fail call runs only when no failure occurred.
void Reg::fail(int32_t number, const QString& description) { throw com::Error(number, kSource, description); }

// The root number, section and value name fill the first three slots; the value's text, when it
// has one, fills the last.
QString Reg::setFailedText(const com::Variant& value) const {
  QString text;
  try {
    text = value.toString();
  } catch (const com::Error&) {
    text.clear();  // a value with no text form (a byte array of odd make, an object) names nothing
  }
  return QStringLiteral("Failed to set registry value Key: '%1',Section: '%2',Key: '%3' to value: '%4'")
      .arg(rootNumber(), sectionKey_, valueKey_, text);
}

com::Variant Reg::readValue() {
  KeyGuard k;
  // If the open fails, k.key stays 0 and the query below is replaced by ERROR_INVALID_HANDLE, so a
  // missing key reads the same as a missing value.
  RegOpenKeyEx(root(), sectionKey_, 0, kReadAccess, &k.key);
  // Settings are short: one query into a small buffer reads most values, and only a longer one
  // asks again with room for its size.
  uint32_t type = 0;
  QByteArray data(256, '\0');
  uint32_t size = uint32_t(data.size());
  const long rc = k.key ? RegQueryValueEx(k.key, valueKey_, &type, reinterpret_cast<uint8_t*>(data.data()), &size)
                        : ERROR_INVALID_HANDLE;
  // Any failure other than a too-small buffer returns the Default property after Err_KeyOpening,
  // and valueType_ is left as it was.
  if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA) {
    status(Err_KeyOpening);
    return default_;
  }
  // The type found becomes the cursor's type, so a later write through this cursor uses the same
  // branch.
  valueType_ = static_cast<int32_t>(type);
  status(Key_Opened);

  if (rc == ERROR_MORE_DATA) {
    // size now holds the length the first query asked for; for example, a 300-byte value grows the
    // buffer from 256 to 300 bytes before the second query.
    data.resize(static_cast<qsizetype>(size));
    if (RegQueryValueEx(k.key, valueKey_, &type, reinterpret_cast<uint8_t*>(data.data()), &size) != ERROR_SUCCESS) {
      // Changed between the two queries (another program wrote it): read as missing.
      status(Err_KeyOpening);
      return default_;
    }
  }
  // Trims to the bytes actually returned; a 10-byte value would otherwise keep 246 unused bytes.
  data.resize(static_cast<qsizetype>(size));
  com::Variant result;
  switch (type) {
    case REG_SZ:
    case REG_MULTI_SZ:
    case REG_EXPAND_SZ: {
      // Data size less one: the terminator goes, inner ones of a multi-string stay. A value stored with
      // no data at all reads as empty text.
      QString text = QString::fromUtf8(data.constData(), data.isEmpty() ? 0 : data.size() - 1);
      // Only REG_EXPAND_SZ has its %NAME% parts replaced from the environment; REG_SZ and
      // REG_MULTI_SZ come back as stored.
      if (type == REG_EXPAND_SZ) text = ExpandEnvironmentStrings(text);
      result = text;
      break;
    }
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
      QByteArray four = data.left(4);
      // Short data is padded with zeros to four bytes; for example, the two bytes 01 02 read as
      // 0x0201.
      four.append(QByteArray(4 - four.size(), '\0'));
      const auto raw = qFromLittleEndian<uint32_t>(four.constData());
      // The big-endian type is decoded as little-endian and then byte-swapped: the bytes 00 00 01
      // 00 give 0x00010000, which swaps to 256.
      result = static_cast<int32_t>(type == REG_DWORD ? raw : qbswap(raw));
      break;
    }
    default:
      // Every other type, binary included, comes back as the raw bytes.
      result = data;
      break;
  }
  status(Val_Retrieved);
  return result;
}

void Reg::writeValue(const com::Variant& value) {
  if (!userMode()) return;  // at design time assignment does nothing
  KeyGuard k;
  // Creating rather than opening means a write under a missing section makes the section first.
  if (RegCreateKeyEx(root(), sectionKey_, kWriteAccess, &k.key, nullptr) != ERROR_SUCCESS) {
    status(Err_KeyOpening);
    fail(kErrRegistry, setFailedText(value));
  }
  status(Key_Opened);

  long rc = ERROR_SUCCESS;
  // The cursor's type picks the branch, not the type of the value passed in; under REG_DWORD, for
  // example, a text value is refused.
  switch (valueType_) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
      const QString text = value.toString();
      QByteArray bytes = text.toUtf8();
      bytes.append('\0');
      // The stored type follows the text, not the cursor: "C:\x" is stored as REG_SZ even under
      // REG_EXPAND_SZ, and "%TEMP%\x" as REG_EXPAND_SZ even under REG_SZ.
      rc = RegSetValueEx(k.key, valueKey_, looksExpandable(text) ? REG_EXPAND_SZ : REG_SZ,
                         reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<uint32_t>(bytes.size()));
      break;
    }
    case REG_BINARY: {
      // Only a byte array is accepted; anything else throws with an empty description, and nothing
      // is written.
      if (value.type() != com::Variant::Type::ByteArray) {
        status(Err_ProBadType);
        fail(kErrRegistry, QString());
      }
      const QByteArray& bytes = value.bytes();
      rc = RegSetValueEx(k.key, valueKey_, REG_BINARY, reinterpret_cast<const uint8_t*>(bytes.constData()),
                         static_cast<uint32_t>(bytes.size()));
      break;
    }
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
      const auto t = value.type();
      if (t != com::Variant::Type::Integer && t != com::Variant::Type::Long) {
        // Nothing can be written: say so rather than report the value as added.
        status(Err_ProBadType);
        rc = ERROR_INVALID_PARAMETER;
        break;
      }
      // Stored as a plain DWORD either way; a big-endian one is only swapped when read.
      uint8_t bytes[4];
      qToLittleEndian<uint32_t>(static_cast<uint32_t>(value.toLong()), bytes);
      // For example, -1 is stored as the bytes FF FF FF FF.
      rc = RegSetValueEx(k.key, valueKey_, REG_DWORD, bytes, 4);
      break;
    }
    // Types with no write branch, such as a multi-string, are refused with Err_ProInvalidData.
    default:
      status(Err_ProInvalidData);
      rc = ERROR_INVALID_PARAMETER;
      break;
  }
  // Values refused by the DWORD and default branches end here, like failed set calls, with
  // Err_KeyCreate and kErrWriteFailed.
  if (rc != ERROR_SUCCESS) {
    status(Err_KeyCreate);
    fail(kErrWriteFailed, setFailedText(value));
  }
  status(Val_Added);
  // The cached Value changes only after a successful write; the key is closed here so that
  // Key_Closed comes before the property-change notice.
  value_ = value;
  RegCloseKey(k.key);
  k.key = 0;
  status(Key_Closed);
  propertyChanged(QStringLiteral("Value"));
}

bool Reg::keyExists() {
  KeyGuard k;
  // Opens the key for reading only to test whether it exists; the guard closes it again.
  return RegOpenKeyEx(root(), sectionKey_, 0, kReadAccess, &k.key) == ERROR_SUCCESS;
}

bool Reg::createKey() {
  KeyGuard k;
  if (RegCreateKeyEx(root(), sectionKey_, kWriteAccess, &k.key, nullptr) != ERROR_SUCCESS) {
    status(Err_KeyCreate);
    fail(kErrRegistry, QStringLiteral("Failed to create registry Key: '") + sectionKey_);
  }
  RegCloseKey(k.key);
  k.key = 0;
  status(Key_Created);
  return true;
}

bool Reg::deleteKey() {
  // Deletes the cursor's section key straight from the root, so no key handle is needed.
  if (RegDeleteKey(root(), sectionKey_) != ERROR_SUCCESS) {
    status(Err_KeyDel);
    fail(kErrRegistry, QStringLiteral("Failed to delete registry Key: '%1',Section: '%2").arg(rootNumber(), sectionKey_));
  }
  status(Key_Deleted);
  return true;
}

bool Reg::deleteValue() {
  KeyGuard k;
  // Deleting a value needs write access to the key, not the read access used by readValue.
  if (RegOpenKeyEx(root(), sectionKey_, 0, kWriteAccess, &k.key) != ERROR_SUCCESS) {
    status(Err_KeyOpening);
    fail(kErrRegistry,
         QStringLiteral("Failed to open key '%1',Section: '%2' for delete access").arg(rootNumber(), sectionKey_));
  }
  status(Key_Opened);
  if (RegDeleteValue(k.key, valueKey_) != ERROR_SUCCESS) {
    status(Err_ValDelete);
    fail(kErrRegistry, QStringLiteral("Failed to delete registry Key: '%1',Section: '%2',Key: '%3")
                           .arg(rootNumber(), sectionKey_, valueKey_));
  }
  status(Val_Deleted);
  return true;
}

bool Reg::enumerateValues(com::StringArray& names, int32_t& count) {
  count = 0;
  // Both outputs are cleared first, so when the key cannot be opened the caller gets an empty
  // array and a count of 0.
  names = {};
  KeyGuard k;
  if (RegOpenKeyEx(root(), sectionKey_, 0, kReadAccess, &k.key) == ERROR_SUCCESS) {
    status(Key_Opened);
    uint32_t longest = 0;
    // The longest value-name length sizes each name buffer, plus one for the terminator.
    RegQueryInfoKey(k.key, nullptr, nullptr, nullptr, &longest, nullptr);
    for (uint32_t index = 0;; ++index) {
      QString name;
      uint32_t length = longest + 1;
      // Enumeration stops at the first non-success result, which ends the list.
      if (RegEnumValue(k.key, index, &name, &length, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      status(Key_Read);
      ++count;
      // The array becomes one-based once it holds a name; an empty result keeps the cleared
      // bounds.
      names.lowerBound = 1;
      names.items.append(name.left(static_cast<qsizetype>(length)));
    }
    RegCloseKey(k.key);
    k.key = 0;
    status(Key_Closed);
  }
  // Val_Enumerated is raised and true returned even when the key could not be opened; such a key
  // yields no names.
  status(Val_Enumerated);
  return true;
}

bool Reg::enumerateSections(com::StringArray& sections, int32_t& count) {
  count = 0;
  sections = {};
  KeyGuard k;
  try {
    // The open result is not checked; a key left at 0 ends the loop on its first pass, giving no
    // sections.
    RegOpenKeyEx(root(), sectionKey_, 0, kEnumAccess, &k.key);
    for (uint32_t index = 0;; ++index) {
      // Raised on every pass, the final one included, and even when the key never opened.
      status(Key_Opened);
      QString name;
      // Room for the longest key name and its terminator.
      if (!k.key || RegEnumKey(k.key, index, &name, kMaxKeyNameLength + 1) != ERROR_SUCCESS) break;
      ++count;
      sections.lowerBound = 1;
      sections.items.append(name);
    }
    if (k.key) {
      RegCloseKey(k.key);
      k.key = 0;
      status(Key_Closed);
    }
    status(Key_Enumerated);
    return true;
  } catch (const com::Error& e) {
    // An error raised inside (by a Status handler, say) leaves as the enumeration's own.
    status(Key_Closed);
    // Err_KeyEnum follows Key_Closed, and the caught description is carried over under the
    // enumeration's own error number.
    status(Err_KeyEnum);
    fail(kErrEnumerate, e.description);
  }
}

// Restores the four cursor fields; the cached Value is not part of the cursor.
void Reg::restore(const Cursor& c) {
  classKey_ = c.classKey;
  sectionKey_ = c.sectionKey;
  valueKey_ = c.valueKey;
  valueType_ = c.valueType;
}

// The sub-section is appended as is: "Software\App" plus "\Window" reads from
// "Software\App\Window".
com::Variant Reg::getValue(const QString& valKey, const com::Variant& fallback, const QString& secKey2) {
  const QString savedSection = sectionKey_;
  const QString savedValueKey = valueKey_;
  try {
    sectionKey_ = sectionKey_ + secKey2;
    valueKey_ = valKey;
    const QString text = readValue().toString();
    com::Variant result = text;
    // Empty text counts as missing, including a stored empty string or an empty Default fallback:
    // the key is created and the fallback is written and returned. At design time the write does
    // nothing.
    if (text.isEmpty()) {
      createKey();
      writeValue(fallback);
      result = fallback;
    }
    sectionKey_ = savedSection;
    valueKey_ = savedValueKey;
    return result;
  } catch (const com::Error&) {
    status(Err_GenInfoNotSet);
    throw com::Error(kErrShortcut, kShortcutSource, shortcutLines(QStringLiteral("Value could not be retrieved")));
  }
}

// Writes with the cursor's current ValueType into the section plus secKey2.
bool Reg::saveValue(const QString& valKey, const com::Variant& value, const QString& secKey2) {
  const QString savedSection = sectionKey_;
  const QString savedValueKey = valueKey_;
  try {
    sectionKey_ = sectionKey_ + secKey2;
    valueKey_ = valKey;
    writeValue(value);
    sectionKey_ = savedSection;
    valueKey_ = savedValueKey;
    return true;
  } catch (const com::Error&) {
    status(Err_GenInfoNotSet);
    throw com::Error(kErrShortcut, kShortcutSource, shortcutLines(QStringLiteral("Value could not be written")));
  }
}

void Reg::delValue(const QString& valKey, const QString& secKey2) {
  const QString savedSection = sectionKey_;
  const QString savedValueKey = valueKey_;
  try {
    sectionKey_ = sectionKey_ + secKey2;
    valueKey_ = valKey;
    deleteValue();
    sectionKey_ = savedSection;
    valueKey_ = savedValueKey;
  } catch (const com::Error&) {
    status(Err_GenInfoNotSet);
    throw com::Error(kErrShortcut, kShortcutSource, shortcutLines(QStringLiteral("Value could not be retrieved")));
  }
}

bool Reg::saveAppData(const QString& appName, const QString& exeName, const QString& exePath, bool saveCurUsr,
                      bool saveLocMac) {
  // The cursor and the cached Value come back afterwards; nothing is written back through the
  // restored cursor, which would create or rewrite a value the caller never asked to touch.
  const Cursor saved = cursor();
  const com::Variant savedValue = value_;
  bool ok = true;
  // A failed step only clears ok, and the later steps still run, so one refused root does not stop
  // the other.
  auto step = [&](const QString& name, const QString& text) {
    valueKey_ = name;
    try {
      writeValue(text);
    } catch (const com::Error&) {
      ok = false;
    }
  };
  // Current user first, then local machine, each only when asked for; one call may write both.
  for (const auto& [wanted, rootKey] : {std::pair{saveCurUsr, HKEY_CURRENT_USER}, std::pair{saveLocMac, HKEY_LOCAL_MACHINE}}) {
    if (!wanted) continue;
    classKey_ = rootKey;
    sectionKey_ = QStringLiteral("Software\\Tallowby\\") + appName;
    // REG_SZ is forced so both entries go in as text, whatever ValueType the cursor had.
    valueType_ = REG_SZ;
    step(QStringLiteral("EXEname"), exeName);
    // For example, "C:/Apps/Tool" is stored as "C:/Apps/Tool/".
    step(QStringLiteral("EXEPath"), withTrailingSlash(exePath));
  }
  restore(saved);
  value_ = savedValue;
  return ok;
}

QString Reg::getAppData(const QString& appName, int32_t dataToGet, int32_t regClass) {
  const Cursor saved = cursor();
  // regClass picks the root; the install-location section is fixed, and the app name serves as the
  // value name.
  classKey_ = regClass;
  sectionKey_ = kInstLoc;
  valueKey_ = appName;
  QString path;
  try {
    path = readValue().toString();
  } catch (const com::Error&) {
    path.clear();  // a value with no text form counts as no entry
  }
  restore(saved);
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const QString folder = withTrailingSlash(path.left(slash + 1));
  // "/opt/tool/run" splits into "/opt/tool/" and "run". With no "/" the slash index is -1, so the
  // folder becomes "/" and the name is the whole entry.
  const QString name = path.mid(slash + 1);
  switch (dataToGet) {
    case EXE_path: return folder;
    case EXE_name: return name;
    case EXE_path_name: return folder + name;
    // Unknown selectors give empty text.
    default: return {};
  }
}

// Writes the key's default value (empty value name) as text twice: under the classes root and
// under the machine's Software\Classes copy. The cursor is left on the second key.
void Reg::writeClassText(const QString& key, const QString& text) {
  valueKey_.clear();
  valueType_ = REG_SZ;
  classKey_ = HKEY_CLASSES_ROOT;
  sectionKey_ = key;
  writeValue(text);
  classKey_ = HKEY_LOCAL_MACHINE;
  sectionKey_ = QStringLiteral("SOFTWARE\\Classes\\") + key;
  writeValue(text);
}

void Reg::createExeAssociation(QString exePath, const QString& className, const QString& classDescription,
                               const QString& association, QString openMenuText, bool supportPrint,
                               QString printMenuText, bool supportNew, QString newMenuText, bool supportInstall,
                               QString installMenuText, int32_t defaultIconIndex) {
  exePath = exePath.trimmed();
  if (!exePath.startsWith(QLatin1Char('"'))) exePath.prepend(QLatin1Char('"'));
  // The trimmed path is quoted at each end as needed, so C:\My App\x.exe becomes "C:\My App\x.exe"
  // and keeps working in commands.
  if (!exePath.endsWith(QLatin1Char('"'))) exePath.append(QLatin1Char('"'));
  if (openMenuText.isEmpty()) openMenuText = QStringLiteral("&Open");
  if (printMenuText.isEmpty()) printMenuText = QStringLiteral("&Print");
  if (newMenuText.isEmpty()) newMenuText = QStringLiteral("&New");
  // Empty menu texts take defaults; the install text names the extension, so association "abc"
  // gives "&Install abc".
  if (installMenuText.isEmpty()) installMenuText = QStringLiteral("&Install ") + association;
  const QString shell = className + QStringLiteral("\\shell\\");

  // The extension key points at the class name, and the class key holds the description; each verb
  // key then gets its menu text, and its command key the command line.
  writeClassText(QLatin1Char('.') + association, className);
  writeClassText(className, classDescription);
  writeClassText(shell + QStringLiteral("open"), openMenuText);
  // "%1" is written literally for the shell to fill with the file path; print, install and new add
  // /p, /a and /n.
  writeClassText(shell + QStringLiteral("open\\command"), exePath + QStringLiteral(" \"%1\""));
  if (supportPrint) {
    writeClassText(shell + QStringLiteral("print"), printMenuText);
    writeClassText(shell + QStringLiteral("print\\command"), exePath + QStringLiteral(" /p \"%1\""));
  }
  if (supportInstall) {
    writeClassText(shell + QStringLiteral("add"), installMenuText);
    writeClassText(shell + QStringLiteral("add\\command"), exePath + QStringLiteral(" /a \"%1\""));
  }
  if (supportNew) {
    writeClassText(shell + QStringLiteral("new"), newMenuText);
    writeClassText(shell + QStringLiteral("new\\command"), exePath + QStringLiteral(" /n \"%1\""));
  }
  // A negative index skips the icon; otherwise index 2 writes the quoted path followed by ",2".
  if (defaultIconIndex >= 0)
    writeClassText(className + QStringLiteral("\\DefaultIcon"), exePath + QLatin1Char(',') + QString::number(defaultIconIndex));
  // The root is left at local machine, and the section and value name stay at the last key
  // written.
  classKey_ = HKEY_LOCAL_MACHINE;
  status(EXEAssoc_Added);
}

void Reg::createAdditionalExeAssociations(const QString& className, const com::Args& items) {
  // Items come in threes (verb, menu text, command): 6 items make two verbs, and 5 items are
  // refused before anything is written.
  if (items.size() % 3 != 0) {
    status(Err_EXEAddAssoc_Add);
    fail(kErrAssocParams,
         QStringLiteral("Invalid parameter list passed to CreateAdditionalEXEAssociations - expected Name/Text/Command"));
  }
  // The section becomes the class name so that keyExists checks it under the cursor's current
  // root; the section is not restored afterwards.
  sectionKey_ = className;
  if (!keyExists()) {
    status(Err_EXEAddAssoc_Add);
    fail(kErrAssocNoClass, QStringLiteral("Error - attempt to create additional associations before class defined."));
  }
  for (size_t i = 0; i < items.size(); i += 3) {
    const QString key = className + QStringLiteral("\\shell\\") + items[i].toString();
    writeClassText(key, items[i + 1].toString());
    writeClassText(key + QStringLiteral("\\command"), items[i + 2].toString());
  }
  status(EXEAddAssoc_Added);
}

void Reg::readProperties(const com::PropertyBag& bag) {
  // Missing entries fall back to the local-machine root, REG_SZ and empty texts; Default has no
  // fallback.
  classKey_ = bag.read(QStringLiteral("ClassKey"), static_cast<int32_t>(HKEY_LOCAL_MACHINE)).toLong();
  sectionKey_ = bag.read(QStringLiteral("SectionKey"), QString()).toString();
  valueKey_ = bag.read(QStringLiteral("ValueKey"), QString()).toString();
  setValue_ = bag.read(QStringLiteral("SetValue"), QString()).toString();
  default_ = bag.read(QStringLiteral("Default"));
  valueType_ = bag.read(QStringLiteral("ValueType"), static_cast<int32_t>(REG_SZ)).toLong();
  (void)bag.read(QStringLiteral("Value"));  // read back and discarded
}

void Reg::writeProperties(com::PropertyBag& bag) const {
  bag.write(QStringLiteral("ClassKey"), classKey_, static_cast<int32_t>(HKEY_LOCAL_MACHINE));
  bag.write(QStringLiteral("SectionKey"), sectionKey_, QString());
  bag.write(QStringLiteral("ValueKey"), valueKey_, QString());
  bag.write(QStringLiteral("SetValue"), setValue_, QString());
  bag.write(QStringLiteral("Default"), default_);
  bag.write(QStringLiteral("ValueType"), valueType_, static_cast<int32_t>(REG_SZ));
  // Value is saved, but readProperties discards it, so a reloaded control starts with no cached
  // Value.
  bag.write(QStringLiteral("Value"), value_);
}

}  // namespace reg
