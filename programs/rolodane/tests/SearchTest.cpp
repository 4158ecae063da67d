// The search: a case-insensitive part of one field, the first match in file order.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "platform/data/DataControl.h"
#include "programs/rolodane/forms/frmSearch.h"
#include "programs/rolodane/tests/RolodaneFixture.h"

namespace {

// field is the index chosen in cmbSearchType; found is empty when "Entry not found" is expected.
struct SearchRow {
  const char* name;
  int field;
  QString text;
  QString found;  // the Name shown after the search; "" when not found
};

class SearchTest : public RolodaneFixture, public ::testing::WithParamInterface<SearchRow> {
 protected:
  // Installs onModal_ so that the search form is driven when the toolbar opens it. The handler
  // checks the form's starting state (first search type, Cancel set), fills in field and text, and
  // clicks OK or Cancel. The lambda captures by reference, which works because the modal opens
  // inside the toolbar click below, while the arguments are still alive.
  void search(int field, const QString& text, bool ok = true) {
    onModal_ = [&](QDialog& d) {
      auto* form = qobject_cast<rolodane::frmSearch*>(&d);
      EXPECT_NE(form, nullptr);
      EXPECT_EQ(form->cmbSearchType->currentIndex(), 0);
      EXPECT_TRUE(form->Cancel);
      form->cmbSearchType->setCurrentIndex(field);
      form->txtSearch->setText(text);
      (ok ? form->OKButton : form->CancelButton)->click();
      return form->result();
    };
    main().tbrMain_ButtonClick(QStringLiteral("search"));
  }
};

// The cursor starts on the last entry, so a match proves that the search moved it. Every row
// searches City (field 2) except one, which searches Name.
TEST_P(SearchTest, FindsTheFirstMatchingEntry) {
  const SearchRow& row = GetParam();
  startWith(makeContacts(QStringLiteral("a.kvx"), {{"Ann", "", "Ottawa"}, {"Bob", "", "Toronto"}, {"Cy", "", "Oshawa"}}));
  main().Data1->Recordset().MoveLast();
  search(row.field, row.text);
  if (row.found.isEmpty()) {
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Entry not found")});
    EXPECT_EQ(boxes()[0], QStringLiteral("Ann")) << "back on the first entry";
  } else {
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(boxes()[0], row.found);
  }
}

// "awa" matches both Ottawa and Oshawa, and Ann wins as the first in file order. Empty text
// matches every entry, so it also lands on Ann. "Bobby" is longer than "Bob" and so finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, SearchTest,
    ::testing::Values(SearchRow{"empty_text_matches_the_first", 2, QString(), QStringLiteral("Ann")},
                      SearchRow{"capitals_inside_a_word", 2, QStringLiteral("RONT"), QStringLiteral("Bob")},
                      SearchRow{"first_in_file_order", 2, QStringLiteral("awa"), QStringLiteral("Ann")},
                      SearchRow{"longer_than_the_field", 0, QStringLiteral("Bobby"), QString()},
                      SearchRow{"not_found", 2, QStringLiteral("Montreal"), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// Cancel leaves the cursor where it was, on the last entry, Bob.
TEST_F(SearchTest, CancelSearchesNothing) {
  startWith(makeContacts(QStringLiteral("a.kvx"), {{"Ann"}, {"Bob"}}));
  main().Data1->Recordset().MoveLast();
  search(0, QStringLiteral("Ann"), false);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(boxes()[0], QStringLiteral("Bob"));
}

TEST_F(SearchTest, AnEmptyFileSaysNotFoundInsteadOfEnding) {
  startWith(makeContacts(QStringLiteral("empty.kvx")));
  search(0, QStringLiteral("x"));
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Entry not found")});
  // ends_ stays zero: the empty file gives the message and the program goes on.
  EXPECT_EQ(ends_, 0);
}

}  // namespace
