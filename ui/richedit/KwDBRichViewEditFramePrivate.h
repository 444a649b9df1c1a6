#pragma once

// Helpers shared by the sources of the rich-text editor panel's form.

#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/options/KwRichViewEditOptions.h"

#include <QtGui/QColor>
#include <QtWidgets/QInputDialog>

namespace KwDBRichViewEditFramePrivate {

// The colour value that means "automatic" (or "transparent").
inline bool RichViewIsNoneColor(const QColor &AColor)
{
    return !AColor.isValid() || AColor.rgba() == QRgb(TkwRichViewEditOptions::NoneColor);
}

// An input box of the editor, titled, labelled and with buttons captioned
// from the library catalogue; shown through the dialog presenter, true when
// the person accepted it.
inline bool RichViewAsk(QInputDialog &ADialog, const QString &ATitle, const QString &ALabel)
{
    ADialog.setWindowTitle(ATitle);
    ADialog.setLabelText(ALabel);
    ADialog.setOkButtonText(TkwRSStore::Sole()->MsgDlgOK());
    ADialog.setCancelButtonText(TkwRSStore::Sole()->MsgDlgCancel());
    return TkwDialogPresenter::Current().Exec(&ADialog) == QDialog::Accepted;
}

} // namespace KwDBRichViewEditFramePrivate
