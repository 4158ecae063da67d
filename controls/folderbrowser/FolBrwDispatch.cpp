// Late-bound access to the folder browser control: member ids to members, the type library, the class.
#include "controls/folderbrowser/FolBrw.h"
#include "platform/com/ControlLibrary.h"
#include "platform/com/Error.h"

namespace folbrw {
namespace {

constexpr int kGet = int(com::Invoke::Get);
constexpr int kLet = int(com::Invoke::Let);
constexpr int kSet = int(com::Invoke::Set);
constexpr int kMethod = int(com::Invoke::Method);

const QString kSource = QStringLiteral("Folder_Browser.FolBrw");

}  // namespace

com::Variant FolBrw::invoke(com::DispId id, com::Invoke kind, com::Args& args) {
  const bool put = com::isPut(kind);
  if (put) com::checkArgCount(args, 1, 1);
  switch (id) {
    case kIcon:
      if (!put) return com::DispatchPtr(icon_);
      icon_ = com::pictureArgument(args[0], kSource);
      propertyChanged(QStringLiteral("icon"));
      return {};
    case kTitle:
      if (!put) return title_;
      setTitle(args[0].toString());
      return {};
    case kEnabled:
      if (!put) return enabled_;
      enabled_ = args[0].toBool();
      propertyChanged(QStringLiteral("Enabled"));
      return {};
    case kGetSpecialFolderPath:
      com::checkArgCount(args, 1, 1);
      return GetSpecialFolderPath(args[0].toLong());
    case kBrowse:
      com::checkArgCount(args, 0, 2);
      return Browse(com::argOr(args, 0, QStringLiteral("|")).toString(), com::argOr(args, 1, 0).toLong());
    case kGetTempPath:
      com::checkArgCount(args, 0, 0);
      return GetTempPath();
    case kMakeTempFile:
      com::checkArgCount(args, 0, 0);
      return MakeTempFile();
    default: com::raise(com::err::kNoSuchMember, kSource);
  }
}

const com::TypeInfo& FolBrw::typeInfo() const {
  static const com::TypeInfo info{
      QStringLiteral("Folder_Browser"),
      QStringLiteral("FolBrw"),
      QStringLiteral("Tallowby Folder Information"),
      {
          {"icon", kIcon, kGet | kSet, {"New_icon"}, "Returns/sets the icon of the folder dialog"},
          {"Title", kTitle, kGet | kLet, {"New_Title"}, "Returns/sets the default title of the folder dialog"},
          {"Enabled", kEnabled, kGet | kLet, {"New_Enabled"}, "Returns/sets whether Browse shows the folder dialog"},
          {"GetSpecialFolderPath", kGetSpecialFolderPath, kMethod, {"SpecialFolder"},
           "Returns the path of a special folder"},
          {"Browse", kBrowse, kMethod, {"Window_Title", "Owner_hWnd"}, "Lets the user choose a folder"},
          {"GetTempPath", kGetTempPath, kMethod, {}, "Returns the temporary folder"},
          {"MakeTempFile", kMakeTempFile, kMethod, {}, "Creates a new empty temporary file and returns its path"},
      },
      {}};
  return info;
}

namespace {
const std::vector<com::ClassInfo>& classes() {
  static const std::vector<com::ClassInfo> list{
      {QStringLiteral("{D3F8B6E4-2A91-4E07-B5C8-6F1A0E9D7B04}"), kProgId, QStringLiteral("Tallowby Folder Information"),
       QStringLiteral("{D3F8B6E4-2A91-4E07-B5C8-6F1A0E9D7BFF}"), QStringLiteral("Folder_Browser"),
       [] { return std::make_shared<FolBrw>(); }}};
  return list;
}
}  // namespace

}  // namespace folbrw

TALLOWBY_CONTROL_LIBRARY(folbrw::classes)
