#pragma once
// The registry control: a cursor (root, key path, value name, type, fallback) over the registry,
// with the value it names as the property Value, and the shortcuts the programs keep settings with.
#include "controls/registry/RegClient.h"
#include "platform/com/Control.h"
#include "platform/registry/Registry.h"

namespace reg {

class Reg final : public com::Control {
 public:
  Reg();

  com::Variant invoke(com::DispId id, com::Invoke kind, com::Args& args) override;
  const com::TypeInfo& typeInfo() const override;

  void initProperties() override {}
  void readProperties(const com::PropertyBag& bag) override;
  void writeProperties(com::PropertyBag& bag) const override;
  // Invisible at run time: always 540 twips square.
  void resize(int widthTwips, int heightTwips) override;

  // The cursor and the fallback, as the member table reads and writes them.
  com::Variant defaultValue() const { return default_; }
  void setDefaultValue(const com::Variant& value) { assign(default_, value, "Default"); }
  QString valueKey() const { return valueKey_; }
  void setValueKey(const QString& name) { assign(valueKey_, name, "ValueKey"); }
  QString sectionKey() const { return sectionKey_; }
  void setSectionKey(const QString& path) { assign(sectionKey_, path, "SectionKey"); }
  int32_t classKey() const { return classKey_; }
  void setClassKey(int32_t root) { assign(classKey_, root, "ClassKey"); }
  int32_t valueType() const { return valueType_; }
  void setValueType(int32_t type) { assign(valueType_, type, "ValueType"); }

  // The members, as the member table calls them.
  com::Variant readValue();
  void writeValue(const com::Variant& value);
  bool keyExists();
  bool createKey();
  bool deleteKey();
  bool deleteValue();
  bool enumerateValues(com::StringArray& names, int32_t& count);
  bool enumerateSections(com::StringArray& sections, int32_t& count);
  com::Variant getValue(const QString& valKey, const com::Variant& fallback, const QString& secKey2);
  bool saveValue(const QString& valKey, const com::Variant& value, const QString& secKey2);
  void delValue(const QString& valKey, const QString& secKey2);
  bool saveAppData(const QString& appName, const QString& exeName, const QString& exePath, bool saveCurUsr,
                   bool saveLocMac);
  QString getAppData(const QString& appName, int32_t dataToGet, int32_t regClass);
  void createExeAssociation(QString exePath, const QString& className, const QString& classDescription,
                            const QString& association, QString openMenuText, bool supportPrint,
                            QString printMenuText, bool supportNew, QString newMenuText, bool supportInstall,
                            QString installMenuText, int32_t defaultIconIndex);
  void createAdditionalExeAssociations(const QString& className, const com::Args& items);

 private:
  struct Cursor {
    int32_t classKey;
    QString sectionKey;
    QString valueKey;
    int32_t valueType;
  };

  // A property written from outside: stored, and the form told.
  template <class V>
  void assign(V& field, const V& value, const char* name) {
    field = value;
    propertyChanged(QString::fromLatin1(name));
  }

  void status(StatConstant code);
  [[noreturn]] void fail(int32_t number, const QString& description);
  winreg::HKEY root() const { return static_cast<winreg::HKEY>(static_cast<uint32_t>(classKey_)); }
  QString rootNumber() const { return QString::number(classKey_); }
  QString setFailedText(const com::Variant& value) const;
  // Writes one default value under both class roots, as the association members do.
  void writeClassText(const QString& key, const QString& text);
  Cursor cursor() const { return {classKey_, sectionKey_, valueKey_, valueType_}; }
  void restore(const Cursor& c);

  int32_t classKey_ = HKEY_LOCAL_MACHINE;
  QString sectionKey_;
  QString valueKey_;
  int32_t valueType_ = REG_SZ;
  com::Variant default_;
  com::Variant value_;  // the last value written through this control
  QString setValue_;    // persisted only
};

}  // namespace reg
