/*
 * Moves contact entries between the main form's twelve boxes, the bound grid and the data
 * control's recordset, and builds a rich-text print document from the boxes. ShowEntry copies the
 * current grid row into the boxes while raising a loading flag that SaveEntry checks, so refilling
 * never writes back. SaveEntry goes the other way, through the grid columns between Edit and
 * Update. The print text lives in one module string that EntryDocument rebuilds from scratch
 * before PrintEntry hands it to the common printer.
 */
#include "programs/rolodane/modEntry.h"

#include "platform/com/Error.h"
#include "platform/data/BoundGrid.h"
#include "platform/data/BoundTextBox.h"
#include "platform/data/DataControl.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/richtext/RichTextBox.h"
#include "programs/common/PrintDocument.h"
#include "programs/rolodane/forms/frmMain.h"
#include "programs/rolodane/modGeneral.h"

namespace rolodane {

// The twelve names in record order: index i is grid column i, box info[i] and field i.
const QStringList& FieldNames() {
  static const QStringList names{"Name",  "Street Address", "City",  "Province", "Country", "Postal Code",
                                 "Phone", "Fax",            "Cel",   "Email",    "Webpage", "Other"};
  return names;
}

// Same order as FieldNames, so the combo's current index serves directly as the field index in the
// search.
const QStringList& SearchChoices() {
  static const QStringList choices{"Name",  "Street Address", "City",  "Prov",  "Country", "Postal Code",
                                   "Phone", "Fax",            "Cell",  "Email", "Webpage", "Other"};
  return choices;
}

namespace modEntry {

namespace {
bool g_loading = false;
QString g_printText;
const QString kCrLf = QStringLiteral("\r\n");
// Ends a heading line: a paragraph break, then plain default formatting, so the text that follows
// is neither bold nor italic.
const QString kPlain = QStringLiteral(" \\pard\\plain\\f0\\fs24\\cf0 \\par ");
}  // namespace

bool Loading() { return g_loading; }

void ShowEntry(frmMain& form) {
  // SaveEntry returns at once while this flag is set, so nothing is written back while the boxes
  // are refilled.
  g_loading = true;
  for (int i = 0; i < kFieldCount; ++i) {
    QString text;
    try {
      // A column that cannot be read leaves its box empty instead of stopping the loop, so the
      // other boxes still fill.
      text = form.DBGrid->Columns(i).Text();
    } catch (const com::Error&) {
    }
    form.info[size_t(i)]->setText(text);
  }
  g_loading = false;
}

void AddEntry(frmMain& form) {
  data::Recordset& records = form.Data1->Recordset();
  // AddNew then Update appends the record; MoveLast then makes it current so the grid and boxes
  // move to it.
  records.AddNew();
  // One blank, so that the record is not empty.
  records.Fields(0).setValue(QStringLiteral(" "));
  records.Update();
  records.MoveLast();
}

void SaveEntry(frmMain& form) {
  // Skipped while ShowEntry is filling the boxes.
  if (g_loading) return;
  data::Recordset* records = nullptr;
  try {
    records = &form.Data1->Recordset();
    records->Edit();
    // The text goes through the grid columns, which follow the current record, so Update stores
    // the twelve boxes in field order.
    for (int i = 0; i < kFieldCount; ++i) form.DBGrid->Columns(i).setText(form.info[size_t(i)]->Text());
    records->Update();
  } catch (const com::Error&) {
    try {
      // An edit left open is cancelled so the record does not stay in edit mode; a failure while
      // cancelling is ignored so the message still appears.
      if (records && records->EditMode() != data::dbEditNone) records->CancelUpdate();
    } catch (const com::Error&) {
    }
    forms::MsgBox(QStringLiteral("There was an error saving your entry"), forms::vbInformation, forms::App::Title());
  }
}

void DeleteEntry(frmMain& form, bool&) {
  // One entry or none gives 0 and the delete is refused; two records give 1 and the delete goes
  // ahead.
  if (modGeneral::EntryCountLessOne(form) == 0) {
    forms::MsgBox(QStringLiteral("You must have at least one entry in your Rolodane for it to function\r\n"
                                 "You must create another entry before you can delete this one"),
                  forms::vbInformation, forms::App::Title());
    return;
  }
  try {
    data::Recordset& records = form.Data1->Recordset();
    // After Delete the first record becomes current; any error here is dropped without a message.
    records.Delete();
    records.MoveFirst();
  } catch (const com::Error&) {
  }
}

void AppendPrintText(const QString& text, bool reset) {
  // reset true starts a new document; false appends to the one being built.
  if (reset) g_printText.clear();
  g_printText += text;
}

QString PrintText() { return g_printText; }

QString EntryDocument(const std::array<QString, kFieldCount>& raw) {
  // The boxes' text is escaped so that a brace or backslash cannot break the document.
  std::array<QString, kFieldCount> box;
  std::array<bool, kFieldCount> has{};
  for (int i = 0; i < kFieldCount; ++i) {
    // has[] is judged on the raw text, so a box holding only spaces still counts as filled.
    box[size_t(i)] = common::RtfText(raw[size_t(i)]);
    has[size_t(i)] = !raw[size_t(i)].isEmpty();
  }
  enum { Name, Street, City, Province, Country, Postal, Phone, Fax, Cell, Email, Webpage, Other };
  // The Address heading and its closing blank line need one of city, province, country or postal
  // code; a street alone is printed without the heading.
  const bool anyPlace = has[City] || has[Province] || has[Country] || has[Postal];

  // The name opens the document in bold at a larger size than the body, then kPlain returns to
  // plain text.
  AppendPrintText(common::PrintHeader() + kCrLf + QStringLiteral("\\deflang1033\\pard\\plain\\f0\\fs36\\cf0") + kCrLf +
                      QStringLiteral("\\b ") + box[Name] + kPlain,
                  true);
  if (anyPlace) AppendPrintText(QStringLiteral(" \\par \\i Address") + kPlain, false);
  if (has[Street]) AppendPrintText(box[Street] + QStringLiteral(" \\par "), false);
  if (has[City]) AppendPrintText(box[City], false);
  // A separator is written only when both neighbours, city and province or province and country,
  // are filled.
  if (has[City] && has[Province]) AppendPrintText(QStringLiteral(" , "), false);
  if (has[Province]) AppendPrintText(box[Province], false);
  if (has[Province] && has[Country]) AppendPrintText(QStringLiteral(", "), false);
  if (has[Country]) AppendPrintText(box[Country], false);
  // One line break ends the city, province and country line whenever any of the three was written.
  if (has[City] || has[Province] || has[Country]) AppendPrintText(QStringLiteral(" \\par "), false);
  if (has[Postal]) AppendPrintText(box[Postal] + QStringLiteral(" \\par "), false);
  if (anyPlace) AppendPrintText(QStringLiteral(" \\par "), false);
  const bool anyPhone = has[Phone] || has[Fax] || has[Cell];
  if (anyPhone) {
    AppendPrintText(QStringLiteral(" \\i Phone Numbers") + kPlain, false);
    if (has[Phone]) AppendPrintText(QStringLiteral("Phone: \\tab ") + box[Phone] + QStringLiteral(" \\par "), false);
    if (has[Fax]) AppendPrintText(QStringLiteral("Fax: \\tab ") + box[Fax] + QStringLiteral(" \\par "), false);
    if (has[Cell]) AppendPrintText(QStringLiteral("Cell: \\tab ") + box[Cell] + QStringLiteral(" \\par "), false);
    AppendPrintText(QStringLiteral(" \\par"), false);
  }
  if (has[Email] || has[Webpage]) {
    AppendPrintText(QStringLiteral("\\i Internet Connections  ") + kPlain, false);
    if (has[Email]) AppendPrintText(QStringLiteral("Email: \\tab ") + box[Email] + QStringLiteral(" \\par "), false);
    if (has[Webpage]) {
      AppendPrintText(QStringLiteral("Webpage: \\tab ") + box[Webpage] + QStringLiteral(" \\par "), false);
    }
    AppendPrintText(QStringLiteral(" \\par "), false);
  }
  // The Other box may hold several lines, so its escaped text is passed through ToRtfLines after
  // the heading.
  if (has[Other]) AppendPrintText(QStringLiteral("\\i Additional Info: ") + kPlain + common::ToRtfLines(box[Other]), false);
  // The final brace ends the document; the finished text also stays in g_printText for PrintText.
  AppendPrintText(QStringLiteral("}"), false);
  return g_printText;
}

void PrintEntry(frmMain& form) {
  std::array<QString, kFieldCount> texts;
  // The texts come from the boxes rather than the recordset, so edits not yet saved are printed as
  // shown.
  for (int i = 0; i < kFieldCount; ++i) texts[size_t(i)] = form.info[size_t(i)]->Text();
  try {
    common::PrintRtf(*form.rtfPrint, form.ComDlg, EntryDocument(texts));
  } catch (const com::Error& e) {
    // A cancelled printer dialog ends the printing silently; a print that failed says so, or the
    // person would wait for a page that never comes.
    if (e.number == 32755) return;
    forms::MsgBox(QStringLiteral("The entry could not be printed.\r\n") + e.description, forms::vbCritical,
                  forms::App::Title());
  }
}

}  // namespace modEntry
}  // namespace rolodane
