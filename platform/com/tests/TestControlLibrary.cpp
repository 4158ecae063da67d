// A minimal control library: one class with a property, a method with a by-reference argument and
// an event.
#include "platform/com/Control.h"
#include "platform/com/ControlLibrary.h"
#include "platform/com/Error.h"

namespace {

// Holds one 32-bit count. invoke dispatches on the member id, typeInfo describes the members and
// the one event, and the property bag methods keep Count with 0 as its default.
class Counter final : public com::Control {
 public:
  // kChanged may share the value 1 with kCount because it numbers an event, which typeInfo lists
  // apart from the properties and methods.
  enum : com::DispId { kCount = 1, kAdd = 2, kChanged = 1 };
  com::Variant invoke(com::DispId id, com::Invoke kind, com::Args& args) override {
    switch (id) {
      case kCount:
        if (kind == com::Invoke::Get) return count_;
        // Any kind other than Get is taken as a set of the count from the first argument.
        com::checkArgCount(args, 1, 1);
        count_ = args[0].toLong();
        return {};
      case kAdd: {
        com::checkArgCount(args, 1, 2);
        // The second argument is the step and defaults to 1, so Add called with one argument
        // raises the count by 1.
        count_ += com::argOr(args, 1, 1).toLong();
        args[0] = count_;  // by reference: the caller sees the new count
        raiseEvent(kChanged, com::Args{count_});
        return userMode();
      }
      default:
        com::raise(com::err::kNoSuchMember);
    }
  }
  const com::TypeInfo& typeInfo() const override {
    static const com::TypeInfo info{"CounterLib", "Counter", "Counts",
                                    {{"Count", kCount, int(com::Invoke::Get) | int(com::Invoke::Let), {}, "The count"},
                                     {"Add", kAdd, int(com::Invoke::Method), {"result", "step"}, "Adds"}},
                                    {{"Changed", kChanged, int(com::Invoke::Method), {"count"}, "Raised"}}};
    return info;
  }
  void readProperties(const com::PropertyBag& bag) override { count_ = bag.read("Count", 0).toLong(); }
  void writeProperties(com::PropertyBag& bag) const override { bag.write("Count", count_, 0); }

 private:
  int32_t count_ = 0;
};

// Built once on first call: one entry whose last element is a factory making a fresh Counter each
// time it is called.
const std::vector<com::ClassInfo>& classes() {
  static const std::vector<com::ClassInfo> list{{"{6C1A7C5E-0000-4000-8000-000000000001}", "CounterLib.Counter",
                                                 "Test counter", "{6C1A7C5E-0000-4000-8000-0000000000FF}",
                                                 "CounterLib", [] { return std::make_shared<Counter>(); }}};
  return list;
}

}  // namespace

TALLOWBY_CONTROL_LIBRARY(classes)
