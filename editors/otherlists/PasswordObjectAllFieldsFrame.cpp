/*
 * Implements the password masking of the all-fields panes. AfterConstruction reads the setting,
 * gives each named password row masking properties whose callback reads FHidePassword, sets the
 * rows' editing, and subscribes to options changes; the destructor unsubscribes. On an
 * okHidePassword change the setting is read again and the rows are updated, and the callbacks then
 * mask or show the text at the next paint.
 */
#include "editors/otherlists/PasswordObjectAllFieldsFrame.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "editors/otherlists/AllFieldsRows.h"
#include "editors/otherlists/PasswordMaskProperties.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"

#include <QtCore/QPointer>

TPasswordObjectAllFieldsFrame::TPasswordObjectAllFieldsFrame(QWidget *AOwner) : TInfoAllFieldsFrame(AOwner)
{
}

TPasswordObjectAllFieldsFrame::~TPasswordObjectAllFieldsFrame()
{
    // Sole(false) means nothing is done when no notification manager exists any more.
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(false))
        options->RemoveOnOptionsModifiedEvent(
            TOptionsModifiedEvent(this, &TPasswordObjectAllFieldsFrame::PasswordOptionsModified));
}

void TPasswordObjectAllFieldsFrame::AfterConstruction()
{
    TInfoAllFieldsFrame::AfterConstruction();
    // The setting is read before the rows get their properties, so the first paint already follows
    // it.
    FHidePassword = HidePasswordInView();
    QPointer<TPasswordObjectAllFieldsFrame> self(this);
    for (const QString &field : PasswordFields())
        if (TcxEditorRow *row = TAllFieldsRows::Row(grdAllFields, field))
            row->SetProperties(std::make_unique<TPasswordMaskProperties>([self] { return !self || self->FHidePassword; }));
    ApplyHidePassword();
    TOptionsNotificationMgr::Sole()->AddOnOptionsModifiedEvent(
        TOptionsModifiedEvent(this, &TPasswordObjectAllFieldsFrame::PasswordOptionsModified));
}

bool TPasswordObjectAllFieldsFrame::HidePasswordInView()
{
    TFileOptions *options = TFileOptions::Sole(false);
    // Passwords are hidden when there is no options object or it has no row, so only a loaded
    // file's setting can show them.
    return !options || !options->HasRow() || options->GeneralFileOptionsObj()->HidePasswordInView();
}

void TPasswordObjectAllFieldsFrame::PasswordOptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Changes to other options leave the rows as they are.
    if (!AModifiedOptionsKinds.Contains(okHidePassword))
        return;
    FHidePassword = HidePasswordInView();
    ApplyHidePassword();
}

void TPasswordObjectAllFieldsFrame::ApplyHidePassword()
{
    for (const QString &field : PasswordFields())
        if (TcxEditorRow *row = TAllFieldsRows::Row(grdAllFields, field)) {
            // Editing in place would show the secret in the editor.
            row->SetEditing(!FHidePassword);
            // The change is reported to the grid for each row; the text itself follows through the
            // row callback's reading of FHidePassword.
            grdAllFields->RowChanged(row);
        }
}
