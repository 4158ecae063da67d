#pragma once
// Contact entries: the twelve fields, showing, adding, saving, deleting and printing an entry.
#include <QString>
#include <QStringList>
#include <array>

namespace rolodane {

class frmMain;

constexpr int kFieldCount = 12;
// Grid captions, which are also the data fields, in record order.
const QStringList& FieldNames();
// The search form's choices, in the same order ("Prov", "Cell" differ from the captions).
const QStringList& SearchChoices();

namespace modEntry {

// True while the boxes are being filled from the grid.
bool Loading();

void ShowEntry(frmMain& form);
void AddEntry(frmMain& form);
void SaveEntry(frmMain& form);
void DeleteEntry(frmMain& form, bool& addAfter);
void PrintEntry(frmMain& form);

void AppendPrintText(const QString& text, bool reset);
QString PrintText();
// The print document of an entry whose twelve boxes hold `info`.
QString EntryDocument(const std::array<QString, kFieldCount>& info);

}  // namespace modEntry
}  // namespace rolodane
