/*
 * Copies the stored enable flags from modProp onto the widgets: each browser window's address box
 * and six toolbar buttons, then three File menu entries of the main window.
 */
#include "programs/skiffway/modChange_Enable.h"

#include <QAction>
#include <QComboBox>

#include "programs/skiffway/forms/frmBrowser.h"
#include "programs/skiffway/forms/frmMain.h"
#include "programs/skiffway/modProp.h"

namespace skiffway {

void ApplyBrowserFlags(frmBrowser& window, const modProp& prop) {
  window.cmbAdr->setEnabled(prop.Get_Address_en());
  // Each button is looked up by its caption and used directly, so every named button has to exist
  // in the window.
  window.Button(QStringLiteral("Back"))->setEnabled(prop.Get_Back_en());
  window.Button(QStringLiteral("Forward"))->setEnabled(prop.Get_Forw_en());
  window.Button(QStringLiteral("Stop"))->setEnabled(prop.Get_Stop_en());
  window.Button(QStringLiteral("Refresh"))->setEnabled(prop.Get_Ref_en());
  window.Button(QStringLiteral("Home"))->setEnabled(prop.Get_Home_en());
  window.Button(QStringLiteral("Search"))->setEnabled(prop.Get_Search_en());
}

void ApplyEnableFlags(frmMain& main) {
  const modProp& prop = main.Prop();
  // Browsers() leaves out unloaded windows, so only live ones are changed.
  for (frmBrowser* window : main.Browsers()) ApplyBrowserFlags(*window, prop);
  main.mnuNew->setEnabled(prop.Get_New_en());
  main.mnuOpen->setEnabled(prop.Get_Open_en());
  main.mnuPref->setEnabled(prop.Get_Pref_en());
}

}  // namespace skiffway
