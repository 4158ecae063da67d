// What a user waits for: a backup and a restore run through the wizard's own window (its run
// code and progress display, offscreen), beside Info-ZIP `zip -r -q` and `unzip -q -o` in the
// same run, on a tree of thousands of small files and on a ~200 MB mixed tree. Prints both
// times and the ratio wizard/peer per tree (target: at most 1.0).
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "platform/forms/App.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/testsupport/TempRoot.h"
#include "programs/common/ProgramHooks.h"
#include "programs/ferrystow/forms/ProgressDisplay.h"
#include "programs/ferrystow/forms/WizardPages.h"
#include "programs/ferrystow/forms/frmMain.h"
#include "programs/ferrystow/modGen.h"
#include "platform/testsupport/BenchTiming.h"

namespace {

using testsupport::secondsOf;

// Rounds per measurement; the best of them is taken, for ours and the peer's alike.
const int kRounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 2;

void put(const QString& path, const QByteArray& data) {
  QDir().mkpath(path.section('/', 0, -2));
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(data);
}

QByteArray randomBytes(qsizetype size, QRandomGenerator& rng) {
  QByteArray data(size, Qt::Uninitialized);
  rng.fillRange(reinterpret_cast<quint32*>(data.data()), size / 4);
  return data;
}

QByteArray text(qsizetype size, QRandomGenerator& rng) {
  static const char* words[] = {"archive ", "folder ", "restore ", "wizard ", "backup ", "the ", "of ", "file\n"};
  QByteArray data;
  data.reserve(size);
  while (data.size() < size) data += words[rng.bounded(8)];
  return data;
}

// 8,000 text files of 1 to 9 KB in 80 folders (~40 MB).
void makeSmallTree(const QString& root) {
  QRandomGenerator rng(7);
  for (int i = 0; i < 8000; ++i)
    put(QString("%1/d%2/f%3.txt").arg(root).arg(i / 100).arg(i), text(1000 + rng.bounded(8000), rng));
}

// Text, already-compressed and random data, many small files and a few large ones (~200 MB).
void makeMixedTree(const QString& root) {
  QRandomGenerator rng(42);
  for (int i = 0; i < 4; ++i) put(QString("%1/large/text%2.log").arg(root).arg(i), text(20 << 20, rng));
  for (int i = 0; i < 3; ++i) put(QString("%1/large/random%2.bin").arg(root).arg(i), randomBytes(25 << 20, rng));
  const QByteArray packed = qCompress(text(30 << 20, rng), 9);
  for (int i = 0; i < 3; ++i) put(QString("%1/packed/p%2.gz").arg(root).arg(i), packed + randomBytes(4 << 20, rng));
  for (int i = 0; i < 4000; ++i)
    put(QString("%1/small/d%2/f%3.txt").arg(root).arg(i / 100).arg(i), text(1000 + rng.bounded(8000), rng));
}

bool runPeer(const QString& program, const QStringList& args, const QString& cwd) {
  QProcess p;
  p.setWorkingDirectory(cwd);
  p.start(program, args);
  return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// One run through the wizard's pages as a user clicks them; times Next on the review page,
// which runs the work and shows the finish page. Starts and ends on the welcome page.
struct WizardRun {
  double seconds = 0;
  bool ok = false;
  int lines = 0;
  int updates = 0;
};

WizardRun throughWizard(bool restore, const QString& source, const QString& destination) {
  ferrystow::frmMain& form = *ferrystow::modGen::MainWindow();
  (restore ? form.pagWelc->optRestore : form.pagWelc->optBackup)->setChecked(true);
  form.Next();
  (restore ? form.pagFile->txtFile : form.pagFolder->txtFolder)->setText(source);
  form.Next();
  (restore ? form.pagFolder->txtFolder : form.pagFile->txtFile)->setText(destination);
  form.Next();
  WizardRun run;
  if (form.Step() != QLatin1String("review")) return run;
  run.seconds = secondsOf([&] {
    form.Next();
    QCoreApplication::processEvents();  // the finish page painted
  });
  run.ok = form.Step() == QLatin1String("finish") && !form.Failed();
  run.lines = form.pagProcessing->lstProgress->count();
  run.updates = form.Progress().updates();
  form.Next();  // Run Wizard Again
  return run;
}

struct Measure {
  WizardRun wizard;
  double peer = 0;
  bool peerOk = true;
  void take(const WizardRun& run, double peerSeconds, bool peerRan, bool first) {
    const bool allOk = (first || wizard.ok) && run.ok;
    if (first || run.seconds < wizard.seconds) wizard = run;
    wizard.ok = allOk;
    peer = first ? peerSeconds : std::min(peer, peerSeconds);
    peerOk = peerOk && peerRan;
  }
  void print(const char* what, const char* peerName) const {
    std::printf("  %-8s wizard %6.2f s (%d progress lines, %d window updates), %-11s %6.2f s, ratio %.2f%s\n", what,
                wizard.seconds, wizard.lines, wizard.updates, peerName, peer, wizard.seconds / peer,
                wizard.ok && peerOk ? "" : "  (A RUN FAILED)");
  }
};

bool measureTree(const char* title, const QString& work, void (*make)(const QString&)) {
  const QString tree = work + "/tree";
  make(tree);
  int files = 0;
  qint64 bytes = 0;
  for (QDirIterator it(tree, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); ++files)
    bytes += QFileInfo(it.next()).size();
  const QString peerArchive = work + "/peer.zip";

  Measure backup, restore;
  for (int round = 0; round < kRounds; ++round) {
    const bool first = round == 0;
    const QString ours = work + "/ours.qzb";
    const WizardRun run = throughWizard(false, tree, ours);
    QFile::remove(ours);
    QFile::remove(peerArchive);
    bool peerRan = false;
    const double peer = secondsOf([&] { peerRan = runPeer("zip", {"-r", "-q", peerArchive, "."}, tree); });
    backup.take(run, peer, peerRan, first);
  }
  // Both restore the archive zip wrote, each into a new folder.
  for (int round = 0; round < kRounds; ++round) {
    const bool first = round == 0;
    const QString ours = work + "/restored-by-wizard";
    const QString theirs = work + "/restored-by-unzip";
    const WizardRun run = throughWizard(true, peerArchive, ours);
    QDir(ours).removeRecursively();
    QDir().mkpath(theirs);
    bool peerRan = false;
    const double peer = secondsOf([&] { peerRan = runPeer("unzip", {"-q", "-o", peerArchive, "-d", theirs}, work); });
    QDir(theirs).removeRecursively();
    restore.take(run, peer, peerRan, first);
  }
  std::printf("%s: %d files, %.0f MB, best of %d\n", title, files, double(bytes) / 1e6, kRounds);
  backup.print("backup", "zip -r -q");
  restore.print("restore", "unzip -q -o");
  std::fflush(stdout);
  QDir(tree).removeRecursively();
  QFile::remove(peerArchive);
  return backup.wizard.ok && backup.peerOk && restore.wizard.ok && restore.peerOk;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("TALLOWBY_ROOT", (dir.path() + "/root").toUtf8());
  QString why;
  if (!testsupport::registerSuiteControls({"keybarn3.ocx", "plaqueton3.ocx", "perchlet2.ocx", "foldwick3.ocx"}, &why)) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
  }
  forms::App::registerInfo({"Ferrystow", "Ferrystow", "Ferrystow", 3, 1, 0});
  forms::ScriptedInteraction script;  // a failure's message box is answered, not waited on
  common::SetEndHandler([](int) {});
  ferrystow::modGen::Main();

  bool ok = measureTree("Small files", dir.path() + "/small", makeSmallTree);
  ok = measureTree("Mixed tree", dir.path() + "/mixed", makeMixedTree) && ok;
  std::printf("target: ratio at most 1.0 for backup and restore on both trees\n");
  ferrystow::modGen::Unload();
  return ok ? 0 : 1;
}
