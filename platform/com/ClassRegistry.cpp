/*
 * Keeps COM-style class registration in the emulated registry and creates objects from it.
 * registerClasses writes ProgID, CLSID and TypeLib keys under HKEY_CLASSES_ROOT that point at a
 * library's absolute path. tryCreateObject follows the ProgID to its CLSID and then to the library
 * path, loads that library once per process, asks its DllGetClassObject for a factory and makes
 * one object. The library namespace serves a control library's own exports: getClassObject hands
 * out Factory objects that keep a shared count of live objects up to date, and registerServer
 * finds the library's file through one of its addresses.
 */
#include "platform/com/ClassRegistry.h"

#include <dlfcn.h>

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <mutex>

#include "platform/com/ControlLibrary.h"
#include "platform/com/Error.h"
#include "platform/registry/Registry.h"

namespace com {

ClassFactory::~ClassFactory() = default;

namespace {

using winreg::HKEY_CLASSES_ROOT;

long writeDefault(const QString& key, const QString& text) {
  return winreg::writeString(HKEY_CLASSES_ROOT, key, QString(), text);
}

QString readDefault(const QString& key) { return winreg::readString(HKEY_CLASSES_ROOT, key, QString()); }

using GetClassObjectFn = long (*)(const char*, ClassFactory**);

// Libraries stay loaded for the life of the process: objects they made may outlive any caller.
struct LoadedLibraries {
  // Guards handles; tryCreateObject holds it only while it looks up or loads a library.
  std::mutex mutex;
  QHash<QString, void*> handles;
};

LoadedLibraries& loaded() {
  // A function-local static is built on first use, and that start-up is thread-safe.
  static LoadedLibraries l;
  return l;
}

class Factory final : public ClassFactory {
 public:
  Factory(std::function<DispatchPtr()> create, std::atomic<int>* live) : create_(std::move(create)), live_(live) {}
  DispatchPtr createInstance() override {
    DispatchPtr made = create_();
    // When create makes nothing, the live count does not change.
    if (!made) return nullptr;
    live_->fetch_add(1);
    std::atomic<int>* live = live_;
    // The library counts its live objects so DllCanUnloadNow can answer.
    return DispatchPtr(made.get(), [made, live](Dispatch*) mutable {
      made.reset();
      live->fetch_sub(1);
    });
  }

 private:
  std::function<DispatchPtr()> create_;
  std::atomic<int>* live_;
};

}  // namespace

long registerClasses(const QString& libraryPath, const std::vector<ClassInfo>& classes) {
  // The stored path is absolute, so later lookups do not depend on the working directory.
  const QString path = QFileInfo(libraryPath).absoluteFilePath();
  for (const ClassInfo& c : classes) {
    const QString clsidKey = QStringLiteral("CLSID\\") + c.clsid;
    const QString typeLibKey = QStringLiteral("TypeLib\\") + c.typeLibId + QStringLiteral("\\1.0");
    // Nine default values are written per class; for ProgID "A.B" and CLSID "{X}", "A.B\CLSID"
    // gets "{X}" and "CLSID\{X}\InprocServer32" gets the path.
    for (const auto& [key, text] : std::initializer_list<std::pair<QString, QString>>{
             {c.progId, c.description},
             {c.progId + QStringLiteral("\\CLSID"), c.clsid},
             {clsidKey, c.description},
             {clsidKey + QStringLiteral("\\InprocServer32"), path},
             {clsidKey + QStringLiteral("\\ProgID"), c.progId},
             {clsidKey + QStringLiteral("\\TypeLib"), c.typeLibId},
             {clsidKey + QStringLiteral("\\Control"), QString()},
             {typeLibKey, c.typeLibName},
             {typeLibKey + QStringLiteral("\\0\\win32"), path},
         }) {
      // Stops at the first failed write; keys written before it stay in place.
      if (writeDefault(key, text) != winreg::ERROR_SUCCESS) return SELFREG_E_CLASS;
    }
  }
  return S_OK;
}

long unregisterClasses(const std::vector<ClassInfo>& classes) {
  long result = S_OK;
  for (const ClassInfo& c : classes) {
    for (const QString& key : {c.progId, QStringLiteral("CLSID\\") + c.clsid, QStringLiteral("TypeLib\\") + c.typeLibId}) {
      const long rc = winreg::RegDeleteTree(HKEY_CLASSES_ROOT, key);
      // A missing key is not an error, so a second unregister still gives S_OK; other failures are
      // all folded into one SELFREG_E_CLASS.
      if (rc != winreg::ERROR_SUCCESS && rc != winreg::ERROR_FILE_NOT_FOUND) result = SELFREG_E_CLASS;
    }
  }
  return result;
}

CreateResult tryCreateObject(const QString& progId) {
  const QString clsid = readDefault(progId + QStringLiteral("\\CLSID"));
  // An empty default value means the ProgID was never registered.
  if (clsid.isEmpty()) return {nullptr, QStringLiteral("ProgID \"%1\" is not registered").arg(progId)};
  const QString path = readDefault(QStringLiteral("CLSID\\") + clsid + QStringLiteral("\\InprocServer32"));
  if (path.isEmpty()) return {nullptr, QStringLiteral("class %1 of \"%2\" names no library").arg(clsid, progId)};

  void* handle = nullptr;
  {
    auto& libs = loaded();
    std::lock_guard lock(libs.mutex);
    // The cache is keyed by the path stored in the registry, so two ProgIDs that name one library
    // share a single handle.
    handle = libs.handles.value(path);
    if (!handle) {
      handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) {
        return {nullptr, QStringLiteral("library \"%1\" does not load: %2").arg(path, QString::fromLocal8Bit(dlerror()))};
      }
      // Handles go into the cache and are never closed.
      libs.handles.insert(path, handle);
    }
  }
  auto getClassObject = reinterpret_cast<GetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
  if (!getClassObject) return {nullptr, QStringLiteral("library \"%1\" has no DllGetClassObject").arg(path)};
  ClassFactory* factory = nullptr;
  const QByteArray id = clsid.toLatin1();
  // Both S_OK and a non-null factory are needed.
  if (getClassObject(id.constData(), &factory) != S_OK || !factory) {
    return {nullptr, QStringLiteral("library \"%1\" does not provide class %2").arg(path, clsid)};
  }
  // The factory is deleted when this returns, and the object lives on through its own DispatchPtr.
  std::unique_ptr<ClassFactory> owned(factory);
  DispatchPtr object = owned->createInstance();
  if (!object) return {nullptr, QStringLiteral("class %1 in \"%2\" made no object").arg(clsid, path)};
  return {object, {}};
}

DispatchPtr CreateObject(const QString& progId) {
  CreateResult r = tryCreateObject(progId);
  if (!r.object) {
    // The reason only goes to the log; the caller sees only the error number.
    qWarning().noquote() << "cannot create" << progId << ":" << r.reason;
    raise(err::kCantCreateObject);
  }
  return r.object;
}

namespace library {

long getClassObject(const std::vector<ClassInfo>& classes, const char* clsid, ClassFactory** out,
                    std::atomic<int>* liveObjects) {
  // A null out or clsid gets CLASS_E_CLASSNOTAVAILABLE; when out is null it is left untouched.
  if (!out || !clsid) return CLASS_E_CLASSNOTAVAILABLE;
  *out = nullptr;
  for (const ClassInfo& c : classes) {
    // The comparison ignores case, so "{abc}" matches "{ABC}".
    if (c.clsid.compare(QLatin1String(clsid), Qt::CaseInsensitive) == 0) {
      *out = new Factory(c.create, liveObjects);
      return S_OK;
    }
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

long registerServer(const std::vector<ClassInfo>& classes, const void* addressInLibrary) {
  Dl_info info{};
  // dladdr maps any address inside the library to its file, so a library can register itself
  // without knowing its own path.
  if (!dladdr(addressInLibrary, &info) || !info.dli_fname) return SELFREG_E_CLASS;
  return registerClasses(QString::fromLocal8Bit(info.dli_fname), classes);
}

long unregisterServer(const std::vector<ClassInfo>& classes) { return unregisterClasses(classes); }

}  // namespace library
}  // namespace com
