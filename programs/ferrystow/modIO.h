#pragma once
// File work of a backup: the temporary archive and putting a finished archive in its place.
#include <QString>
#include <QStringList>
#include <memory>

namespace ferrystow::modIO {

// A temporary archive `folder`/qzb<0..999>.tmp that this run holds: a lock file qzb<n>.lck
// beside it, locked for as long as the object lives, tells every other instance the number is
// taken. It holds an empty archive at first, so the zip library adds to it. Going away, it
// removes the archive, what the zip library left beside it and the lock.
class TempArchive {
 public:
  // Null when no number is free or the folder cannot be written.
  static std::unique_ptr<TempArchive> Create(const QString& folder);
  ~TempArchive();
  TempArchive(const TempArchive&) = delete;
  TempArchive& operator=(const TempArchive&) = delete;

  QString path() const;

 private:
  TempArchive(const QString& folder, int number, int lockFd);

  QString folder_;
  int number_;
  int lockFd_;
};

// Removes what runs that never cleaned up (a killed process) left in `folder`: qzb<n>.tmp, the
// zip library's partial qzb<n>.tmp.XXXXXX and qzb<n>.lck, for every number no running instance
// holds. Returns the names removed.
QStringList RemoveStaleTempFiles(const QString& folder);

// Puts `source` in the place of `destination`: moved there when both are on one file system,
// else copied to a new file beside `destination` and renamed over it once the copy is complete.
// Either way a failure leaves an existing destination as it was; `source` may be gone after.
bool ReplaceFile(const QString& source, const QString& destination, QString* why = nullptr);

}  // namespace ferrystow::modIO
