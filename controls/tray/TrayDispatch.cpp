// Late-bound access to the tray control: its member table, and the class.
#include "controls/tray/Tray.h"
#include "platform/com/ControlLibrary.h"
#include "platform/com/MemberTable.h"

namespace tray {
namespace {

// Passed as the source both to the member table and to the picture property.
const QString kSource = QStringLiteral("Tray_Control.Tray");

// Events are listed with the Method invoke kind.
constexpr int kEvent = int(com::Invoke::Method);

// Built once on first use, then shared by every Tray.
const com::MemberTable<Tray>& members() {
  static const QStringList mouseArgs{QStringLiteral("eButton"), QStringLiteral("Shift")};
  // The events are listed in the order that gives Click position 1 through MouseMove position 5.
  // Show and Hide only set InTray, so they follow its design-time and run-time rules.
  static const com::MemberTable<Tray> table(
      {QStringLiteral("Tray_Control"), QStringLiteral("Tray"), QStringLiteral("Tallowby Tray Control")}, kSource,
      {
          com::boolProperty<Tray>(
              "Enabled", kEnabled,
              "Returns/sets a value that determines whether the Tray Icon can respond to user-generated events.",
              &Tray::enabled, &Tray::setEnabled),
          com::pictureProperty<Tray>("Picture", kPicture, "Returns/sets a graphic to be used as Tray Icon",
                                     &Tray::picture, &Tray::setPicture, kSource),
          com::textProperty<Tray>("ToolTip", kToolTip,
                                  "Returns/sets the string to be used as the tooltip for the Tray Icon", &Tray::toolTip,
                                  &Tray::setToolTip),
          com::boolProperty<Tray>("InTray", kInTray, "Returns/Sets whether Icon is visible in the Tray", &Tray::inTray,
                                  &Tray::setInTray),
          com::method<Tray>("Show", kShow, "Shows the Tray Icon", [](Tray& t) { t.setInTray(true); }),
          com::method<Tray>("Hide", kHide, "Hides the Tray Icon", [](Tray& t) { t.setInTray(false); }),
      },
      {
          {"Click", kClick, kEvent, mouseArgs, "Executed when user clicks the Tray Icon"},
          {"DblClick", kDblClick, kEvent, mouseArgs, "Executed when user double clicks the Tray Icon"},
          {"MouseDown", kMouseDown, kEvent, mouseArgs, "Executed when user presses mouse button over the Tray Icon"},
          {"MouseUp", kMouseUp, kEvent, mouseArgs, "Executes when user releases the mouse button over the Tray Icon"},
          {"MouseMove", kMouseMove, kEvent, {"Shift"}, "Executes when the User moves the mouse over the Tray Icon"},
      });
  return table;
}

}  // namespace

// Every late-bound get, let and call is resolved by member id through the table.
com::Variant Tray::invoke(com::DispId id, com::Invoke kind, com::Args& args) {
  return members().invoke(*this, id, kind, args);
}

const com::TypeInfo& Tray::typeInfo() const { return members().typeInfo(); }

namespace {
const std::vector<com::ClassInfo>& classes() {
  // The one class the library offers: its identifiers, ProgID, description, library name, and a
  // factory that makes a new Tray.
  static const std::vector<com::ClassInfo> list{
      {QStringLiteral("{7C41D2A3-58E0-4B6F-8E12-3A9D6F0B4C02}"), kProgId, QStringLiteral("Tallowby Tray Control"),
       QStringLiteral("{7C41D2A3-58E0-4B6F-8E12-3A9D6F0B4CFF}"), QStringLiteral("Tray_Control"),
       [] { return std::make_shared<Tray>(); }}};
  return list;
}
}  // namespace

}  // namespace tray

TALLOWBY_CONTROL_LIBRARY(tray::classes)
