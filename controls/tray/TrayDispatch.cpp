// Late-bound access to the tray control: member ids to members, the type library, the class.
#include "controls/tray/Tray.h"
#include "platform/com/ControlLibrary.h"
#include "platform/com/Error.h"

namespace tray {
namespace {

constexpr int kGet = int(com::Invoke::Get);
constexpr int kLet = int(com::Invoke::Let);
constexpr int kSet = int(com::Invoke::Set);
constexpr int kMethod = int(com::Invoke::Method);

const QString kSource = QStringLiteral("Tray_Control.Tray");

}  // namespace

com::Variant Tray::invoke(com::DispId id, com::Invoke kind, com::Args& args) {
  if (com::isPut(kind)) com::checkArgCount(args, 1, 1);
  switch (id) {
    case kEnabled:
      if (!com::isPut(kind)) return enabled_;
      setEnabled(args[0].toBool());
      return {};
    case kPicture:
      if (!com::isPut(kind)) return com::DispatchPtr(picture_);
      setPicture(com::pictureArgument(args[0], kSource));
      return {};
    case kToolTip:
      if (!com::isPut(kind)) return toolTip_;
      setToolTip(args[0].toString());
      return {};
    case kInTray:
      if (!com::isPut(kind)) return inTray_;
      setInTray(args[0].toBool());
      return {};
    case kShow:
      com::checkArgCount(args, 0, 0);
      setInTray(true);
      return {};
    case kHide:
      com::checkArgCount(args, 0, 0);
      setInTray(false);
      return {};
    default: com::raise(com::err::kNoSuchMember, kSource);
  }
}

const com::TypeInfo& Tray::typeInfo() const {
  static const QStringList mouseArgs{QStringLiteral("eButton"), QStringLiteral("Shift")};
  static const com::TypeInfo info{
      QStringLiteral("Tray_Control"),
      QStringLiteral("Tray"),
      QStringLiteral("Tallowby Tray Control"),
      {
          {"Enabled", kEnabled, kGet | kLet, {"New_Enabled"},
           "Returns/sets a value that determines whether the Tray Icon can respond to user-generated events."},
          {"Picture", kPicture, kGet | kSet, {"New_Picture"}, "Returns/sets a graphic to be used as Tray Icon"},
          {"ToolTip", kToolTip, kGet | kLet, {"New_ToolTip"},
           "Returns/sets the string to be used as the tooltip for the Tray Icon"},
          {"InTray", kInTray, kGet | kLet, {"New_InTray"}, "Returns/Sets whether Icon is visible in the Tray"},
          {"Show", kShow, kMethod, {}, "Shows the Tray Icon"},
          {"Hide", kHide, kMethod, {}, "Hides the Tray Icon"},
      },
      {
          {"Click", kClick, kMethod, mouseArgs, "Executed when user clicks the Tray Icon"},
          {"DblClick", kDblClick, kMethod, mouseArgs, "Executed when user double clicks the Tray Icon"},
          {"MouseDown", kMouseDown, kMethod, mouseArgs, "Executed when user presses mouse button over the Tray Icon"},
          {"MouseUp", kMouseUp, kMethod, mouseArgs,
           "Executes when user releases the mouse button over the Tray Icon"},
          {"MouseMove", kMouseMove, kMethod, {"Shift"}, "Executes when the User moves the mouse over the Tray Icon"},
      }};
  return info;
}

namespace {
const std::vector<com::ClassInfo>& classes() {
  static const std::vector<com::ClassInfo> list{
      {QStringLiteral("{7C41D2A3-58E0-4B6F-8E12-3A9D6F0B4C02}"), kProgId, QStringLiteral("Tallowby Tray Control"),
       QStringLiteral("{7C41D2A3-58E0-4B6F-8E12-3A9D6F0B4CFF}"), QStringLiteral("Tray_Control"),
       [] { return std::make_shared<Tray>(); }}};
  return list;
}
}  // namespace

}  // namespace tray

TALLOWBY_CONTROL_LIBRARY(tray::classes)
