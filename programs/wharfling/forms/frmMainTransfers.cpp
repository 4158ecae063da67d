// Download and upload of single files between the remote and the local folder, on the worker
// thread; the status line is cleared on every way out.
#include "platform/foldertree/FileListBox.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/KeyedListView.h"
#include "platform/forms/KeyedTreeView.h"
#include "programs/wharfling/forms/frmMain.h"
#include "programs/wharfling/modWinInet.h"

namespace wharfling {
namespace {

// A listed name that would leave the local folder when joined to it, or that a command line
// would cut short (and so fetch or write another file).
bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0)) &&
         !name.contains(u'\r') && !name.contains(u'\n');
}

}  // namespace

// The early return inside the branch skips the clear at the end, because the status must stay
// shown until the worker finishes; download's callback clears it then.
void frmMain::cmdGet_Click() {
  // While a transfer or listing runs, the click is dropped rather than queued, and the status line
  // is left as it is.
  if (busy()) return;
  SetStatus(kStatusDownloading);
  if (!connected_) {
    forms::MsgBox(QStringLiteral("Not in session"), forms::vbOKOnly, forms::App::Title());
  } else if (forms::KeyedListView::Item* item = ListView1->selectedItem()) {
    return download(forms::KeyedListView::key(item), item->text(), [this] { SetStatus(kStatusCleared); });
  } else {
    forms::MsgBox(QStringLiteral("Please select the item to GET!"), forms::vbOKOnly, forms::App::Title());
  }
  SetStatus(kStatusCleared);
}

// The callback then is called exactly once: directly when the name is refused, otherwise from the
// completion step after the worker has run.
void frmMain::download(const QString& itemKey, const QString& name, std::function<void()> then) {
  if (!isPlainFileName(name)) {
    forms::MsgBox(QStringLiteral("The remote name \"%1\" is not a plain file name; it was not downloaded.").arg(name),
                  forms::vbExclamation, forms::App::Title());
    return then();
  }
  // Everything the worker needs is copied into locals here, so the worker lambda captures values
  // and never reads a widget or member off the window's thread.
  const RemoteFolders folders = remote();
  // The folder key is the item key without its last segment: "srv/pub/a.txt" gives "srv/pub"; with
  // no '/', lastIndexOf gives -1 and left(-1) returns the whole key.
  const QString folderKey = itemKey.left(itemKey.lastIndexOf(u'/'));
  const QString localPath = File1->path() + u'/' + name;
  const uint32_t type = transferType_;
  // The worker writes the failure and the completion step reads it; the shared pointer keeps it
  // alive across both lambdas.
  auto failure = std::make_shared<FtpFailure>();
  beginBusy();
  work_.run(
      [=] {
        // When the folder change fails, ChangeFolder has already filled the failure through the
        // pointer, so the transfer is skipped.
        if (!folders.ChangeFolder(folderKey, failure.get())) return;
        // GetLastError is read at once on the same thread, before any other call can replace the
        // error code.
        if (!inet::FtpGetFile(folders.connection(), name, localPath, false, 0x80000000u, type, 0))
          *failure = captureFailure(inet::GetLastError(), QStringLiteral("FtpGetFile"),
                                    QStringLiteral("Downloading ") + name);
      },
      [this, failure, then] {
        // The local list is refreshed before busy ends so the fetched file is listed by the time
        // commands are accepted again.
        File1->refresh();
        endBusy();
        ErrorOut(*failure);
        then();
      });
}

// When not in session, no message is shown and the status is simply cleared at the end.
void frmMain::cmdPut_Click() {
  if (busy()) return;
  SetStatus(kStatusUploading);
  if (connected_) {
    forms::KeyedTreeView::Node* node = TreeView1->selectedNode();
    if (!node) {
      forms::MsgBox(QStringLiteral("Please select a remote directory to PUT to!"), forms::vbOKOnly, forms::App::Title());
    } else if (File1->fileName().isEmpty()) {
      forms::MsgBox(QStringLiteral("Please select a local file to put"), forms::vbOKOnly, forms::App::Title());
    } else {
      // The early return skips the clear below; upload's callback clears the status after the
      // upload and the follow-up listing.
      return upload(forms::KeyedTreeView::key(node), File1->fileName(), [this] { SetStatus(kStatusCleared); });
    }
  }
  SetStatus(kStatusCleared);
}

// On success the completion step re-lists the target folder through ShowFiles and hands it then,
// so the status clears only after that listing; on failure it shows the error and calls then
// itself.
void frmMain::upload(const QString& folderKey, const QString& name, std::function<void()> then) {
  const RemoteFolders folders = remote();
  const QString localPath = File1->path() + u'/' + name;
  const uint32_t type = transferType_;
  auto failure = std::make_shared<FtpFailure>();
  beginBusy();
  work_.run(
      [=] {
        if (!folders.ChangeFolder(folderKey, failure.get())) return;
        if (!inet::FtpPutFile(folders.connection(), localPath, name, type, 0))
          *failure = captureFailure(inet::GetLastError(), QStringLiteral("FtpPutFile"),
                                    QStringLiteral("Uploading ") + name);
      },
      [this, failure, folderKey, then] {
        // Busy ends before the error is shown or the follow-up listing starts.
        endBusy();
        if (failure->failed()) {
          ErrorOut(*failure);
          return then();
        }
        ShowFiles(folderKey, then);
      });
}

// Without a session, or while busy, the double-click does nothing and shows no message.
void frmMain::ListView1_DblClick() {
  if (!connected_ || busy()) return;
  forms::KeyedListView::Item* item = ListView1->selectedItem();
  if (!item) {
    forms::MsgBox(QStringLiteral("no Selection to enumerate"), forms::vbOKOnly, forms::App::Title());
    return;
  }
  const QString key = forms::KeyedListView::key(item);
  // The entry is looked up by the shown text; when none matches, the item is treated as a file and
  // downloaded.
  Class1* entry = entryShownBy(item->text());
  if (entry && entry->isFolder()) return ShowFiles(key);  // lists the folder and shows its files
  SetStatus(kStatusDownloading);
  download(key, item->text(), [this] { SetStatus(kStatusCleared); });
}

// A linear scan of the items: with duplicate names the first match wins, and nullptr is returned
// when nothing matches.
Class1* frmMain::entryShownBy(const QString& name) const {
  for (Class1* entry : ItemList.NewEnum())
    if (entry->FileName == name) return entry;
  return nullptr;
}

}  // namespace wharfling
