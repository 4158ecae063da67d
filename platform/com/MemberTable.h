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
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/Error.h"
#include "platform/com/Picture.h"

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

namespace detail {

// A property row: its type library entry, and how it reads and writes.
template <class T>
Member<T> property(const char* name, DispId id, int kinds, const char* help, QStringList params,
                   std::function<Variant(T&)> get, std::function<void(T&, const Variant&)> put) {
  Member<T> m;
  m.info = {QString::fromUtf8(name), id, kinds, std::move(params), QString::fromUtf8(help)};
  m.get = std::move(get);
  m.put = std::move(put);
  return m;
}

// The name of a property's one argument: `param`, or New_<name> when that is null.
inline QStringList valueParam(const char* name, const char* param = nullptr) {
  return {param ? QString::fromUtf8(param) : QStringLiteral("New_") + QString::fromUtf8(name)};
}

constexpr int kGetLet = int(Invoke::Get) | int(Invoke::Let);
constexpr int kGetSet = int(Invoke::Get) | int(Invoke::Set);

}  // namespace detail

// A text property read and written through a getter and a setter.
template <class T>
Member<T> textProperty(const char* name, DispId id, const char* help, QString (T::*getter)() const,
                       void (T::*setter)(const QString&), const char* param = nullptr) {
  return detail::property<T>(
      name, id, detail::kGetLet, help, detail::valueParam(name, param),
      [getter](T& self) { return Variant((self.*getter)()); },
      [setter](T& self, const Variant& v) { (self.*setter)(v.toString()); });
}

// A Boolean property.
template <class T>
Member<T> boolProperty(const char* name, DispId id, const char* help, bool (T::*getter)() const,
                       void (T::*setter)(bool)) {
  return detail::property<T>(
      name, id, detail::kGetLet, help, detail::valueParam(name),
      [getter](T& self) { return Variant((self.*getter)()); },
      [setter](T& self, const Variant& v) { (self.*setter)(v.toBool()); });
}

// A 32-bit whole-number property (a Long); a write converts as CLng does.
template <class T>
Member<T> longProperty(const char* name, DispId id, const char* help, int32_t (T::*getter)() const,
                       void (T::*setter)(int32_t), const char* param = nullptr) {
  return detail::property<T>(
      name, id, detail::kGetLet, help, detail::valueParam(name, param),
      [getter](T& self) { return Variant((self.*getter)()); },
      [setter](T& self, const Variant& v) { (self.*setter)(v.toLong()); });
}

// A Variant property: read and written as it comes, without conversion; the read may do work.
template <class T>
Member<T> variantProperty(const char* name, DispId id, const char* help, std::function<Variant(T&)> get,
                          std::function<void(T&, const Variant&)> put, const char* param = nullptr) {
  return detail::property<T>(name, id, detail::kGetLet, help, detail::valueParam(name, param), std::move(get),
                             std::move(put));
}

// A property that only reads (a Get, or a plain call), with no argument; a Let or Set raises 438.
template <class T>
Member<T> readOnlyProperty(const char* name, DispId id, const char* help, std::function<Variant(T&)> get) {
  return detail::property<T>(name, id, int(Invoke::Get), help, {}, std::move(get), nullptr);
}

// An object property, set by reference (Set) and read back as the object.
template <class T>
Member<T> objectProperty(const char* name, DispId id, const char* help, DispatchPtr (T::*getter)() const,
                         void (T::*setter)(const Variant&)) {
  return detail::property<T>(
      name, id, detail::kGetSet, help, detail::valueParam(name),
      [getter](T& self) { return Variant((self.*getter)()); },
      [setter](T& self, const Variant& v) { (self.*setter)(v); });
}

// A picture property, set by reference; a value that is not a picture raises as pictureArgument
// does, with the control's source.
template <class T>
Member<T> pictureProperty(const char* name, DispId id, const char* help, std::shared_ptr<Picture> (T::*getter)() const,
                          void (T::*setter)(std::shared_ptr<Picture>), QString source) {
  return detail::property<T>(
      name, id, detail::kGetSet, help, detail::valueParam(name),
      [getter](T& self) { return Variant(DispatchPtr((self.*getter)())); },
      [setter, source](T& self, const Variant& v) { (self.*setter)(pictureArgument(v, source)); });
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

// A method whose last parameter is a ParamArray: any number of arguments from minArgs on.
template <class T>
Member<T> paramArrayMethod(const char* name, DispId id, QStringList params, const char* help,
                           std::function<Variant(T&, Args&)> call, size_t minArgs) {
  Member<T> m = method<T>(name, id, std::move(params), help, std::move(call), minArgs);
  m.maxArgs = size_t(-1);
  return m;
}

// A method without arguments that runs `function` on the object and returns its result (Empty
// when it returns nothing).
template <class T, class F>
Member<T> method(const char* name, DispId id, const char* help, F function) {
  return method<T>(name, id, {}, help, [function](T& self, Args&) -> Variant {
    if constexpr (std::is_void_v<std::invoke_result_t<F, T&>>) {
      std::invoke(function, self);
      return {};
    } else {
      return Variant(std::invoke(function, self));
    }
  });
}

}  // namespace com
