/*
 * Builds the debug text as "Error" followed directly by the description, with the number and the
 * source on their own CR LF lines. It shows this OK-only under the application's title; with debug
 * mode off it returns at once.
 */
#include "programs/common/DebugError.h"

#include "platform/com/Error.h"
#include "platform/forms/App.h"
#include "platform/forms/Interaction.h"

namespace common {

void ShowDebugError(bool debugMode, const com::Error& error) {
  if (!debugMode) return;
  forms::MsgBox(QStringLiteral("Error") + error.description + QStringLiteral("\r\n") + QString::number(error.number) +
                    QStringLiteral("\r\n") + error.source,
                forms::vbOKOnly, forms::App::Title());
}

}  // namespace common
