#pragma once
// A control's late-bound face written once: each row names a member, its id, kinds, arguments and
// help string, and says what it does. invoke() and typeInfo() both come from the same rows, so a
// member cannot be callable under an id the type library does not list, or the other way round.
//
//   static const com::MemberTable<Speller> table(
//       {"Lib", "Class", "Description"}, kSource,
//       {com::textProperty<Speller>("Name", kName, "help", &Speller::name, &Speller::setName),
//        com::method<Speller>("Load", kLoad, {}, "help", [](Speller& s, com::Args&) { s.load(); return com::Variant(); })},
//       {/* events */});
//   Variant Speller::invoke(DispId id, Invoke kind, Args& a) { return table.invoke(*this, id, kind, a); }
#include <functional>
#include <utility>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/Error.h"

namespace com {

template <class T>
struct Member {
  MemberInfo info;
  // Read: a property get, or a plain call of a property (reads, never writes).
  std::function<Variant(T&)> get;
  // Let or Set of a property with its one argument.
  std::function<void(T&, const Variant&)> put;
  // A method with its arguments (by reference: the function may write them back).
  std::function<Variant(T&, Args&)> call;
  size_t minArgs = 0;
  size_t maxArgs = 0;
};

struct TypeHeader {
  QString library;
  QString className;
  QString description;
};

template <class T>
class MemberTable {
 public:
  MemberTable(TypeHeader header, QString source, std::vector<Member<T>> members, std::vector<MemberInfo> events = {})
      : source_(std::move(source)), members_(std::move(members)) {
    info_.library = header.library;
    info_.className = header.className;
    info_.description = header.description;
    for (const auto& m : members_) info_.members.push_back(m.info);
    info_.events = std::move(events);
  }

  Variant invoke(T& self, DispId id, Invoke kind, Args& args) const {
    const Member<T>* m = find(id);
    if (!m) raise(err::kNoSuchMember, source_);
    if (isPut(kind)) {
      if (!m->put) raise(err::kNoSuchMember, source_);
      checkArgCount(args, 1, 1);
      m->put(self, args[0]);
      return {};
    }
    if (m->call) {
      checkArgCount(args, m->minArgs, m->maxArgs);
      return m->call(self, args);
    }
    if (!m->get) raise(err::kNoSuchMember, source_);
    checkArgCount(args, 0, 0);
    return m->get(self);
  }

  const TypeInfo& typeInfo() const { return info_; }
  const QString& source() const { return source_; }

 private:
  const Member<T>* find(DispId id) const {
    for (const auto& m : members_) {
      if (m.info.id == id) return &m;
    }
    return nullptr;
  }

  QString source_;
  std::vector<Member<T>> members_;
  TypeInfo info_;
};

// A text property read and written through a getter and a setter.
template <class T>
Member<T> textProperty(const char* name, DispId id, const char* help, QString (T::*getter)() const,
                       void (T::*setter)(const QString&)) {
  Member<T> m;
  m.info = {QString::fromUtf8(name), id, int(Invoke::Get) | int(Invoke::Let), {QStringLiteral("New_") + name},
            QString::fromUtf8(help)};
  m.get = [getter](T& self) { return Variant((self.*getter)()); };
  m.put = [setter](T& self, const Variant& v) { (self.*setter)(v.toString()); };
  return m;
}

// A Boolean property.
template <class T>
Member<T> boolProperty(const char* name, DispId id, const char* help, bool (T::*getter)() const,
                       void (T::*setter)(bool)) {
  Member<T> m;
  m.info = {QString::fromUtf8(name), id, int(Invoke::Get) | int(Invoke::Let), {QStringLiteral("New_") + name},
            QString::fromUtf8(help)};
  m.get = [getter](T& self) { return Variant((self.*getter)()); };
  m.put = [setter](T& self, const Variant& v) { (self.*setter)(v.toBool()); };
  return m;
}

// An object property, set by reference (Set) and read back as the object.
template <class T>
Member<T> objectProperty(const char* name, DispId id, const char* help, DispatchPtr (T::*getter)() const,
                         void (T::*setter)(const Variant&)) {
  Member<T> m;
  m.info = {QString::fromUtf8(name), id, int(Invoke::Get) | int(Invoke::Set), {QStringLiteral("New_") + name},
            QString::fromUtf8(help)};
  m.get = [getter](T& self) { return Variant((self.*getter)()); };
  m.put = [setter](T& self, const Variant& v) { (self.*setter)(v); };
  return m;
}

// A method taking between minArgs and maxArgs arguments.
template <class T>
Member<T> method(const char* name, DispId id, QStringList params, const char* help,
                 std::function<Variant(T&, Args&)> call, size_t minArgs = 0, size_t maxArgs = size_t(-1)) {
  Member<T> m;
  if (maxArgs == size_t(-1)) maxArgs = size_t(params.size());
  m.info = {QString::fromUtf8(name), id, int(Invoke::Method), std::move(params), QString::fromUtf8(help)};
  m.call = std::move(call);
  m.minArgs = minArgs;
  m.maxArgs = maxArgs;
  return m;
}

}  // namespace com
