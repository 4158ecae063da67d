/*
 * A status bar that keeps its panels in a vector for lookup by 1-based index or by key. Each panel
 * forwards a left click to the bar's panelClick signal.
 */
#include "platform/forms/KeyedStatusBar.h"

#include <QMouseEvent>

#include "platform/forms/KeyedErrors.h"

namespace forms {

StatusBarPanel::StatusBarPanel(int index, QString key, const QString& text, QWidget* parent)
    : QLabel(text, parent), index_(index), key_(std::move(key)) {}

void StatusBarPanel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Fires only when the left button is released inside the panel, so pressing and dragging out
  // does not count.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked(this);
}

KeyedStatusBar::KeyedStatusBar(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }

StatusBarPanel* KeyedStatusBar::addPanel(const QString& key, const QString& text, int stretch) {
  for (StatusBarPanel* p : panels_)
    if (!key.isEmpty() && p->key() == key) raiseKeyNotUnique();
  // The index is fixed at creation as one past the current count; panels are only ever appended.
  auto* p = new StatusBarPanel(panelCount() + 1, key, text, this);
  p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  connect(p, &StatusBarPanel::clicked, this, &KeyedStatusBar::panelClick);
  addPermanentWidget(p, stretch);
  panels_.push_back(p);
  return p;
}

StatusBarPanel* KeyedStatusBar::panel(int index) const {
  if (index < 1 || index > panelCount()) raiseElementNotFound();
  return panels_[size_t(index - 1)];
}

StatusBarPanel* KeyedStatusBar::panel(const QString& key) const {
  for (StatusBarPanel* p : panels_)
    if (!key.isEmpty() && p->key() == key) return p;
  raiseElementNotFound();
}

}  // namespace forms
