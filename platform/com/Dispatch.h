#pragma once
// Late binding: callers reach an object's members by member id, arguments by position.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/com/Variant.h"

namespace com {

using DispId = int32_t;
using Args = std::vector<Variant>;  // by position; a by-reference argument is written back in place

enum class Invoke { Method = 1, Get = 2, Let = 4, Set = 8 };
inline bool isPut(Invoke kind) { return kind == Invoke::Let || kind == Invoke::Set; }

// One member or event as the type library describes it.
struct MemberInfo {
  QString name;
  DispId id = 0;
  int kinds = 0;  // Invoke flags or'ed together
  QStringList params;
  QString help;
};

struct TypeInfo {
  QString library;      // type library name, e.g. "Reg_Edit"
  QString className;    // e.g. "Reg"
  QString description;
  std::vector<MemberInfo> members;
  std::vector<MemberInfo> events;  // in the event interface's order

  const MemberInfo* member(const QString& name) const;
  const MemberInfo* member(DispId id) const;
  // 1-based position of an event in the event interface; 0 when unknown.
  int eventPosition(DispId id) const;
};

class EventSink {
 public:
  virtual ~EventSink();
  virtual void onEvent(DispId id, Args& args) = 0;
};

class Dispatch {
 public:
  virtual ~Dispatch();
  // Unknown ids raise error 438; a wrong argument count raises 450.
  virtual Variant invoke(DispId id, Invoke kind, Args& args) = 0;
  virtual const TypeInfo& typeInfo() const = 0;

  // Conveniences for callers that pass everything by value.
  Variant call(DispId id, Args args = {});
  Variant get(DispId id);
  void let(DispId id, Variant value);
  void set(DispId id, Variant value);

  void advise(EventSink* sink);
  void unadvise(EventSink* sink);

 protected:
  // Delivered synchronously to every sink, before the raising operation returns.
  void raiseEvent(DispId id, Args& args);
  void raiseEvent(DispId id, Args&& args) { raiseEvent(id, args); }

 private:
  std::vector<EventSink*> sinks_;
};

// Argument i, or `fallback` when the caller left it out (missing, or beyond the end).
Variant argOr(const Args& args, size_t i, Variant fallback);
// Raises 450 unless min <= args.size() <= max.
void checkArgCount(const Args& args, size_t min, size_t max);

}  // namespace com
