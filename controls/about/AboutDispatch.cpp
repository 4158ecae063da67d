// Late-bound access to the about control: member ids to members, the type library, the class.
#include "controls/about/About.h"
#include "platform/com/ControlLibrary.h"
#include "platform/com/Error.h"

namespace about {
namespace {

constexpr int kGet = int(com::Invoke::Get);
constexpr int kLet = int(com::Invoke::Let);
constexpr int kSet = int(com::Invoke::Set);
constexpr int kMethod = int(com::Invoke::Method);

const QString kSource = QStringLiteral("Tallowby_About_Control.About");

}  // namespace

com::Variant About::invoke(com::DispId id, com::Invoke kind, com::Args& args) {
  const bool put = com::isPut(kind);
  if (put) com::checkArgCount(args, 1, 1);
  auto text = [&](QString (About::*getter)() const, void (About::*setter)(const QString&)) -> com::Variant {
    if (!put) return (this->*getter)();
    (this->*setter)(args[0].toString());
    return {};
  };
  auto picture = [&](std::shared_ptr<com::Picture>& field, const QString& name) -> com::Variant {
    if (!put) return com::DispatchPtr(field);
    field = com::pictureArgument(args[0], kSource);
    propertyChanged(name);
    return {};
  };
  switch (id) {
    case kAppName: return text(&About::appName, &About::setAppName);
    case kVersion: return text(&About::version, &About::setVersion);
    case kHiddenMenuPass: return text(&About::hiddenMenuPass, &About::setHiddenMenuPass);
    case kSpecialThanks: return text(&About::specialThanks, &About::setSpecialThanks);
    case kShowSpecialThanks:
      if (!put) return showSpecialThanks_;
      setShowSpecialThanks(args[0].toBool());
      return {};
    case kLogo: return picture(logo_, QStringLiteral("Logo"));
    case kSplash_Logo: return picture(splashLogo_, QStringLiteral("Splash_Logo"));
    case kShowAbout:
      com::checkArgCount(args, 0, 0);
      ShowAbout();
      return {};
    case kShowSplash:
      com::checkArgCount(args, 0, 0);
      ShowSplash();
      return {};
    case kHideSplash:
      com::checkArgCount(args, 0, 0);
      HideSplash();
      return {};
    default: com::raise(com::err::kNoSuchMember, kSource);
  }
}

const com::TypeInfo& About::typeInfo() const {
  static const com::TypeInfo info{
      QStringLiteral("Tallowby_About_Control"),
      QStringLiteral("About"),
      QStringLiteral("Tallowby About Control"),
      {
          {"AppName", kAppName, kGet | kLet, {"New_AppName"}, "Returns/sets the program name the about box shows"},
          {"Version", kVersion, kGet | kLet, {"New_Version"}, "Returns/sets the version text the about box shows"},
          {"Logo", kLogo, kGet | kSet, {"New_Logo"}, "Returns/sets the logo of the about box and the splash"},
          {"HiddenMenuPass", kHiddenMenuPass, kGet | kLet, {"New_HiddenMenuPass"},
           "Returns/sets the password that raises HiddenMenu"},
          {"Splash_Logo", kSplash_Logo, kGet | kSet, {"New_Splash_Logo"}, "Returns/sets a picture for the splash"},
          {"SpecialThanks", kSpecialThanks, kGet | kLet, {"New_SpecialThanks"},
           "Returns/sets the credits text of the about box"},
          {"ShowSpecialThanks", kShowSpecialThanks, kGet | kLet, {"New_ShowSpecialThanks"},
           "Returns/sets whether the about box shows the credits"},
          {"ShowAbout", kShowAbout, kMethod, {}, "Shows the about box"},
          {"ShowSplash", kShowSplash, kMethod, {}, "Shows the splash window"},
          {"HideSplash", kHideSplash, kMethod, {}, "Unloads the splash window"},
      },
      {{"HiddenMenu", kHiddenMenu, kMethod, {}, "Raised after the about box closes when the password was right"}}};
  return info;
}

namespace {
const std::vector<com::ClassInfo>& classes() {
  static const std::vector<com::ClassInfo> list{
      {QStringLiteral("{A5E2C9F1-0B7D-4C3A-9F64-2E8B1D7A5C03}"), kProgId, QStringLiteral("Tallowby About Control"),
       QStringLiteral("{A5E2C9F1-0B7D-4C3A-9F64-2E8B1D7A5CFF}"), QStringLiteral("Tallowby_About_Control"),
       [] { return std::make_shared<About>(); }}};
  return list;
}
}  // namespace

}  // namespace about

TALLOWBY_CONTROL_LIBRARY(about::classes)
