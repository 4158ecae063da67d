/*
 * Shows the plain files of one folder in a list widget, filtered by a semicolon-separated wildcard
 * pattern and sorted by name without regard to case. setPath, setPattern and setShowHidden each
 * store their value and then call refresh. refresh clears the list, reads the folder again and
 * makes a file current again if one of the same name is still listed. Path and pattern changes are
 * announced by signals, and double clicks by dblClick.
 */
#include "platform/foldertree/FileListBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/com/Error.h"

namespace foldertree {

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(SingleSelection);
  connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit dblClick(); });
}

bool FileListBox::setPath(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isDir()) return false;
  // The path is stored absolute and cleaned, so "/tmp/f/" and "/tmp/f" are one path, and setting
  // the same folder again does not emit pathChange.
  const QString clean = QDir::cleanPath(info.absoluteFilePath());
  const bool changed = clean != path_;
  path_ = clean;
  // This runs even when the path is unchanged, so setting the same path reads the folder again.
  refresh();
  if (changed) emit pathChange();
  return true;
}

void FileListBox::setPattern(const QString& pattern) {
  // An unchanged pattern returns before the character check and before refresh, so no
  // patternChange is emitted.
  if (pattern == pattern_) return;
  // Wildcards, names and separators only: anything else is refused and the list stays as it is.
  for (const QChar c : pattern) {
    if (!c.isLetterOrNumber() && !QStringLiteral(".*?; ").contains(c))
      throw com::Error(380, QCoreApplication::applicationName(), QStringLiteral("Invalid property value"));
  }
  pattern_ = pattern;
  refresh();
  emit patternChange();
}

void FileListBox::setShowHidden(bool show) {
  showHidden_ = show;
  refresh();
}

QString FileListBox::fileName() const {
  const QListWidgetItem* item = currentItem();
  // A current item that is not selected counts as no file.
  return item && item->isSelected() ? item->text() : QString();
}

bool FileListBox::setFileName(const QString& name) {
  const QList<QListWidgetItem*> found = findItems(name, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  setCurrentItem(found.first());
  return true;
}

QString FileListBox::list(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? it->text() : QString();
}

bool FileListBox::selected(int index) const {
  const QListWidgetItem* it = item(index);
  return it && it->isSelected();
}

void FileListBox::setSelected(int index, bool selected) {
  if (QListWidgetItem* it = item(index)) it->setSelected(selected);
}

void FileListBox::setMultiSelect(bool multi) { setSelectionMode(multi ? MultiSelection : SingleSelection); }

void FileListBox::refresh() {
  // The name is taken before clear(), which drops every item and with it the current one.
  const QString keep = currentItem() ? currentItem()->text() : QString();
  clear();
  if (path_.isEmpty()) return;
  QStringList filters;
  // Blanks around each part are trimmed, so "*.txt; *.doc" gives "*.txt" and "*.doc".
  for (const QString& p : pattern_.split(';', Qt::SkipEmptyParts)) {
    const QString trimmed = p.trimmed();
    // "*.*" means every file here, as it did where this box comes from.
    filters << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
  }
  QDir::Filters which = QDir::Files | QDir::NoDotAndDotDot;
  if (showHidden_) which |= QDir::Hidden;
  QDir dir(path_);
  // With no parts, as for an empty pattern, every file is listed. Name filters match without
  // regard to case here, so "*.txt" also lists "b.TXT".
  dir.setNameFilters(filters.isEmpty() ? QStringList{QStringLiteral("*")} : filters);
  addItems(dir.entryList(which, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware));
  if (!keep.isEmpty()) {
    const QList<QListWidgetItem*> found = findItems(keep, Qt::MatchExactly);
    if (!found.isEmpty()) setCurrentItem(found.first());  // the chosen file stays chosen
  }
}

}  // namespace foldertree
