// Download and upload of single files between the remote and the local folder.
#include "platform/foldertree/FileListBox.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/KeyedListView.h"
#include "platform/forms/KeyedTreeView.h"
#include "programs/wharfling/forms/frmMain.h"
#include "programs/wharfling/modWinInet.h"

namespace wharfling {
namespace {

// A listed name that would leave the local folder when joined to it.
bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

}  // namespace

void frmMain::cmdGet_Click() {
  SetStatus(kStatusDownloading);
  if (!connected_) {
    forms::MsgBox(QStringLiteral("Not in session"), forms::vbOKOnly, forms::App::Title());
  } else if (forms::KeyedListView::Item* item = ListView1->selectedItem()) {
    download(forms::KeyedListView::key(item), item->text());
  } else {
    forms::MsgBox(QStringLiteral("Please select the item to GET!"), forms::vbOKOnly, forms::App::Title());
  }
  SetStatus(kStatusCleared);
}

void frmMain::download(const QString& itemKey, const QString& name) {
  if (!isPlainFileName(name)) {
    forms::MsgBox(QStringLiteral("The remote name \"%1\" is not a plain file name; it was not downloaded.").arg(name),
                  forms::vbExclamation, forms::App::Title());
    return;
  }
  if (!ChangeFolder(itemKey.left(itemKey.lastIndexOf(u'/')))) return;
  const bool ok = inet::FtpGetFile(hConnection_, name, File1->path() + u'/' + name, false, 0x80000000u,
                                   transferType_, 0);
  const uint32_t error = inet::GetLastError();
  File1->refresh();
  if (!ok) ErrorOut(error, QStringLiteral("FtpGetFile"));
}

void frmMain::cmdPut_Click() {
  SetStatus(kStatusUploading);
  if (connected_) {
    forms::KeyedTreeView::Node* node = TreeView1->selectedNode();
    if (!node) {
      forms::MsgBox(QStringLiteral("Please select a remote directory to PUT to!"), forms::vbOKOnly, forms::App::Title());
    } else if (File1->fileName().isEmpty()) {
      forms::MsgBox(QStringLiteral("Please select a local file to put"), forms::vbOKOnly, forms::App::Title());
    } else {
      const QString folderKey = forms::KeyedTreeView::key(node);
      const QString name = File1->fileName();
      if (ChangeFolder(folderKey)) {
        if (inet::FtpPutFile(hConnection_, File1->path() + u'/' + name, name, transferType_, 0))
          ShowFiles(folderKey);
        else
          ErrorOut(inet::GetLastError(), QStringLiteral("FtpPutFile"));
      }
    }
  }
  SetStatus(kStatusCleared);
}

void frmMain::ListView1_DblClick() {
  if (!connected_) return;
  forms::KeyedListView::Item* item = ListView1->selectedItem();
  if (!item) {
    forms::MsgBox(QStringLiteral("no Selection to enumerate"), forms::vbOKOnly, forms::App::Title());
    return;
  }
  const QString key = forms::KeyedListView::key(item);
  Class1* entry = entryShownBy(item->text());
  if (entry && entry->isFolder()) {
    ListFolder(key);
    ShowFiles(key);
    return;
  }
  SetStatus(kStatusDownloading);
  download(key, item->text());
  SetStatus(kStatusCleared);
}

Class1* frmMain::entryShownBy(const QString& name) const {
  for (Class1* entry : ItemList.NewEnum())
    if (entry->FileName == name) return entry;
  return nullptr;
}

}  // namespace wharfling
