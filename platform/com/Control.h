#pragma once
// The contract between a control and the form that hosts it.
#include <QSize>
#include <QString>

#include "platform/com/Dispatch.h"
#include "platform/com/PropertyBag.h"

class QWidget;

namespace com {

class ControlSite {
 public:
  virtual ~ControlSite();
  virtual bool userMode() const = 0;        // ambient UserMode: False while the form is designed
  virtual QWidget* hostWindow() const = 0;  // the form the control sits on
  virtual void propertyChanged(const QString& name) { (void)name; }
};

class Control : public Dispatch {
 public:
  ~Control() override;

  void setSite(ControlSite* site) { site_ = site; }
  ControlSite* site() const { return site_; }
  // A control without a host runs as in a program.
  bool userMode() const { return site_ ? site_->userMode() : true; }
  QWidget* hostWindow() const { return site_ ? site_->hostWindow() : nullptr; }

  // A new instance placed on a form.
  virtual void initProperties() {}
  virtual void readProperties(const PropertyBag& bag) { (void)bag; }
  virtual void writeProperties(PropertyBag& bag) const { (void)bag; }

  // Size on the form in twips; controls that are invisible at run time keep a fixed size.
  QSize extent() const { return extent_; }
  virtual void resize(int widthTwips, int heightTwips) { extent_ = QSize(widthTwips, heightTwips); }

  // The design-time property page, or null when the control has none. The page applies its fields
  // to this control when its "applied" signal fires.
  virtual QWidget* createPropertyPage(QWidget* parent) { (void)parent; return nullptr; }

 protected:
  void propertyChanged(const QString& name) {
    if (site_) site_->propertyChanged(name);
  }
  void setExtent(int widthTwips, int heightTwips) { extent_ = QSize(widthTwips, heightTwips); }

 private:
  ControlSite* site_ = nullptr;
  QSize extent_{540, 540};
};

}  // namespace com
