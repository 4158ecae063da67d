// Late-bound access to the about control: its member table, and the class.
#include "controls/about/About.h"
#include "platform/com/ControlLibrary.h"
#include "platform/com/MemberTable.h"

namespace about {
namespace {

// The source name handed to each picture property; it is the same text as kProgId.
const QString kSource = QStringLiteral("Tallowby_About_Control.About");

// Built once on first use and shared by all About instances. It maps every DispId from
// AboutClient.h to a getter and setter or to a method, and it declares HiddenMenu as an event with
// no arguments.
const com::MemberTable<About>& members() {
  static const com::MemberTable<About> table(
      {QStringLiteral("Tallowby_About_Control"), QStringLiteral("About"), QStringLiteral("Tallowby About Control")},
      kSource,
      {
          com::textProperty<About>("AppName", kAppName, "Returns/sets the program name the about box shows",
                                   &About::appName, &About::setAppName),
          com::textProperty<About>("Version", kVersion, "Returns/sets the version text the about box shows",
                                   &About::version, &About::setVersion),
          com::pictureProperty<About>("Logo", kLogo, "Returns/sets the logo of the about box and the splash",
                                      &About::logo, &About::setLogo, kSource),
          com::textProperty<About>("HiddenMenuPass", kHiddenMenuPass,
                                   "Returns/sets the password that raises HiddenMenu", &About::hiddenMenuPass,
                                   &About::setHiddenMenuPass),
          com::pictureProperty<About>("Splash_Logo", kSplash_Logo, "Returns/sets a picture for the splash",
                                      &About::splashLogo, &About::setSplashLogo, kSource),
          com::textProperty<About>("SpecialThanks", kSpecialThanks, "Returns/sets the credits text of the about box",
                                   &About::specialThanks, &About::setSpecialThanks),
          com::boolProperty<About>("ShowSpecialThanks", kShowSpecialThanks,
                                   "Returns/sets whether the about box shows the credits", &About::showSpecialThanks,
                                   &About::setShowSpecialThanks),
          com::method<About>("ShowAbout", kShowAbout, "Shows the about box", &About::ShowAbout),
          com::method<About>("ShowSplash", kShowSplash, "Shows the splash window", &About::ShowSplash),
          com::method<About>("HideSplash", kHideSplash, "Unloads the splash window", &About::HideSplash),
      },
      {{"HiddenMenu", kHiddenMenu, int(com::Invoke::Method), {},
        "Raised after the about box closes when the password was right"}});
  return table;
}

}  // namespace

// Every late-bound get, let and method call is dispatched by the member table, on id and kind, to
// the accessors listed above.
com::Variant About::invoke(com::DispId id, com::Invoke kind, com::Args& args) {
  return members().invoke(*this, id, kind, args);
}

// Type information comes from the same table, so it describes exactly the members that invoke
// accepts.
const com::TypeInfo& About::typeInfo() const { return members().typeInfo(); }

namespace {
// A single creatable class. Its entry holds the class id, kProgId, a display name, a second
// identifier and the library name; the factory builds a new About for each instance.
const std::vector<com::ClassInfo>& classes() {
  static const std::vector<com::ClassInfo> list{
      {QStringLiteral("{A5E2C9F1-0B7D-4C3A-9F64-2E8B1D7A5C03}"), kProgId, QStringLiteral("Tallowby About Control"),
       QStringLiteral("{A5E2C9F1-0B7D-4C3A-9F64-2E8B1D7A5CFF}"), QStringLiteral("Tallowby_About_Control"),
       [] { return std::make_shared<About>(); }}};
  return list;
}
}  // namespace

}  // namespace about

// Hands the class list to the control-library macro; the tests register kLibraryFile and then
// create the control by kProgId.
TALLOWBY_CONTROL_LIBRARY(about::classes)
