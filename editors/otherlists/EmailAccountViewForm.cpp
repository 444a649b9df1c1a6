/*
 * Builds the e-mail account list page as a banded grid. The constructor swaps the base's main
 * table view for a banded one and listens to band moves. CreateDesignedColumns adds four bands
 * when there are none, fills them with the leading columns and the General, Incoming and Outgoing
 * columns, masks both passwords and shows the authentication types by name. That column is
 * refilled after construction and after a language change. A band move puts the icon column's band
 * back at index 0.
 */
#include "editors/otherlists/EmailAccountViewForm.h"

#include "editors/otherlists/InfoListColumns.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridBand.h"
#include "platform/grid/GridBandedColumn.h"
#include "platform/grid/GridBandedTableView.h"
#include "records/secrets/EmailAccount.h"
#include "shell/InfoClassOf.h"
#include "shell/workpage/WorkPageClass.h"
#include "ui/KwCreateForm.h"

TEmailAccountViewForm::TEmailAccountViewForm(QWidget *AOwner) : TPasswordObjectViewBaseForm(AOwner)
{
    setObjectName(QStringLiteral("EmailAccountViewForm"));
    // The factory stores the new view in grdListMainBandedView; the connect below relies on
    // ReplaceMainTableView having called it.
    ReplaceMainTableView([this](TcxGrid *AGrid, const QString &AName) {
        grdListMainBandedView = new TcxGridBandedTableView(AGrid, AName);
        return grdListMainBandedView;
    });
    connect(grdListMainBandedView, &TcxGridBandedTableView::BandPosChanged, this,
            &TEmailAccountViewForm::grdListMainBandedViewBandPosChanged);
}

void TEmailAccountViewForm::AfterConstruction()
{
    // The record class is set before the base's AfterConstruction runs.
    SetInfoClass(GetInfoClass());
    TPasswordObjectViewBaseForm::AfterConstruction();
    FillAuthenticationTypeList();
}

void TEmailAccountViewForm::Register()
{
    // A function-local static, so the page class object outlives the registration call.
    static const TWorkPageClass pageClass(
        QStringLiteral("TEmailAccountViewForm"),
        [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TEmailAccountViewForm>(AOwner); },
        InfoClassOf<TEmailAccount>());
    TInfoViewBaseForm::RegisterInfoViewForm(pageClass);
}

const TInfoObjectClass *TEmailAccountViewForm::GetInfoClass() const
{
    return InfoClassOf<TEmailAccount>();
}

void TEmailAccountViewForm::CreateDesignedColumns()
{
    TcxGridBandedTableView *view = grdListMainBandedView;
    // Bands are created only when the view has none, so a second call adds no second set. The
    // first band cannot be moved or sized; the Bands(0) to Bands(3) indexes below refer to these
    // four.
    if (view->BandCount() == 0) {
        TcxGridBand *lead = view->CreateBand();
        lead->SetMoving(false);
        lead->SetSizing(false);
        view->CreateBand(QStringLiteral("General"));
        view->CreateBand(QStringLiteral("Incoming Server"));
        view->CreateBand(QStringLiteral("Outgoing Server"));
    }
    TInfoListColumns::CreateLeading(view, *GetInfoClass(), view->Bands(0));
    TInfoListColumns::Create(view,
                             {{"C_EmailAddress", nullptr, "E-mail Address", 160, true},
                              {"C_WebmailURL", nullptr, "Webmail URL", 160, true},
                              {"C_Categories", nullptr, "Categories", 112, true}},
                             view->Bands(1));
    TInfoListColumns::Create(view,
                             {{"C_IncomingHost", nullptr, "Host", 120, true},
                              {"C_IncomingPort", nullptr, "Port", 50, true},
                              {"C_IncomingUserName", nullptr, "User Name", 112, true},
                              {"C_IncomingPassword", nullptr, "Password", 100, true},
                              {"C_IncomingUseSecurePasswordAuth", nullptr, "Use SPA", 64, true},
                              {"C_IncomingRequireSSL", nullptr, "Require SSL", 70, true}},
                             view->Bands(2));
    TInfoListColumns::Create(view,
                             {{"C_OutgoingHost", nullptr, "Host", 120, true},
                              {"C_OutgoingPort", nullptr, "Port", 50, true},
                              {"C_OutgoingAuthenticationType", nullptr, "Authentication Type", 120, true},
                              {"C_OutgoingSameAsIncoming", nullptr, "Use Same Settings as The Incoming Server", 90,
                               true},
                              {"C_OutgoingUserName", nullptr, "User Name", 112, true},
                              {"C_OutgoingPassword", nullptr, "Password", 100, true},
                              {"C_OutgoingUseSecurePasswordAuth", nullptr, "Use SPA", 60, true},
                              {"C_OutgoingRequireSSL", nullptr, "Require SSL", 70, true}},
                             view->Bands(3));
    // Both password columns are masked once the columns exist.
    MaskPasswordColumn(QStringLiteral("C_IncomingPassword"));
    MaskPasswordColumn(QStringLiteral("C_OutgoingPassword"));
    FillAuthenticationTypeList();
}

void TEmailAccountViewForm::AppLanguageChanged()
{
    TPasswordObjectViewBaseForm::AppLanguageChanged();
    FillAuthenticationTypeList();
}

void TEmailAccountViewForm::FillAuthenticationTypeList()
{
    if (TcxCustomGridTableItem *column =
            TInfoListColumns::Column(grdListMainBandedView, QStringLiteral("C_OutgoingAuthenticationType")))
        TInfoListColumns::ShowAuthenticationTypes(column);
}

void TEmailAccountViewForm::grdListMainBandedViewBandPosChanged(TcxGridBand *)
{
    auto *icon = qobject_cast<TcxGridBandedColumn *>(
        TInfoListColumns::Column(grdListMainBandedView, QStringLiteral("Icon")));
    // If a drag leaves the icon's band away from the front, it is moved back. Example: General
    // dragged to index 0 puts the lead band at 1, and MoveBand returns it to 0. A further
    // BandPosChanged then finds index 0 and does nothing.
    if (icon && icon->Band() && icon->Band()->Index() != 0)
        grdListMainBandedView->MoveBand(icon->Band(), 0);
}
