#pragma once
// Lists and extracts an archive: the unzip library's options record as properties, its
// callbacks as events. Entry members take a 1-based index.
#include <QDateTime>
#include <QObject>
#include <QVector>

#include "platform/zip/UnzipLibrary.h"

struct cUnzipEntry {
  QString Filename;
  QString Folder;
  qint64 Size = 0;
  qint64 PackedSize = 0;
  int Factor = 0;
  QString Method;
  QDateTime Date;
  quint32 Crc = 0;
  bool Encrypted = false;
  bool Selected = true;
};

class cUnzip : public QObject {
  Q_OBJECT

 public:
  explicit cUnzip(QObject* parent = nullptr);

  QString ZipFile() const { return QString::fromStdString(options_.zipFileName); }
  void setZipFile(const QString& value);
  QString UnzipFolder() const { return QString::fromStdString(options_.extractDir); }
  void setUnzipFolder(const QString& value) { options_.extractDir = value.toStdString(); }
  bool ExtractOnlyNewer() const { return options_.extractOnlyNewer; }
  void setExtractOnlyNewer(bool value) { options_.extractOnlyNewer = value; }
  bool SpaceToUnderScore() const { return options_.spaceToUnderscore; }
  void setSpaceToUnderScore(bool value) { options_.spaceToUnderscore = value; }
  bool PromptToOverwrite() const { return options_.promptToOverwrite; }
  void setPromptToOverwrite(bool value) { options_.promptToOverwrite = value; }
  int MessageLevel() const { return options_.quiet; }
  void setMessageLevel(int value) { options_.quiet = value; }
  bool TestZip() const { return options_.test; }
  void setTestZip(bool value) { options_.test = value; }
  bool UseFolderNames() const { return options_.useFolderNames; }
  void setUseFolderNames(bool value) { options_.useFolderNames = value; }
  bool OverwriteExisting() const { return options_.overwrite; }
  void setOverwriteExisting(bool value) { options_.overwrite = value; }
  bool ConvertCRToCRLF() const { return options_.convertLineEnds; }
  void setConvertCRToCRLF(bool value) { options_.convertLineEnds = value; }
  bool CaseSensitiveFileNames() const { return options_.caseSensitiveNames; }
  void setCaseSensitiveFileNames(bool value) { options_.caseSensitiveNames = value; }

  // Lists the archive into the entries.
  void Directory();
  // Extracts the selected entries (all when every one or none is listed). True when the
  // library reports success (0) or success with warnings (1).
  bool Unzip();
  // The library's result of the last Directory or Unzip; -1 when an error was raised.
  int LastResult() const { return lastResult_; }

  int FileCount() const { return int(entries_.size()); }
  QString Filename(int index) const { return entry(index).Filename; }
  QString FileDirectory(int index) const { return entry(index).Folder; }
  qint64 FileSize(int index) const { return entry(index).Size; }
  // The packed size the library reports (size × factor \ 100 would be the bytes saved).
  qint64 FilePackedSize(int index) const { return entry(index).PackedSize; }
  int FileCompressionRatio(int index) const { return entry(index).Factor; }
  QDateTime FileDate(int index) const { return entry(index).Date; }
  quint32 FileCRC(int index) const { return entry(index).Crc; }
  QString FileCompressionMethod(int index) const { return entry(index).Method; }
  bool FileEncrypted(int index) const { return entry(index).Encrypted; }
  bool FileSelected(int index) const { return entry(index).Selected; }
  void setFileSelected(int index, bool value);

  void GetVersion(int& major, int& minor, int& revision, QString& date, QString& extra) const;

  // The include names Unzip passes: selected entries as "folder/name".
  QStringList IncludeNames() const;
  const ziplib::UnzipOptions& Options() const { return options_; }

 signals:
  void Cancel(const QString& message, bool& cancel);
  void OverwritePrompt(const QString& fileName, int& response);
  void PasswordRequest(QString& password, bool& cancel);
  void Progress(int count, const QString& message);
  // An entry restored under another name than the archive gives it (renamed true, `writtenAs`
  // the name used), or left out (renamed false); `reason` says why.
  void EntryChanged(bool renamed, const QString& name, const QString& writtenAs, const QString& reason);

 private:
  friend struct modUnzipAccess;
  const cUnzipEntry& entry(int index) const;

  ziplib::UnzipOptions options_;
  QVector<cUnzipEntry> entries_;
  bool passwordRefused_ = false;
  int lastResult_ = 0;
};
