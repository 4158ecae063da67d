#pragma once
// Registration of control classes under HKEY_CLASSES_ROOT, and creation by ProgID.
#include <QString>
#include <functional>
#include <vector>

#include "platform/com/Dispatch.h"

namespace com {

struct ClassInfo {
  QString clsid;        // "{xxxxxxxx-...}"
  QString progId;       // "Reg_Edit.Reg"
  QString description;  // the control's description
  QString typeLibId;    // "{...}"
  QString typeLibName;  // "Reg_Edit"
  std::function<DispatchPtr()> create;
};

class ClassFactory {
 public:
  virtual ~ClassFactory();
  virtual DispatchPtr createInstance() = 0;
};

// Result codes of the library entry points.
constexpr long S_OK = 0;
constexpr long S_FALSE = 1;
constexpr long SELFREG_E_CLASS = static_cast<long>(0x80040201);
constexpr long CLASS_E_CLASSNOTAVAILABLE = static_cast<long>(0x80040111);

// Writes ProgID, class id, library path and type library for each class.
long registerClasses(const QString& libraryPath, const std::vector<ClassInfo>& classes);
long unregisterClasses(const std::vector<ClassInfo>& classes);

// VB's CreateObject: error 429 "ActiveX component can't create object" when the ProgID is not
// registered, the library does not load, lacks the entry point or does not give the class; the reason
// goes to the log.
DispatchPtr CreateObject(const QString& progId);

struct CreateResult {
  DispatchPtr object;
  QString reason;  // why creation failed; empty on success
};
CreateResult tryCreateObject(const QString& progId);

}  // namespace com
