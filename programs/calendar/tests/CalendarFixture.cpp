#include "programs/calendar/tests/CalendarFixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <sqlite3.h>

#include "controls/registry/RegClient.h"
#include "platform/calendar/MonthCalendar.h"
#include "platform/forms/App.h"
#include "platform/registry/Registry.h"
#include "programs/calendar/modMain.h"

namespace {
const QString kKey = QStringLiteral("Software\\Tallowby\\Calendar");
}

void CalendarFixture::SetUp() {
  TempRootTest::SetUp();
  winreg::closeHives();
  forms::App::registerInfo({QStringLiteral("Calendar"), QStringLiteral("Calendar"), QStringLiteral("Calendar"), 3, 1, 0});
  QString why;
  ASSERT_TRUE(testsupport::registerSuiteControls(
      {QStringLiteral("keybarn3.ocx"), QStringLiteral("plaqueton3.ocx"), QStringLiteral("perchlet2.ocx"),
       QStringLiteral("foldwick3.ocx")},
      &why))
      << qPrintable(why);
  // The program finds its template beside itself.
  const QString beside = forms::App::Path() + QStringLiteral("/ctmplt.clt");
  QFile::remove(beside);
  ASSERT_TRUE(QFile::copy(testsupport::suiteFile(QStringLiteral("ctmplt.clt")), beside));
  script_ = std::make_unique<forms::ScriptedInteraction>();
  calendarapp::modMain::SetEndHandler([this] { ++ends_; });
  calendarapp::modMain::SetModalHandler([this](QDialog& form) {
    if (onModal_) return onModal_(form);
    return int(QDialog::Rejected);
  });
}

void CalendarFixture::TearDown() {
  calendarapp::modMain::Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  script_.reset();
  winreg::closeHives();
  TempRootTest::TearDown();
}

QString CalendarFixture::makeCalendar(const QString& name, const std::vector<std::pair<QString, QString>>& days) {
  const QString file = path(name);
  QFile::remove(file);
  EXPECT_TRUE(QFile::copy(testsupport::suiteFile(QStringLiteral("ctmplt.clt")), file));
  QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
  sqlite3* db = nullptr;
  sqlite3_open(QFile::encodeName(file).constData(), &db);
  for (const auto& [date, details] : days) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO CalInfo (Date, Details) VALUES (?, ?)", -1, &st, nullptr);
    const QByteArray d = date.toUtf8(), t = details.toUtf8();
    sqlite3_bind_text(st, 1, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, t.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return file;
}

QStringList CalendarFixture::rows(const QString& file) {
  QStringList out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT Date, Details FROM CalInfo ORDER BY rowid", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    auto col = [&](int i) {
      const unsigned char* t = sqlite3_column_text(st, i);
      return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
    };
    out << col(0).left(10) + u'|' + col(1);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

calendarapp::frmMain& CalendarFixture::start(const QStringList& args) {
  std::vector<QByteArray> storage{QByteArrayLiteral("Calendar")};
  for (const QString& a : args) storage.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& a : storage) argv.push_back(a.data());
  forms::App::setCommandLine(int(argv.size()), argv.data());
  return *calendarapp::modMain::Main();
}

calendarapp::frmMain& CalendarFixture::startWith(const QString& file) {
  setSetting(QStringLiteral("FirstRun"), QStringLiteral("False"));
  setSetting(QStringLiteral("Cal_File"), file);
  return start();
}

calendarapp::frmMain& CalendarFixture::main() const { return *calendarapp::modMain::MainWindow(); }

QString CalendarFixture::setting(const QString& name) const {
  return winreg::readString(winreg::HKEY_CURRENT_USER, kKey, name, QStringLiteral("<missing>"));
}

void CalendarFixture::setSetting(const QString& name, const QString& value) const {
  ASSERT_EQ(0, winreg::writeString(winreg::HKEY_CURRENT_USER, kKey, name, value));
}

QStringList CalendarFixture::messages() const {
  QStringList out;
  for (const auto& p : script_->asked()) {
    if (p.kind == forms::PromptKind::MsgBox) out << p.text;
  }
  return out;
}

void CalendarFixture::pick(const QDate& date) { main().Cal1->chooseDate(date); }
