#pragma once
// Builds an archive: the zip library's options record as properties, its callbacks as events.
#include <QObject>
#include <QStringList>

#include "platform/zip/ZipLibrary.h"

class cZip : public QObject {
  Q_OBJECT

 public:
  explicit cZip(QObject* parent = nullptr);

  QString ZipFile() const { return zipFile_; }
  void setZipFile(const QString& value) { zipFile_ = value; }
  QString BasePath() const { return QString::fromStdString(options_.rootDir); }
  void setBasePath(const QString& value) { options_.rootDir = value.toStdString(); }
  bool Encrypt() const { return options_.encrypt; }
  void setEncrypt(bool value) { options_.encrypt = value; }
  bool IncludeSystemAndHiddenFiles() const { return options_.systemHidden; }
  void setIncludeSystemAndHiddenFiles(bool value) { options_.systemHidden = value; }
  bool StoreVolumeLabel() const { return options_.volume; }
  void setStoreVolumeLabel(bool value) { options_.volume = value; }
  bool StoreDirectories() const { return !options_.noDirEntries; }
  void setStoreDirectories(bool value) { options_.noDirEntries = !value; }
  bool StoreFolderNames() const { return !options_.junkDir; }
  void setStoreFolderNames(bool value) { options_.junkDir = !value; }
  bool RecurseSubDirs() const { return options_.recurse != 0; }
  void setRecurseSubDirs(bool value) { options_.recurse = value ? 2 : 0; }
  bool UpdateOnlyIfNewer() const { return options_.update; }
  void setUpdateOnlyIfNewer(bool value) { options_.update = value; }
  // Freshening writes the update flag (newer and new files alike) and always reads False.
  bool FreshenFiles() const { return false; }
  void setFreshenFiles(bool value) { options_.update = value; }
  // 0 quiet, 1 verbose, 2 neither.
  int MessageLevel() const;
  void setMessageLevel(int value);
  bool ConvertCRLFToLF() const { return options_.crlfToLf; }
  void setConvertCRLFToLF(bool value) { options_.crlfToLf = value; }
  bool ConvertLFToCRLF() const { return options_.lfToCrlf; }
  void setConvertLFToCRLF(bool value) { options_.lfToCrlf = value; }
  bool AllowAppend() const { return options_.grow; }
  void setAllowAppend(bool value) { options_.grow = value; }

  // Name patterns to pack (such as "*"), 1-based.
  void ClearFileSpecs() { fileSpecs_.clear(); }
  void AddFileSpec(const QString& pattern) { fileSpecs_ << pattern; }
  int FileSpecCount() const { return int(fileSpecs_.size()); }
  QString FileSpec(int index) const { return fileSpecs_.value(index - 1); }

  void Zip();
  void Delete();
  // The library's result of the last Zip or Delete (0 success, else zip's error code).
  int LastResult() const { return lastResult_; }

  const ziplib::ZipOptions& Options() const { return options_; }

 signals:
  void Cancel(const QString& message, bool& cancel);
  void PasswordRequest(QString& password, bool& cancel);
  void Progress(int count, const QString& message);
  // How much of the archive is written, 0 to 100, while the library writes it.
  void ProgressPercent(int percent);

 private:
  friend struct modZipAccess;

  QString zipFile_;
  QStringList fileSpecs_;
  ziplib::ZipOptions options_;
  bool passwordRefused_ = false;
  int lastResult_ = 0;
};
