#pragma once
// A control's design-time property page: opening reads the control's values into the fields, any
// edit marks the page changed, and apply writes the fields back to the control.
#include <QWidget>

namespace com {

class PropertyPage : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool changed READ changed)

 public:
  explicit PropertyPage(QWidget* parent = nullptr) : QWidget(parent) {}
  bool changed() const { return changed_; }

 public slots:
  // Writes the fields to the control and raises `applied`.
  void apply();

 signals:
  void applied();

 protected:
  virtual void readFields() = 0;   // the control's values into the fields
  virtual void writeFields() = 0;  // the fields into the control
  // Fills the fields from the control; the page is then unchanged. Subclasses call it once their
  // fields exist.
  void readBack();
  void markChanged() { changed_ = true; }

 private:
  bool changed_ = false;
};

}  // namespace com
