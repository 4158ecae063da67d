#pragma once
// A status bar of panels found by 1-based index or key, reporting clicks on a panel.
#include <QLabel>
#include <QStatusBar>
#include <vector>

namespace forms {

class StatusBarPanel : public QLabel {
  Q_OBJECT
 public:
  StatusBarPanel(int index, QString key, const QString& text, QWidget* parent);
  int index() const { return index_; }
  QString key() const { return key_; }

 signals:
  void clicked(StatusBarPanel* panel);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int index_;
  QString key_;
};

class KeyedStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit KeyedStatusBar(QWidget* parent = nullptr);

  // Appends a panel; returns it. A key already in use raises 35602.
  StatusBarPanel* addPanel(const QString& key, const QString& text, int stretch = 0);
  // Raise 35601 "Element not found" when there is no such panel.
  StatusBarPanel* panel(int index) const;
  StatusBarPanel* panel(const QString& key) const;
  int panelCount() const { return int(panels_.size()); }

 signals:
  void panelClick(StatusBarPanel* panel);

 private:
  std::vector<StatusBarPanel*> panels_;
};

}  // namespace forms
