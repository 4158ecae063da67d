/*
 * Decides whether prompts come from a script and writes the transcript lines. A scripted state set
 * by setScripted outlasts any later change to the environment. Each transcript field is escaped by
 * transcriptField, joined with tabs and appended as one UTF-8 line.
 */
#include "platform/shell/Automation.h"

#include <QFile>
#include <QMutex>
#include <optional>

namespace shell {
namespace {
// Empty until setScripted runs, so until then only the environment decides.
std::optional<bool> scriptedOverride;
QMutex transcriptLock;
}  // namespace

bool isScripted() {
  if (scriptedOverride) return *scriptedOverride;
  return !qEnvironmentVariableIsEmpty("TALLOWBY_SCRIPT");
}

bool setScripted(bool on) {
  const bool previous = isScripted();
  scriptedOverride = on;
  return previous;
}

QString transcriptField(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\\') {
      out += QStringLiteral("\\\\");
    } else if (c == u'\t') {
      out += QStringLiteral("\\t");
    } else if (c == u'\r') {
      // A CR LF pair yields a single "\n": "a\r\nb" becomes a, backslash, n, b, and so does
      // "a\rb".
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += QStringLiteral("\\n");
    } else if (c == u'\n') {
      out += QStringLiteral("\\n");
    } else {
      out += c;
    }
  }
  return out;
}

void writeTranscript(const QString& kind, const QStringList& fields) {
  const QString path = qEnvironmentVariable("TALLOWBY_TRANSCRIPT");
  if (path.isEmpty()) return;
  QStringList line{transcriptField(kind)};
  for (const QString& f : fields) line << transcriptField(f);
  const QByteArray bytes = (line.join(u'\t') + u'\n').toUtf8();
  // The lock keeps this process's threads from interleaving. The file is opened again for every
  // line, so no handle stays open between calls.
  QMutexLocker lock(&transcriptLock);
  QFile file(path);
  // One unbuffered append per line keeps lines of several processes whole.
  if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) file.write(bytes);
}

}  // namespace shell
