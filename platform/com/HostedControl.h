#pragma once
// A control placed on a form: created by ProgID, given the form as its site and its design-time
// property values, and called late-bound by member id. Events go to handlers registered by id.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "platform/com/Control.h"

namespace com {

class HostedControl final : public ControlSite, public EventSink {
 public:
  // Raises error 429 when the control cannot be created.
  HostedControl(const QString& progId, QWidget* host, const PropertyBag& designValues = {}, bool userMode = true);
  ~HostedControl() override;
  HostedControl(const HostedControl&) = delete;
  HostedControl& operator=(const HostedControl&) = delete;

  Dispatch& object() { return *object_; }
  Dispatch* operator->() { return object_.get(); }
  DispatchPtr pointer() const { return object_; }
  // Null when the object is not a control (it then has no site and no persisted properties).
  Control* control() const { return control_; }

  Variant call(DispId id, Args args = {}) { return object_->call(id, std::move(args)); }
  Variant get(DispId id) { return object_->get(id); }
  void let(DispId id, Variant v) { object_->let(id, std::move(v)); }

  using Handler = std::function<void(Args&)>;
  void on(DispId event, Handler handler) { handlers_[event] = std::move(handler); }

  // The control's WriteProperties, as the form would save it.
  PropertyBag saveProperties() const;

  bool userMode() const override { return userMode_; }
  QWidget* hostWindow() const override { return host_; }
  void propertyChanged(const QString& name) override { (void)name; }
  void onEvent(DispId id, Args& args) override;

 private:
  DispatchPtr object_;
  Control* control_ = nullptr;
  QPointer<QWidget> host_;
  bool userMode_;
  std::map<DispId, Handler> handlers_;
};

}  // namespace com
