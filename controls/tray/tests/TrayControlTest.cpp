/*
 * Tests the tray control through the fixture. place creates it from design JSON, send delivers raw
 * shell mouse messages, takeEvents returns the raised events as text, and calls lists each shell
 * call with its record and result. They cover message decoding, Enabled, event positions and
 * arguments, the record sent on add, tip trimming, design-time versus run-time behaviour, unsaved
 * defaults, icon-id tracking, and the property page.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>

#include "controls/tray/tests/TrayFixture.h"
#include "platform/com/Error.h"
#include "platform/com/Picture.h"

namespace {

using shell::NIM_ADD;
using shell::NIM_DELETE;
using shell::NIM_MODIFY;

// The messages are sent in order, and the events are expected as one space-separated string, empty
// when none are raised.
struct DecodingRow {
  const char* name;
  std::vector<int> messages;
  const char* events;
};

// Raw message numbers; 512 is the move message, the same number the record names as its callback.
const DecodingRow kDecoding[] = {
    {"move", {512}, "MouseMove"},
    {"left down", {513}, ""},
    {"left up", {514}, "Click(1) MouseDown(1)"},
    {"left double", {515}, "DblClick(1)"},
    {"right down", {516}, "Click(2) MouseDown(2)"},
    {"right up", {517}, "MouseUp(2)"},
    {"right double", {518}, "DblClick(2)"},
    {"middle", {519, 520}, ""},
    // As the shell delivers a left double click: down, up, double, up.
    {"left double click", {513, 514, 515, 514}, "Click(1) MouseDown(1) DblClick(1) Click(1) MouseDown(1)"},
    {"right click", {516, 517}, "Click(2) MouseDown(2) MouseUp(2)"},
};

TEST_F(TrayFixture, MouseMessagesBecomeEvents) {
  auto tray = place();
  tray->call(tray::kShow);
  for (const DecodingRow& row : kDecoding) {
    SCOPED_TRACE(row.name);
    send(row.messages);
    EXPECT_EQ(takeEvents(), row.events);
  }
}

TEST_F(TrayFixture, DisabledRaisesNothingAtAll) {
  auto tray = place(R"({"Enabled": false})");
  EXPECT_FALSE(tray->get(tray::kEnabled).toBool());
  tray->call(tray::kShow);
  // All seven decoded messages are dropped while disabled.
  send({512, 513, 514, 515, 516, 517, 518});
  EXPECT_EQ(takeEvents(), "");
  tray->let(tray::kEnabled, true);
  send({512});
  EXPECT_EQ(takeEvents(), "MouseMove");
}

TEST_F(TrayFixture, EventsArriveByIdAtTheirPositions) {
  auto tray = place();
  const com::TypeInfo& info = tray->object().typeInfo();
  const std::pair<com::DispId, int> positions[] = {
      {tray::kClick, 1}, {tray::kDblClick, 2}, {tray::kMouseDown, 3}, {tray::kMouseUp, 4}, {tray::kMouseMove, 5}};
  // Positions follow the order of the event table.
  for (const auto& [id, position] : positions) EXPECT_EQ(info.eventPosition(id), position) << id;

  std::vector<std::pair<com::DispId, size_t>> seen;  // id, argument count
  for (const auto& [id, position] : positions)
    tray->on(id, [&seen, id = id](com::Args& a) { seen.emplace_back(id, a.size()); });
  tray->call(tray::kShow);
  send({516, 517, 512});
  const std::vector<std::pair<com::DispId, size_t>> expected{
      {tray::kClick, 2}, {tray::kMouseDown, 2}, {tray::kMouseUp, 2}, {tray::kMouseMove, 1}};
  EXPECT_EQ(seen, expected);
}

TEST_F(TrayFixture, AddedRecordIsTheShellsRecord) {
  auto tray = place(R"({"ToolTip": "Ferrystow"})");
  tray->call(tray::kShow);
  const auto added = calls(NIM_ADD);
  ASSERT_EQ(added.size(), 1u);
  const shell::NOTIFYICONDATA& r = added[0].data;
  EXPECT_EQ(r.cbSize, 88u);
  // 7 is the three flags fillRecord sets: message, icon and tip.
  EXPECT_EQ(r.uFlags, 7u);
  EXPECT_EQ(r.uCallbackMessage, 512u);
  EXPECT_NE(r.hWnd, nullptr);
  EXPECT_FALSE(r.hIcon.isNull()) << "a control without a picture still shows an icon";
  // The tip reaches the shell padded with blanks to 64.
  EXPECT_EQ(r.szTip, QStringLiteral("Ferrystow").leftJustified(64, u' '));
  EXPECT_TRUE(tray->get(tray::kInTray).toBool());
  EXPECT_EQ(tray_->iconCount(), 1u);
}

TEST_F(TrayFixture, TipIsTrimmedAndCutTo64) {
  const QString seventy = QString(70, u'x');
  const struct {
    const char* name;
    QString given;
    QString shown;
  } rows[] = {
      {"blanks around", "  Quillmere  ", "Quillmere"},
      {"longer than 64", seventy, seventy.left(64)},
      {"blanks then long", "   " + seventy, seventy.left(64)},
      {"empty", "", ""},
  };
  auto tray = place();
  tray->call(tray::kShow);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Clears earlier calls so each row sees exactly its own NIM_MODIFY.
    tray_->clearCalls();
    tray->let(tray::kToolTip, row.given);
    // The property returns the text as given; only the shell's copy is trimmed, cut and padded.
    EXPECT_EQ(tray->get(tray::kToolTip).toString(), row.given) << "the property keeps what was given";
    const auto modified = calls(NIM_MODIFY);
    ASSERT_EQ(modified.size(), 1u);
    EXPECT_EQ(modified[0].data.szTip.size(), 64);
    EXPECT_EQ(shell::shownTip(modified[0].data), row.shown);
  }
}

TEST_F(TrayFixture, InTrayAtDesignTimeIsOnlyStoredThenShownWhenTheHostRuns) {
  com::PropertyBag saved;
  {
    auto designed = place("{}", /*userMode=*/false);
    // In design mode the setter only stores the value.
    designed->let(tray::kInTray, true);
    designed->let(tray::kToolTip, "Designed tip");
    EXPECT_TRUE(designed->get(tray::kInTray).toBool());
    saved = designed->saveProperties();
  }
  EXPECT_TRUE(calls(NIM_ADD).empty()) << "nothing reaches the shell at design time";
  EXPECT_TRUE(saved.read("InTray").toBool());

  tray_->clearCalls();
  // Reloading in user mode makes readProperties call setInTray, which adds the icon with the tip
  // read just before it.
  auto running = place(saved.toJson());
  const auto added = calls(NIM_ADD);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(shell::shownTip(added[0].data), "Designed tip");
  EXPECT_EQ(tray_->iconCount(), 1u);
}

TEST_F(TrayFixture, DefaultsAreNotSaved) {
  auto tray = place();
  EXPECT_TRUE(tray->get(tray::kEnabled).toBool());
  EXPECT_EQ(tray->get(tray::kToolTip).toString(), "Tallowby Tray Control");
  EXPECT_FALSE(tray->get(tray::kInTray).toBool());
  EXPECT_EQ(com::Picture::from(tray->get(tray::kPicture)), nullptr);
  // Every property is at its default, so nothing is written.
  EXPECT_TRUE(tray->saveProperties().names().isEmpty());
  EXPECT_TRUE(calls(NIM_ADD).empty());
}

TEST_F(TrayFixture, ShowTwiceAddsTwiceAndHideWithoutIconRaisesNothing) {
  auto tray = place();
  tray_->clearCalls();  // reading the stored InTray False already asked the shell to delete
  tray->call(tray::kShow);
  tray->call(tray::kShow);
  const auto added = calls(NIM_ADD);
  ASSERT_EQ(added.size(), 2u);
  EXPECT_TRUE(added[0].result);
  // The shell refuses the repeat, so the set of added ids still has one entry.
  EXPECT_FALSE(added[1].result) << "the shell already has that icon";
  EXPECT_EQ(tray_->iconCount(), 1u);

  tray->call(tray::kHide);
  tray->call(tray::kHide);
  // Both hides reach the shell, and the second deletes nothing without raising an error.
  EXPECT_EQ(calls(NIM_DELETE).size(), 2u);
  EXPECT_EQ(tray_->iconCount(), 0u);
  EXPECT_FALSE(tray->get(tray::kInTray).toBool());
}

TEST_F(TrayFixture, TerminateTakesTheIconDown) {
  auto tray = place(R"({"InTray": true})");
  ASSERT_EQ(tray_->iconCount(), 1u);
  tray.reset();
  EXPECT_EQ(tray_->iconCount(), 0u);
  // The first delete comes from the destructor's own NIM_DELETE and succeeds.
  ASSERT_FALSE(calls(NIM_DELETE).empty());
  EXPECT_TRUE(calls(NIM_DELETE).front().result);
}

QImage square(QColor colour) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

TEST_F(TrayFixture, NewPictureKeepsTheIdTheIconWasAddedWith) {
  auto first = std::make_shared<com::Picture>(square(Qt::red));
  auto second = std::make_shared<com::Picture>(square(Qt::green));
  auto tray = place();
  tray->object().set(tray::kPicture, com::DispatchPtr(first));
  tray->call(tray::kShow);
  const uintptr_t addedId = calls(NIM_ADD).back().data.uID;
  // The id is the handle of the picture current at Show.
  EXPECT_EQ(addedId, static_cast<uintptr_t>(first->handle()));

  tray_->clearCalls();
  tray->object().set(tray::kPicture, com::DispatchPtr(second));
  const auto modified = calls(NIM_MODIFY);
  ASSERT_EQ(modified.size(), 1u);
  EXPECT_TRUE(modified[0].result);
  // The modify keeps the id from the add while the icon shows the new picture, green at its
  // centre.
  EXPECT_EQ(modified[0].data.uID, addedId);
  EXPECT_EQ(modified[0].data.hIcon.pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::green));
  EXPECT_EQ(com::Picture::from(tray->get(tray::kPicture)), second);

  tray->call(tray::kHide);
  EXPECT_EQ(tray_->iconCount(), 0u);
}

TEST_F(TrayFixture, PictureChangedWhileShownThenShownAgainLeavesNoIconBehind) {
  auto tray = place();
  tray->call(tray::kShow);
  tray->object().set(tray::kPicture, com::DispatchPtr(std::make_shared<com::Picture>(square(Qt::blue))));
  // fillRecord takes the new picture's id, so the shell holds two icons until the destructor
  // removes both.
  tray->call(tray::kShow);  // a second icon under the new picture's id
  EXPECT_EQ(tray_->iconCount(), 2u);
  tray.reset();
  EXPECT_EQ(tray_->iconCount(), 0u) << "an icon left behind would call back into a dead control";
}

TEST_F(TrayFixture, WrongKindOfPictureIsATypeMismatch) {
  auto tray = place();
  try {
    tray->object().set(tray::kPicture, "not a picture");
    FAIL() << "no error";
  } catch (const com::Error& e) {
    // A string where a picture is expected raises the type-mismatch error.
    EXPECT_EQ(e.number, com::err::kTypeMismatch);
  }
}

TEST_F(TrayFixture, SizeStaysFixed) {
  auto tray = place();
  // resize ignores the requested extent.
  tray->control()->resize(3000, 200);
  EXPECT_EQ(tray->control()->extent(), QSize(540, 540));
}

TEST_F(TrayFixture, PropertyPageReadsBackAndApplies) {
  // Opened in design mode, so applying the page stores values without reaching the shell.
  auto tray = place(R"({"ToolTip": "Old tip", "Enabled": false})", /*userMode=*/false);
  std::unique_ptr<QWidget> page(tray->control()->createPropertyPage(nullptr));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->windowTitle(), "Tray Icon");
  auto* inTray = page->findChild<QCheckBox*>("chkInTray");
  auto* tip = page->findChild<QLineEdit*>("txtToolTip");
  auto* enabled = page->findChild<QCheckBox*>("chkEnabled");
  ASSERT_TRUE(inTray && tip && enabled);
  EXPECT_EQ(inTray->text(), "InTray");
  EXPECT_EQ(enabled->text(), "Enabled");
  EXPECT_FALSE(inTray->isChecked());
  EXPECT_EQ(tip->text(), "Old tip");
  EXPECT_FALSE(enabled->isChecked());
  // Filling the fields did not mark the page changed.
  EXPECT_FALSE(page->property("changed").toBool());

  inTray->setChecked(true);
  tip->setText("New tip");
  EXPECT_TRUE(page->property("changed").toBool());
  ASSERT_TRUE(QMetaObject::invokeMethod(page.get(), "apply"));
  // Applying clears the changed flag and writes every field, leaving Enabled false as loaded.
  EXPECT_FALSE(page->property("changed").toBool());
  EXPECT_TRUE(tray->get(tray::kInTray).toBool());
  EXPECT_EQ(tray->get(tray::kToolTip).toString(), "New tip");
  EXPECT_FALSE(tray->get(tray::kEnabled).toBool());
  EXPECT_TRUE(calls(NIM_ADD).empty()) << "applied at design time";
}

}  // namespace
