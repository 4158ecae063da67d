// The committed help file is a real compiled help file holding today's pages, and setup lays it
// into the shared folder. Read back with libchm's tools, a reader independent of the compiler.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "platform/registry/Registry.h"
#include "platform/testsupport/TempRoot.h"

namespace {

const QString kSources = QStringLiteral(TALLOWBY_SOURCE_DIR "/help/zub3help");
const QString kCompiled = QStringLiteral(TALLOWBY_SOURCE_DIR "/help/zub3help.chm");

QByteArray run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
  QProcess p;
  p.start(program, args);
  EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
  if (exitCode) *exitCode = p.exitCode();
  return p.readAllStandardOutput();
}

// The [FILES] section of the project: what the help file must hold.
QStringList projectFiles() {
  QFile project(kSources + "/zub3help.hhp");
  EXPECT_TRUE(project.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(project.readAll());
  const qsizetype at = text.indexOf("[FILES]");
  QStringList files;
  for (const QString& line : text.mid(at + 7).split('\n', Qt::SkipEmptyParts)) {
    if (line.trimmed().startsWith('[')) break;
    files << line.trimmed();
  }
  return files;
}

class HelpFileTest : public testsupport::TempRootTest {};

TEST_F(HelpFileTest, HoldsEveryPageOfItsSourcesUnchanged) {
  const QStringList files = projectFiles();
  ASSERT_GE(files.size(), 4);
  const QString listing = QString::fromUtf8(run("enum_chmLib", {kCompiled}));
  for (const QString& page : files + QStringList{"toc.hhc", "index.hhk"}) {
    EXPECT_TRUE(listing.contains(QRegularExpression("normal file\\s+/" + QRegularExpression::escape(page) + "\n")))
        << page.toStdString();
  }
  const QString out = path("extracted");
  int rc = -1;
  run("extract_chmLib", {kCompiled, out}, &rc);
  ASSERT_EQ(0, rc);
  // The committed file was rebuilt after the last change of a page.
  for (const QString& page : files + QStringList{"toc.hhc", "index.hhk"}) {
    EXPECT_EQ(testsupport::readFile(kSources + "/" + page), testsupport::readFile(out + "/" + page))
        << page.toStdString() << ": run help/build-chm.sh and commit zub3help.chm";
  }
  // Every page the contents and the index name is in the file, and every link between pages lands.
  const QString contents = QString::fromUtf8(testsupport::readFile(out + "/toc.hhc") + testsupport::readFile(out + "/index.hhk"));
  for (const auto& m : QRegularExpression(R"(name="Local" value="([^"]+)\")").globalMatch(contents)) {
    EXPECT_TRUE(QFile::exists(out + "/" + m.captured(1))) << m.captured(1).toStdString();
  }
  for (const QString& page : files.filter(".htm")) {
    const QString html = QString::fromUtf8(testsupport::readFile(out + "/" + page));
    EXPECT_TRUE(html.contains("<title>")) << page.toStdString();
    for (const auto& m : QRegularExpression(R"(href="([^"#:]+)\")").globalMatch(html)) {
      EXPECT_TRUE(QFile::exists(out + "/" + m.captured(1))) << page.toStdString() << " -> " << m.captured(1).toStdString();
    }
  }
}

// The programs open the help file in the shared folder setup records: the committed file is found there.
TEST_F(HelpFileTest, SetupPointsTheProgramsAtIt) {
  const QString suite = QFileInfo(SETUP_TOOL).absolutePath();
  int rc = -1;
  run(SETUP_TOOL, {"--root", root() + "/installed", "--quiet"}, &rc);
  ASSERT_EQ(0, rc);
  EXPECT_EQ(testsupport::readFile(kCompiled), testsupport::readFile(suite + "/Shared/zub3help.chm"));
  qputenv("TALLOWBY_ROOT", (root() + "/installed").toUtf8());
  const QString shared = winreg::readString(winreg::HKEY_LOCAL_MACHINE, "Software\\Tallowby\\InstLoc", "Shared");
  winreg::closeHives();
  qputenv("TALLOWBY_ROOT", root().toUtf8());
  ASSERT_FALSE(shared.isEmpty());
  EXPECT_EQ(testsupport::readFile(kCompiled), testsupport::readFile(shared + "zub3help.chm")) << shared.toStdString();
  // The empty contacts and calendar files stand in the program folder beside the programs.
  EXPECT_TRUE(QFile::exists(suite + "/kvtmplt.kvt"));
  EXPECT_TRUE(QFile::exists(suite + "/ctmplt.clt"));
}

}  // namespace
