/*
 * Implements password masking in the record lists. Subclasses call MaskPasswordColumn from their
 * column design; it records the key and hooks the column's display text, which masks the text
 * while FHidePassword is set. AfterConstruction and every okHidePassword change read the setting
 * through the all-fields frame's HidePasswordInView and make the recorded columns read-only, in
 * both the table and the card view, while passwords are hidden. On a change the active view is
 * also repainted.
 */
#include "editors/otherlists/PasswordObjectViewBaseForm.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "editors/otherlists/InfoListColumns.h"
#include "editors/otherlists/PasswordObjectAllFieldsFrame.h"
#include "platform/grid/EditProperties.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridTableView.h"
#include "ui/dataedit/PasswordUtils.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractItemView>

TPasswordObjectViewBaseForm::TPasswordObjectViewBaseForm(QWidget *AOwner) : TInfoViewBaseForm(AOwner)
{
}

TPasswordObjectViewBaseForm::~TPasswordObjectViewBaseForm()
{
    // Sole(false) means nothing is done when no notification manager exists any more.
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(false))
        options->RemoveOnOptionsModifiedEvent(
            TOptionsModifiedEvent(this, &TPasswordObjectViewBaseForm::PasswordOptionsModified));
}

void TPasswordObjectViewBaseForm::AfterConstruction()
{
    TInfoViewBaseForm::AfterConstruction();
    // The setting comes from the same source as the panes' setting, so the list and the pane
    // agree.
    FHidePassword = TPasswordObjectAllFieldsFrame::HidePasswordInView();
    ApplyHidePasswordToColumns();
    TOptionsNotificationMgr::Sole()->AddOnOptionsModifiedEvent(
        TOptionsModifiedEvent(this, &TPasswordObjectViewBaseForm::PasswordOptionsModified));
}

void TPasswordObjectViewBaseForm::MaskPasswordColumn(const QString &AKey)
{
    TcxCustomGridTableItem *column = TInfoListColumns::Column(GetTableView(), AKey);
    if (!column)
        return;
    // A key is recorded again if it is masked twice; ApplyHidePasswordToColumns then sets the same
    // column twice, with the same result.
    FPasswordColumns.append(AKey);
    // Plain edit properties give the column a properties object, which ApplyHidePasswordToColumns
    // needs before it can make the column read-only.
    column->SetProperties(std::make_unique<TcxEditProperties>());
    QPointer<TPasswordObjectViewBaseForm> self(this);
    // Once the form is gone, the hook masks unconditionally, so no secret is shown.
    column->OnGetDisplayText = [self](TcxCustomGridTableItem *AItem, int ARecordIndex, QString &AText) {
        if (self)
            self->grdListMainViewC_PasswordGetDisplayText(AItem, ARecordIndex, AText);
        else
            AText = TPasswordUtils::ConvertToPasswordString(AText);
    };
}

void TPasswordObjectViewBaseForm::grdListMainViewC_PasswordGetDisplayText(TcxCustomGridTableItem *, int,
                                                                          QString &AText)
{
    // The text is left as it is while passwords are not hidden.
    if (FHidePassword)
        AText = TPasswordUtils::ConvertToPasswordString(AText);
}

void TPasswordObjectViewBaseForm::PasswordOptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    if (!AModifiedOptionsKinds.Contains(okHidePassword))
        return;
    FHidePassword = TPasswordObjectAllFieldsFrame::HidePasswordInView();
    ApplyHidePasswordToColumns();
    // Repainting the active view's viewport makes the visible cells take the new text; this step
    // is skipped when there is no active view or it has no site.
    if (TcxCustomGridTableView *view = grdList->ActiveView())
        if (QAbstractItemView *site = view->Site())
            site->viewport()->update();
}

void TPasswordObjectViewBaseForm::ApplyHidePasswordToColumns()
{
    // The card view is covered too, and columns without properties are skipped.
    for (TcxCustomGridTableView *view : {static_cast<TcxCustomGridTableView *>(GetTableView()),
                                         static_cast<TcxCustomGridTableView *>(grdListCardView)})
        for (const QString &key : FPasswordColumns)
            if (TcxCustomGridTableItem *column = TInfoListColumns::Column(view, key); column && column->Properties())
                column->Properties()->SetReadOnly(FHidePassword);
}
