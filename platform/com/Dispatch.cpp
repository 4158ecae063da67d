/*
 * Looks up type-library members and events, turns the by-value conveniences into Args for invoke,
 * and keeps the list of event sinks that raiseEvent delivers to synchronously.
 */
#include "platform/com/Dispatch.h"

#include <algorithm>

#include "platform/com/Error.h"

namespace com {

// The name match ignores case, and the first matching row wins when two rows share a name.
const MemberInfo* TypeInfo::member(const QString& name) const {
  for (const auto& m : members)
    if (m.name.compare(name, Qt::CaseInsensitive) == 0) return &m;
  return nullptr;
}

// Searches members only, never events.
const MemberInfo* TypeInfo::member(DispId id) const {
  for (const auto& m : members)
    if (m.id == id) return &m;
  return nullptr;
}

// For example, with events whose ids are {7, 9}, eventPosition(9) returns 2 and eventPosition(3)
// returns 0.
int TypeInfo::eventPosition(DispId id) const {
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i].id == id) return static_cast<int>(i) + 1;
  return 0;
}

EventSink::~EventSink() = default;
Dispatch::~Dispatch() = default;

// args is taken by value, so any by-reference write-back stays in this copy and never reaches the
// caller.
Variant Dispatch::call(DispId id, Args args) { return invoke(id, Invoke::Method, args); }

Variant Dispatch::get(DispId id) {
  Args none;
  return invoke(id, Invoke::Get, none);
}

void Dispatch::let(DispId id, Variant value) {
  Args args{std::move(value)};
  invoke(id, Invoke::Let, args);
}

void Dispatch::set(DispId id, Variant value) {
  Args args{std::move(value)};
  invoke(id, Invoke::Set, args);
}

void Dispatch::advise(EventSink* sink) {
  // Advising the same sink twice keeps one entry, so one unadvise is enough to remove it.
  if (std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) sinks_.push_back(sink);
}

// Removing a sink that was never advised does nothing.
void Dispatch::unadvise(EventSink* sink) { std::erase(sinks_, sink); }

void Dispatch::raiseEvent(DispId id, Args& args) {
  if (sinks_.size() == 1) {
    sinks_.front()->onEvent(id, args);
    return;
  }
  // A handler may unadvise while we deliver: work on a copy.
  const auto sinks = sinks_;
  // Because the loop runs on a copy, a sink unadvised by an earlier handler still receives this
  // event, and a sink advised during delivery does not.
  for (EventSink* s : sinks) s->onEvent(id, args);
}

Variant argOr(const Args& args, size_t i, Variant fallback) {
  // For example, argOr({5}, 1, 0) returns 0, because index 1 is beyond the end.
  if (i >= args.size() || args[i].isMissing()) return fallback;
  return args[i];
}

void checkArgCount(const Args& args, size_t min, size_t max) {
  if (args.size() < min || args.size() > max) raise(err::kWrongArguments);
}

}  // namespace com
