// Several programs share the hives: real processes write at once, and one is killed mid-write.
#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>

#include "platform/registry/Registry.h"
#include "platform/testsupport/TempRoot.h"

using namespace winreg;

namespace {

// The writer program's path comes from the REGISTRY_WRITER macro. SetUp and TearDown close the
// hives around the base fixture's setup and teardown.
class RegistryProcessTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    closeHives();
  }
  void TearDown() override {
    closeHives();
    TempRootTest::TearDown();
  }
  static QString writer() { return QStringLiteral(REGISTRY_WRITER); }
};

// Each writer w stores v0 through v499 under Writer<w>, and all of them write at the same time.
TEST_F(RegistryProcessTest, FourWritersAtOnceLoseNothing) {
  constexpr int kWriters = 4;
  constexpr int kEach = 500;
  std::vector<std::unique_ptr<QProcess>> processes;
  for (int w = 0; w < kWriters; ++w) {
    auto p = std::make_unique<QProcess>();
    // The writer's error output goes straight to the test's output, so a failing write is visible.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(writer(), {QString::number(w), QString::number(kEach)});
    // All four start before any is waited on, so their writes overlap.
    ASSERT_TRUE(p->waitForStarted());
    processes.push_back(std::move(p));
  }
  for (auto& p : processes) {
    ASSERT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(0, p->exitCode());
  }
  for (int w = 0; w < kWriters; ++w) {
    HKEY k = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Stress\\Writer%1").arg(w), 0,
                                          KEY_QUERY_VALUE, &k));
    uint32_t values = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKey(k, nullptr, nullptr, &values, nullptr, nullptr));
    EXPECT_EQ(static_cast<uint32_t>(kEach), values) << "writer " << w;
    RegCloseKey(k);
    // The last value of each writer, v499, must read "499".
    EXPECT_EQ(QString::number(kEach - 1),
              readString(HKEY_CURRENT_USER, QStringLiteral("Software\\Stress\\Writer%1").arg(w),
                         QStringLiteral("v%1").arg(kEach - 1)));
  }
}

// Processes whose first write creates the hive file, all let go at the same moment: the opening of
// the hive (journal mode, tables) waits for the others like any write does.
TEST_F(RegistryProcessTest, WritersCreatingTheHiveTogetherLoseNothing) {
  constexpr int kRounds = 30;
  constexpr int kWriters = 8;
  constexpr int kEach = 3;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    // Each round gets a fresh root, so the first write of every writer finds no hive file.
    const QString roundRoot = path(QStringLiteral("round%1/").arg(round));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // TALLOWBY_ROOT selects the root the child processes use.
    env.insert("TALLOWBY_ROOT", roundRoot);
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int w = 0; w < kWriters; ++w) {
      auto p = std::make_unique<QProcess>();
      p->setProcessEnvironment(env);
      p->start(writer(), {QString::number(w), QString::number(kEach), "gate"});
      ASSERT_TRUE(p->waitForStarted());
      processes.push_back(std::move(p));
    }
    for (auto& p : processes) {
      while (!p->canReadLine()) ASSERT_TRUE(p->waitForReadyRead(30000)) << "writer never got ready";
      ASSERT_EQ(QByteArray("ready\n"), p->readLine());
    }
    // "go" is sent only after all eight are ready, so their hive-creating first writes start
    // together.
    for (auto& p : processes) p->write("go\n");
    for (auto& p : processes) p->waitForBytesWritten(10000);
    for (auto& p : processes) {
      ASSERT_TRUE(p->waitForFinished(60000));
      EXPECT_EQ(0, p->exitCode()) << p->readAllStandardError().toStdString();
    }
    // Points this process at the round's root to read the values back. It then closes the hives
    // and restores the fixture's root before the next round.
    qputenv("TALLOWBY_ROOT", roundRoot.toUtf8());
    for (int w = 0; w < kWriters; ++w) {
      for (int i = 0; i < kEach; ++i) {
        EXPECT_EQ(QString::number(i), readString(HKEY_CURRENT_USER, QStringLiteral("Software\\Stress\\Writer%1").arg(w),
                                                 QStringLiteral("v%1").arg(i)))
            << "writer " << w << " value " << i;
      }
    }
    closeHives();
    qputenv("TALLOWBY_ROOT", root().toUtf8());
    // Stops after the first failing round rather than repeating the failure 30 times.
    if (HasFailure()) break;
  }
}

TEST_F(RegistryProcessTest, WriterKilledMidWayKeepsEveryAcknowledgedWrite) {
  QProcess p;
  // The count is large enough that the writer is still writing when it is killed.
  p.start(writer(), {"k", "1000000"});
  ASSERT_TRUE(p.waitForStarted());
  // -1 means no write has been acknowledged yet.
  int acknowledged = -1;
  QByteArray pending;
  while (acknowledged < 300) {
    ASSERT_TRUE(p.waitForReadyRead(30000)) << "writer stopped answering";
    pending += p.readAllStandardOutput();
    qsizetype nl;
    // Splits out complete lines only. A partial line stays in pending until the rest arrives.
    while ((nl = pending.indexOf('\n')) >= 0) {
      const QByteArray line = pending.left(nl);
      pending.remove(0, nl + 1);
      if (line.startsWith("ok ")) acknowledged = line.mid(3).toInt();
    }
  }
  ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
  ASSERT_TRUE(p.waitForFinished(10000));
  // Every write that had returned success is there, and the store still takes writes.
  for (int i = 0; i <= acknowledged; ++i) {
    ASSERT_EQ(QString::number(i), readString(HKEY_CURRENT_USER, "Software\\Stress\\Writerk", QStringLiteral("v%1").arg(i)))
        << "write " << i;
  }
  // The store still takes writes after a writer died in the middle of writing.
  EXPECT_EQ(ERROR_SUCCESS, writeString(HKEY_CURRENT_USER, "Software\\Stress\\Writerk", "after", "1"));
}

}  // namespace
