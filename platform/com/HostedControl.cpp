/*
 * Creates a control by ProgID, gives it this object as its site and its design-time values, then
 * subscribes to its events. On destruction it unsubscribes and clears the site.
 */
#include "platform/com/HostedControl.h"

#include "platform/com/ClassRegistry.h"

namespace com {

ControlSite::~ControlSite() = default;
Control::~Control() = default;

HostedControl::HostedControl(const QString& progId, QWidget* host, const PropertyBag& designValues, bool userMode)
    : object_(CreateObject(progId)), host_(host), userMode_(userMode) {
  control_ = dynamic_cast<Control*>(object_.get());
  if (control_) {
    control_->setSite(this);
    // The site is set first, so that readProperties can already ask for userMode and the host
    // window.
    control_->readProperties(designValues);
  }
  object_->advise(this);
}

HostedControl::~HostedControl() {
  object_->unadvise(this);
  // The site is cleared so that the object holds no pointer to this destroyed host.
  if (control_) control_->setSite(nullptr);
}

PropertyBag HostedControl::saveProperties() const {
  PropertyBag bag;
  if (control_) control_->writeProperties(bag);
  return bag;
}

void HostedControl::onEvent(DispId id, Args& args) {
  auto it = handlers_.find(id);
  // An event with no registered handler is ignored.
  if (it != handlers_.end()) it->second(args);
}

}  // namespace com
