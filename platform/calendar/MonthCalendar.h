#pragma once
// The month calendar the calendar program places on its main window: the shown date is its
// default property; picking a day gives BeforeDateChange (still on the old day) and then
// DateChosen(previous, chosen). Setting the date by code raises no event.
#include <QDate>
#include <QString>
#include <QWidget>

class QCalendarWidget;

namespace calendar {

class MonthCalendar : public QWidget {
  Q_OBJECT
 public:
  explicit MonthCalendar(QWidget* parent = nullptr);

  // The default property. Setting a date outside the calendar's range raises com::Error 380.
  QDate value() const;
  void setValue(const QDate& date);

  QDate minimumDate() const;
  QDate maximumDate() const;

  // The day under the user's hand: what a click on `date` does (also used by the keyboard).
  void chooseDate(const QDate& date);

  // Reports an error the way the control's users expect: the Error event first; unless a
  // handler set its out flag (cancelDisplay) the error is shown in a message box.
  void reportError(int number, const QString& description, const QString& source);

  QCalendarWidget* widget() const { return calendar_; }

 signals:
  // As the calendar leaves the current day for another one picked by the user.
  void BeforeDateChange(const QDate& leaving);
  void DateChosen(const QDate& previous, const QDate& chosen);
  // cancelDisplay: set non-zero to keep the control from showing the error itself.
  void Error(int number, const QString& description, const QString& source, int* cancelDisplay);

 private:
  void onActivated(const QDate& date);

  QCalendarWidget* calendar_;
  QDate shown_;
  bool settingByCode_ = false;
};

}  // namespace calendar
