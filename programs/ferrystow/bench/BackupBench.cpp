// Backup and restore through cZip/cUnzip beside Info-ZIP zip -r and unzip on one ~200 MB
// tree: prints both times and our/their ratio (target: at most 1.0).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

#include "programs/ferrystow/cUnzip.h"
#include "programs/ferrystow/cZip.h"

namespace {

// Creates missing parent folders first: section('/', 0, -2) drops the last part, so "a/b/c.txt"
// gives "a/b". A file that fails to open is skipped silently.
void put(const QString& path, const QByteArray& data) {
  QDir().mkpath(path.section('/', 0, -2));
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(data);
}

// Fills size / 4 random 32-bit words. Every size used here is a multiple of 4, so the words span
// the whole buffer.
QByteArray randomBytes(qsizetype size, QRandomGenerator& rng) {
  QByteArray data(size, Qt::Uninitialized);
  rng.fillRange(reinterpret_cast<quint32*>(data.data()), size / 4);
  return data;
}

// Appends whole words until the target is reached, so the result can run past size by up to 7
// bytes.
QByteArray text(qsizetype size, QRandomGenerator& rng) {
  static const char* words[] = {"archive ", "folder ", "restore ", "wizard ", "backup ", "the ", "of ", "file\n"};
  QByteArray data;
  data.reserve(size);
  while (data.size() < size) data += words[rng.bounded(8)];
  return data;
}

// Text, already-compressed and random data, many small files and a few large ones.
void makeTree(const QString& root) {
  // The fixed seed gives the same tree on every run. It holds 4 text files of 20 MiB, 3 random
  // files of 25 MiB, and 3 packed files each followed by 4 MiB of random bytes. It also holds
  // 4,000 small files of 1,000 to 8,999 bytes in 40 folders (i / 100).
  QRandomGenerator rng(42);
  for (int i = 0; i < 4; ++i) put(QString("%1/large/text%2.log").arg(root).arg(i), text(20 << 20, rng));
  for (int i = 0; i < 3; ++i) put(QString("%1/large/random%2.bin").arg(root).arg(i), randomBytes(25 << 20, rng));
  const QByteArray packed = qCompress(text(30 << 20, rng), 9);
  for (int i = 0; i < 3; ++i) put(QString("%1/packed/p%2.gz").arg(root).arg(i), packed + randomBytes(4 << 20, rng));
  for (int i = 0; i < 4000; ++i)
    put(QString("%1/small/d%2/f%3.txt").arg(root).arg(i / 100).arg(i), text(1000 + rng.bounded(8000), rng));
}

double seconds(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return double(timer.nsecsElapsed()) / 1e9;
}

// Runs the peer in cwd and waits with no time limit for it to end.
int runPeer(const QString& program, const QStringList& args, const QString& cwd) {
  QProcess p;
  p.setWorkingDirectory(cwd);
  p.start(program, args);
  p.waitForFinished(-1);
  return p.exitCode();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString tree = dir.path() + "/tree";
  makeTree(tree);

  // Packs the same tree with folder names, subfolders, folder entries and hidden files, quiet
  // (level 0), to match zip -r run on "." inside the tree.
  cZip zip;
  zip.setZipFile(dir.path() + "/ours.qzb");
  zip.setBasePath(tree);
  zip.AddFileSpec("*");
  zip.setStoreFolderNames(true);
  zip.setRecurseSubDirs(true);
  zip.setStoreDirectories(true);
  zip.setIncludeSystemAndHiddenFiles(true);
  zip.setMessageLevel(0);
  const double ourBackup = seconds([&] { zip.Zip(); });
  const double peerBackup = seconds([&] { runPeer("zip", {"-r", "-q", dir.path() + "/peer.zip", "."}, tree); });

  cUnzip unzip;
  // Both restores read peer.zip, the archive Info-ZIP wrote, each into its own folder.
  unzip.setZipFile(dir.path() + "/peer.zip");
  unzip.setUnzipFolder(dir.path() + "/ours-out");
  unzip.setUseFolderNames(true);
  unzip.setOverwriteExisting(true);
  unzip.setMessageLevel(2);
  const double ourRestore = seconds([&] { unzip.Unzip(); });
  QDir(dir.path()).mkpath("peer-out");
  const double peerRestore =
      seconds([&] { runPeer("unzip", {"-q", "-o", dir.path() + "/peer.zip", "-d", dir.path() + "/peer-out"}, dir.path()); });

  const qint64 ourSize = QFileInfo(dir.path() + "/ours.qzb").size();
  const qint64 peerSize = QFileInfo(dir.path() + "/peer.zip").size();
  // A ratio below 1.0 means ours was faster; sizes are read after both backups are written.
  std::printf("backup:  ours %.2f s (result %d, %lld bytes), zip -r %.2f s (%lld bytes), ratio %.2f\n", ourBackup,
              zip.LastResult(), ourSize, peerBackup, peerSize, ourBackup / peerBackup);
  std::printf("restore: ours %.2f s (result %d), unzip -o %.2f s, ratio %.2f\n", ourRestore, unzip.LastResult(),
              peerRestore, ourRestore / peerRestore);
  // Exits 0 only when both of our runs report result 0.
  return zip.LastResult() == 0 && unzip.LastResult() == 0 ? 0 : 1;
}
