// Late-bound access to the folder browser control: its member table, and the class.
#include "controls/folderbrowser/FolBrw.h"
#include "platform/com/ControlLibrary.h"
#include "platform/com/MemberTable.h"

namespace folbrw {
namespace {

// Error source for members reached through the table; it is the same text as the control's ProgID.
const QString kSource = QStringLiteral("Folder_Browser.FolBrw");

// Built once on first use as a function-local static, so every instance shares one table, which
// both invoke and typeInfo read.
const com::MemberTable<FolBrw>& members() {
  static const com::MemberTable<FolBrw> table(
      {QStringLiteral("Folder_Browser"), QStringLiteral("FolBrw"), QStringLiteral("Tallowby Folder Information")},
      kSource,
      {
          com::pictureProperty<FolBrw>("icon", kIcon, "Returns/sets the icon of the folder dialog", &FolBrw::icon,
                                       &FolBrw::setIcon, kSource),
          com::textProperty<FolBrw>("Title", kTitle, "Returns/sets the default title of the folder dialog",
                                    &FolBrw::title, &FolBrw::setTitle),
          com::boolProperty<FolBrw>("Enabled", kEnabled, "Returns/sets whether Browse shows the folder dialog",
                                    &FolBrw::enabled, &FolBrw::setEnabled),
          com::method<FolBrw>(
              "GetSpecialFolderPath", kGetSpecialFolderPath, {"SpecialFolder"},
              "Returns the path of a special folder",
              [](FolBrw& f, com::Args& a) { return com::Variant(f.GetSpecialFolderPath(a[0].toLong())); }, 1, 1),
          com::method<FolBrw>("Browse", kBrowse, {"Window_Title", "Owner_hWnd"},
                              "Lets the user choose a folder",
                              [](FolBrw& f, com::Args& a) {
                                // Omitted arguments become "|" and owner 0, so a bare Browse call
                                // uses the Title property and then fails the owner check.
                                return com::Variant(f.Browse(com::argOr(a, 0, QStringLiteral("|")).toString(),
                                                             com::argOr(a, 1, 0).toLong()));
                              }),
          com::method<FolBrw>("GetTempPath", kGetTempPath, "Returns the temporary folder", &FolBrw::GetTempPath),
          com::method<FolBrw>("MakeTempFile", kMakeTempFile, "Creates a new empty temporary file and returns its path",
                              &FolBrw::MakeTempFile),
      });
  return table;
}

}  // namespace

// Every late-bound property get, property let and method call is routed through the shared table
// by dispatch id.
com::Variant FolBrw::invoke(com::DispId id, com::Invoke kind, com::Args& args) {
  return members().invoke(*this, id, kind, args);
}

const com::TypeInfo& FolBrw::typeInfo() const { return members().typeInfo(); }

namespace {
// Lists the single class the library exports; its factory makes a fresh FolBrw for each instance a
// host creates.
const std::vector<com::ClassInfo>& classes() {
  static const std::vector<com::ClassInfo> list{
      {QStringLiteral("{D3F8B6E4-2A91-4E07-B5C8-6F1A0E9D7B04}"), kProgId, QStringLiteral("Tallowby Folder Information"),
       QStringLiteral("{D3F8B6E4-2A91-4E07-B5C8-6F1A0E9D7BFF}"), QStringLiteral("Folder_Browser"),
       [] { return std::make_shared<FolBrw>(); }}};
  return list;
}
}  // namespace

}  // namespace folbrw

// The function is handed to the library macro rather than called, so the class list is built only
// when first asked for.
TALLOWBY_CONTROL_LIBRARY(folbrw::classes)
