// Two waits of the editor beside a peer in the same run, printing both and the ratio:
// - opening a generated 10 MB RTF into a document window (the Open command's own steps: busy
//   message, new window, load, caption, show) beside the rich text box's bare LoadFile of the same
//   file (target: at most 1.2);
// - spell-checking a 50,000-word plain document in a rich text box through the spell checker's
//   late-bound members (dictionary load and every word looked up, no dialog) beside `hunspell -l`
//   over the same text with the same dictionary (target: at most 1.5).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/com/ClassRegistry.h"
#include "platform/com/Dispatch.h"
#include "platform/com/HostedControl.h"
#include "platform/forms/App.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/registry/Registry.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/spell/SpellClient.h"
#include "platform/testsupport/TempRoot.h"
#include "programs/common/ProgramHooks.h"
#include "programs/quillmere/forms/frmDoc.h"
#include "programs/quillmere/forms/frmMain.h"
#include "programs/quillmere/modGeneral.h"
#include "programs/quillmere/modIO.h"

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double seconds(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return double(timer.nsecsElapsed()) / 1e9;
}

const char* const kWords[] = {"the",     "quick",   "brown",  "fox",      "jumps",   "over",    "lazy",
                              "dog",     "letter",  "window", "document", "printer", "garden",  "river",
                              "morning", "evening", "winter", "summer",   "kitchen", "journey", "harbour",
                              "colour",  "meeting", "answer", "question", "reading", "writing", "number"};
const char* const kMisspelt[] = {"teh", "qiuck", "recieve", "seperate", "wierd", "adress", "occured"};

QString word(QRandomGenerator& rng) {
  if (rng.bounded(50) == 0) return QString::fromLatin1(kMisspelt[rng.bounded(int(std::size(kMisspelt)))]);
  return QString::fromLatin1(kWords[rng.bounded(int(std::size(kWords)))]);
}

// About 10 MB of paragraphs with bold, italic and coloured runs.
QByteArray makeRtf() {
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                   "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\f0\\fs24 ";
  QRandomGenerator rng(11);
  int n = 0;
  while (rtf.size() < 10 * 1024 * 1024) {
    rtf += "Paragraph " + QByteArray::number(++n) + " has {\\b bold " + word(rng).toLatin1() + "} and {\\i italic " +
           word(rng).toLatin1() + "} words, \\cf1 red " + word(rng).toLatin1() + "\\cf0  and {\\f1\\fs28 " +
           word(rng).toLatin1() + " " + word(rng).toLatin1() + "} more text.\\par\n";
  }
  return rtf + "}";
}

QString makeWords(int count) {
  QRandomGenerator rng(5);
  QString text;
  for (int i = 1; i <= count; ++i) {
    text += word(rng);
    text += i % 12 == 0 ? QStringLiteral(".\n") : QStringLiteral(" ");
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir root;
  qputenv("TALLOWBY_ROOT", root.path().toUtf8());
  QApplication app(argc, argv);
  forms::App::registerInfo({QStringLiteral("Quillmere"), QStringLiteral("Quillmere"), QStringLiteral("Rich Text Editor"), 3, 1, 0});
  forms::ScriptedInteraction script;  // any message is recorded, never waited for
  QString why;
  if (!testsupport::registerSuiteControls({}, &why)) {
    std::fprintf(stderr, "controls not registered: %s\n", qPrintable(why));
    return 1;
  }
  const QString shared = testsupport::suiteFile(QStringLiteral("Shared"));
  winreg::writeString(winreg::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Tallowby\\InstLoc"), QStringLiteral("Shared"),
                      shared + QLatin1Char('/'));
  common::SetEndHandler([](int) {});
  winreg::writeString(winreg::HKEY_CURRENT_USER, QStringLiteral("Software\\Tallowby\\Quillmere"),
                      QStringLiteral("StartupDicLoad"), QStringLiteral("False"));

  // Opening.
  const QString rtfPath = root.filePath(QStringLiteral("big.rtf"));
  {
    QFile f(rtfPath);
    f.open(QIODevice::WriteOnly);
    f.write(makeRtf());
  }
  quillmere::frmMain& main = *quillmere::modGeneral::Main();
  std::vector<double> ours, box;
  for (int i = 0; i < 5; ++i) {
    box.push_back(seconds([&] {
      richtext::RichTextBox bare;
      bare.LoadFile(rtfPath);
    }));
    ours.push_back(seconds([&] {
      QString path = rtfPath;
      if (!quillmere::modIO::OpenDocument(path)) std::fprintf(stderr, "the document did not open\n");
    }));
    for (quillmere::frmDoc* doc : main.Documents()) {
      doc->IO_uloadbp = true;
      doc->Frame()->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  const double open = median(ours), load = median(box);
  std::printf("10 MB RTF: open into a document window %.3f s, rich text box LoadFile %.3f s, ratio %.2f (target <= 1.2)\n",
              open, load, open / load);

  // Spell checking.
  const QString text = makeWords(50000);
  const QString textPath = root.filePath(QStringLiteral("words.txt"));
  {
    QFile f(textPath);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
  }
  QFile::copy(shared + QStringLiteral("/zubdic.dll"), root.filePath(QStringLiteral("zubdic.dic")));
  QFile::copy(shared + QStringLiteral("/zubdic.aff"), root.filePath(QStringLiteral("zubdic.aff")));
  richtext::RichTextBox document;
  document.setText(text);
  std::vector<double> checks, peers;
  int unknown = 0;
  QByteArray peerOut;
  const QString hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
  for (int i = 0; i < 5; ++i) {
    checks.push_back(seconds([&] {
      com::DispatchPtr speller = com::CreateObject(spell::kProgId);
      speller->let(spell::kDictionary, shared + QStringLiteral("/zubdic.dll"));
      speller->call(spell::kLoadDictionary);
      speller->set(spell::kRichTextBox, com::DispatchPtr(document.dispatch()));
      unknown = speller->call(spell::kCheckSpelling, {false}).toLong();
      speller->set(spell::kRichTextBox, com::Variant());
    }));
    if (hunspell.isEmpty()) continue;
    peers.push_back(seconds([&] {
      QProcess p;
      p.start(hunspell, {"-i", "utf-8", "-d", root.filePath(QStringLiteral("zubdic")), "-l", textPath});
      p.waitForFinished(120000);
      peerOut = p.readAllStandardOutput();
    }));
  }
  const double check = median(checks);
  if (hunspell.isEmpty()) {
    std::printf("50,000 words: spell check %.3f s (%d unknown); hunspell is not installed\n", check, unknown);
    return 1;
  }
  const double peer = median(peers);
  std::printf("50,000 words: spell check %.3f s (%d unknown), hunspell -l %.3f s (%lld unknown), ratio %.2f (target <= 1.5)\n",
              check, unknown, peer, static_cast<long long>(peerOut.count('\n')), check / peer);
  quillmere::modGeneral::Unload();
  return open / load <= 1.2 && check / peer <= 1.5 ? 0 : 1;
}
