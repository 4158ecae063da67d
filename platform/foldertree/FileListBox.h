#pragma once
// A list of the files of one folder (no sub-folders), filtered by a pattern, like the classic
// file list box: path, pattern, the selected file's name, refresh and a double-click signal.
#include <QListWidget>

namespace foldertree {

class FileListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit FileListBox(QWidget* parent = nullptr);

  QString path() const { return path_; }
  // Lists the folder's files; false, with the list unchanged, when it is not a folder.
  bool setPath(const QString& path);

  // Wildcards separated by ';' ("*.txt;*.doc"); "*.*" lists every file, with or without a dot.
  // A character other than a letter, digit, '.', '*', '?', ';' or blank raises com::Error 380
  // "Invalid property value" and leaves pattern and list unchanged.
  QString pattern() const { return pattern_; }
  void setPattern(const QString& pattern);

  // Files whose names start with '.' are listed only when asked for.
  bool showHidden() const { return showHidden_; }
  void setShowHidden(bool show);

  // The selected (current) file's name without folder; empty when none is selected.
  QString fileName() const;
  bool setFileName(const QString& name);

  int listCount() const { return count(); }
  QString list(int index) const;
  bool selected(int index) const;
  void setSelected(int index, bool selected);
  void setMultiSelect(bool multi);

  // Reads the folder again.
  void refresh();

 signals:
  void dblClick();
  void pathChange();
  void patternChange();

 private:
  QString path_;
  QString pattern_ = QStringLiteral("*.*");
  bool showHidden_ = false;
};

}  // namespace foldertree
