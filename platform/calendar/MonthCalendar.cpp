/*
 * Wraps a QCalendarWidget and keeps the chosen date in shown_, apart from the widget's selection.
 * Code sets the date through setValue with the widget's signals blocked. A click or Enter goes to
 * onActivated, which emits BeforeDateChange, updates shown_ and then emits DateChosen. A
 * com::Error thrown by a DateChosen handler goes through reportError.
 */
#include "platform/calendar/MonthCalendar.h"

#include <QCalendarWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/com/Error.h"
#include "platform/forms/Interaction.h"

namespace calendar {

namespace {
// The range a date variable can hold that a person would pick from.
const QDate kFirst(1753, 1, 1);
const QDate kLast(9999, 12, 31);
const QString kSource = QStringLiteral("ctrCalendarVB.CalendarVB");
}  // namespace

MonthCalendar::MonthCalendar(QWidget* parent) : QWidget(parent), calendar_(new QCalendarWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(calendar_);
  // The widget's range is the same one that setValue and chooseDate check.
  calendar_->setDateRange(kFirst, kLast);
  calendar_->setFirstDayOfWeek(Qt::Sunday);
  calendar_->setGridVisible(true);
  shown_ = QDate::currentDate();
  calendar_->setSelectedDate(shown_);
  // A click and Enter both pick a day; keyboard moves only select it until then.
  connect(calendar_, &QCalendarWidget::clicked, this, &MonthCalendar::onActivated);
  connect(calendar_, &QCalendarWidget::activated, this, &MonthCalendar::onActivated);
  setFocusProxy(calendar_);
}

QDate MonthCalendar::value() const { return shown_; }

void MonthCalendar::setValue(const QDate& date) {
  if (!date.isValid() || date < kFirst || date > kLast) {
    throw com::Error(380, kSource, QStringLiteral("Invalid property value"));
  }
  shown_ = date;
  // The widget's signals are muted while its selection catches up with the new value.
  const QSignalBlocker quiet(calendar_);
  calendar_->setSelectedDate(date);
}

QDate MonthCalendar::minimumDate() const { return kFirst; }
QDate MonthCalendar::maximumDate() const { return kLast; }

void MonthCalendar::chooseDate(const QDate& date) {
  // Unlike setValue, an invalid date here is reported through the Error event or a message box and
  // is not thrown.
  if (!date.isValid() || date < kFirst || date > kLast) {
    reportError(380, QStringLiteral("Invalid property value"), kSource);
    return;
  }
  {
    const QSignalBlocker quiet(calendar_);
    calendar_->setSelectedDate(date);
  }
  // The widget's signals were blocked, so the pick is passed on by calling onActivated directly,
  // once.
  onActivated(date);
}

void MonthCalendar::onActivated(const QDate& date) {
  const QDate previous = shown_;
  // Picking the day already shown skips BeforeDateChange, so 14 then 14 gives only DateChosen(14,
  // 14).
  if (date != previous) emit BeforeDateChange(previous);
  shown_ = date;
  try {
    emit DateChosen(previous, date);
  } catch (const com::Error& e) {
    reportError(e.number, e.description, e.source);
  }
}

void MonthCalendar::reportError(int number, const QString& description, const QString& source) {
  int cancelDisplay = 0;
  emit Error(number, description, source, &cancelDisplay);
  if (cancelDisplay == 0) {
    forms::interaction().messageBox(description, forms::vbCritical, source);
  }
}

}  // namespace calendar
