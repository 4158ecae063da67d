#pragma once
// Start-up, the command line, the spell-check dictionary, the menu refresh and the end of the
// program.
#include <QString>
#include <cstdint>

class QWidget;

namespace quillmere {

class frmMain;

namespace modGeneral {

// Splash, location, dictionary, main window, command line, first empty document.
frmMain* Main();
void LoadVariables();
// Loads the spell checker's dictionary; false (after a message) when it cannot be loaded.
bool LoadDictionary(bool onSplash, bool withBusy);
// True when the command line named a file (the program then needs no empty document).
bool ProcessCommandLine();
void UpdateMenus();

void SetCaption(QWidget& window, const QString& text);
// The folder part of a path, without a trailing separator ("" for a bare name).
QString GetParentFolder(const QString& path);
// The dictionary file of the shared folder; the spell checker's path wherever it is set.
QString DictionaryFile(frmMain& main);

frmMain* MainWindow();
// Unloads the main window at once, asking nothing (a test's end).
void Unload();

// The program-wide document counter and dictionary-loaded flag.
int16_t& DocumentCounter();
bool& DictionaryLoaded();

}  // namespace modGeneral
}  // namespace quillmere
