// Two waits of the editor beside a peer in the same run, printing both and the ratio:
// - opening a generated 10 MB RTF into a document window (the Open command's own steps: busy
//   message, new window, load, caption, show) beside the rich text box's bare LoadFile of the same
//   file (target: at most 1.2);
// - spell-checking a 50,000-word plain document opened in a document window, through the Spell
//   Check command as the person starts it (the first check of a run: dictionary load with the busy
//   message, every word looked up, each unknown word selected with its suggestions and answered
//   Ignore) beside `hunspell -l` over the same text with the same dictionary (target: at most 1.5).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/forms/App.h"
#include "platform/forms/ScriptedInteraction.h"
#include "platform/registry/Registry.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/testsupport/TempRoot.h"
#include "programs/common/ProgramHooks.h"
#include "programs/quillmere/forms/frmDoc.h"
#include "programs/quillmere/forms/frmMain.h"
#include "programs/quillmere/modGeneral.h"
#include "programs/quillmere/modIO.h"
#include "platform/testsupport/BenchTiming.h"

namespace {

using testsupport::median;
using testsupport::secondsOf;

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
    box.push_back(secondsOf([&] {
      richtext::RichTextBox bare;
      bare.LoadFile(rtfPath);
    }));
    ours.push_back(secondsOf([&] {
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
  {
    QString path = textPath;
    if (!quillmere::modIO::OpenDocument(path)) std::fprintf(stderr, "the word list did not open\n");
  }
  if (!main.mnuSpellCheck->isEnabled()) std::fprintf(stderr, "the Spell Check command is not offered\n");
  std::vector<double> checks, peers;
  size_t asked = 0;
  QByteArray peerOut;
  const QString hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
  for (int i = 0; i < 5; ++i) {
    // Each unknown word is ignored for the rest of the check; a check that runs out of answers
    // would end early, so there are more than it can ask.
    forms::ScriptedInteraction answers;
    for (int k = 0; k < 10000; ++k) answers.answerSpelling({forms::SpellingAnswer::Ignore, QString()});
    quillmere::modGeneral::DictionaryLoaded() = false;
    checks.push_back(secondsOf([&] { main.mnuSpellCheck->trigger(); }));
    if (answers.unanswered() == 0) std::fprintf(stderr, "the check ran out of answers\n");
    asked = std::count_if(answers.asked().begin(), answers.asked().end(),
                          [](const auto& p) { return p.kind == forms::PromptKind::Spelling; });
    if (hunspell.isEmpty()) continue;
    peers.push_back(secondsOf([&] {
      QProcess p;
      p.start(hunspell, {"-i", "utf-8", "-d", root.filePath(QStringLiteral("zubdic")), "-l", textPath});
      p.waitForFinished(120000);
      peerOut = p.readAllStandardOutput();
    }));
  }
  const double check = median(checks);
  if (hunspell.isEmpty()) {
    std::printf("50,000 words: spell check %.3f s (%zu words asked about); hunspell is not installed\n", check, asked);
    return 1;
  }
  const double peer = median(peers);
  QSet<QByteArray> peerWords;
  for (const QByteArray& line : peerOut.split('\n'))
    if (!line.isEmpty()) peerWords.insert(line);
  std::printf("50,000 words: spell check %.3f s (%zu words asked about), hunspell -l %.3f s (%lld different unknown), "
              "ratio %.2f (target <= 1.5)\n",
              check, asked, peer, static_cast<long long>(peerWords.size()), check / peer);
  quillmere::modGeneral::Unload();
  return open / load <= 1.2 && check / peer <= 1.5 ? 0 : 1;
}
