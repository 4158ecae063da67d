#pragma once
// The interaction seam shown with Qt's own dialogs.
#include "platform/forms/Interaction.h"

namespace forms {

class QtInteraction : public Interaction {
 public:
  int messageBox(const QString& prompt, int style, const QString& title) override;
  std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  std::optional<FileAnswer> fileDialog(const FileRequest& request) override;
  std::optional<QColor> colorDialog(const QString& title, const QColor& initial) override;
  std::optional<FontChoice> fontDialog(const QString& title, const FontChoice& initial) override;
  std::optional<PrinterChoice> printerDialog(const QString& title, const PrinterChoice& initial) override;
  std::optional<QString> browseForFolder(QWidget* owner, const QString& title) override;
};

// Held while a prompt is open: a program that shows the busy cursor over its windows (an override
// cursor) gives the person the ordinary one to answer with, and gets its own back afterwards.
class PromptCursor {
 public:
  PromptCursor();
  ~PromptCursor();
  PromptCursor(const PromptCursor&) = delete;
  PromptCursor& operator=(const PromptCursor&) = delete;

 private:
  bool overridden_;
};

// "Text (*.txt)|*.txt|All|*.*" as Qt's name filters: "Text (*.txt)", "All (*.*)". A description
// that already shows its patterns in brackets is not given them a second time.
QStringList qtNameFilters(const QString& filter);

}  // namespace forms
