// Settings read and written through the registry control (created by ProgID, called by member id)
// beside the floor: raw SQLite point reads and single-row transactions on a table of the same shape,
// in the same WAL mode, in one run. Each write stores a value not stored before.
#include <dlfcn.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "controls/registry/RegClient.h"
#include "platform/com/HostedControl.h"
#include "platform/registry/Registry.h"
#include "platform/testsupport/BenchTiming.h"

namespace {

using testsupport::secondsOf;

const int kOps = qEnvironmentVariableIntValue("BENCH_OPS") > 0 ? qEnvironmentVariableIntValue("BENCH_OPS") : 10000;
constexpr int kNames = 100;
constexpr int kRounds = 5;

struct RawStore {
  sqlite3* db = nullptr;
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* write = nullptr;
  explicit RawStore(const QString& file) {
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE v(key INTEGER, name TEXT, data BLOB, PRIMARY KEY(key, name))", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "SELECT data FROM v WHERE key = 1 AND name = ?1", -1, &read, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO v VALUES(1, ?1, ?2) ON CONFLICT(key, name) DO UPDATE SET data = excluded.data",
                       -1, &write, nullptr);
  }
  ~RawStore() {
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_close(db);
  }
  // One statement, one transaction: the least any store can do to keep a changed setting.
  void put(const QByteArray& name, const QByteArray& data) {
    sqlite3_bind_text(write, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(write, 2, data.constData(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
    sqlite3_step(write);
    sqlite3_reset(write);
  }
  QByteArray get(const QByteArray& name) {
    sqlite3_bind_text(read, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    QByteArray out;
    if (sqlite3_step(read) == SQLITE_ROW)
      out = QByteArray(static_cast<const char*>(sqlite3_column_blob(read, 0)), sqlite3_column_bytes(read, 0));
    sqlite3_reset(read);
    return out;
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtime;  // Qt asks for a runtime folder; a private one keeps the output to the numbers
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  QApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("TALLOWBY_ROOT", dir.path().toUtf8());
  void* library = dlopen(KEYBARN3_LIBRARY, RTLD_NOW);
  auto registerServer = reinterpret_cast<long (*)()>(dlsym(library, "DllRegisterServer"));
  if (!registerServer || registerServer() != 0) {
    std::fprintf(stderr, "cannot register the registry control\n");
    return 1;
  }
  QWidget form;
  com::HostedControl reg(reg::kProgId, &form,
                         com::PropertyBag::fromJson(R"({"ClassKey": 2147483649, "SectionKey": "Software\\Tallowby\\Bench"})"));
  RawStore raw(dir.path() + "/raw.db");

  QList<QString> names;
  QList<QByteArray> rawNames;
  for (int i = 0; i < kNames; ++i) {
    names << QStringLiteral("Setting%1").arg(i);
    rawNames << names.back().toUtf8();
  }
  // Every write stores a new value, as a program saving its settings does: the same bytes again would
  // let SQLite skip the work. The texts are made before the clock starts, alike for both sides.
  QList<QString> values;
  QList<QByteArray> rawValues;
  for (int i = 0; i < kRounds * kOps; ++i) {
    values << QStringLiteral("/home/user/Documents/setting value %1").arg(i);
    rawValues << values.back().toUtf8() + '\0';
  }
  size_t sink = 0;
  // One untimed round each, so neither side pays for a cold cache.
  for (int i = 0; i < kNames; ++i) {
    sink += static_cast<size_t>(raw.get(rawNames[i]).size());
    sink += static_cast<size_t>(reg.call(reg::kGetValue, {names[i], ""}).toString().size());
  }

  // The two sides take turns, and each keeps its best round: other work on the machine slows a round,
  // never speeds one up.
  double rawWrite = 1e9, controlWrite = 1e9, rawRead = 1e9, controlRead = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    const int first = round * kOps;
    rawWrite = std::min(rawWrite, secondsOf([&] {
      for (int i = 0; i < kOps; ++i) raw.put(rawNames[i % kNames], rawValues[first + i]);
    }));
    controlWrite = std::min(controlWrite, secondsOf([&] {
      for (int i = 0; i < kOps; ++i) reg.call(reg::kSaveValue, {names[i % kNames], values[first + i]});
    }));
    rawRead = std::min(rawRead, secondsOf([&] {
      for (int i = 0; i < kOps; ++i) sink += static_cast<size_t>(raw.get(rawNames[i % kNames]).size());
    }));
    controlRead = std::min(controlRead, secondsOf([&] {
      for (int i = 0; i < kOps; ++i)
        sink += static_cast<size_t>(reg.call(reg::kGetValue, {names[i % kNames], ""}).toString().size());
    }));
  }

  std::printf("%d operations each, best of %d rounds (sink %zu)\n", kOps, kRounds, sink);
  std::printf("read:  control %.2f us, raw SQLite %.2f us, ratio %.2f (target <= 3)\n", controlRead / kOps * 1e6,
              rawRead / kOps * 1e6, controlRead / rawRead);
  std::printf("write: control %.2f us, raw SQLite %.2f us, ratio %.2f (target <= 2)\n", controlWrite / kOps * 1e6,
              rawWrite / kOps * 1e6, controlWrite / rawWrite);
  return 0;
}
