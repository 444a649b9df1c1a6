#pragma once

#include "editors/otherlists/PasswordObjectViewBaseForm.h"

class TcxGridBand;
class TcxGridBandedTableView;

// The record list of e-mail accounts in a banded table: a first band
// without caption (icon, attachment flag, priority) that always stays
// first, then "General", "Incoming Server" and "Outgoing Server". Both
// passwords are masked while passwords are hidden in lists; the
// authentication type shows by its name. Registered as the record type's
// list page.
class TEmailAccountViewForm : public TPasswordObjectViewBaseForm
{
    Q_OBJECT

public:
    explicit TEmailAccountViewForm(QWidget *AOwner = nullptr);
    void AfterConstruction() override;

    static void Register();

    const TInfoObjectClass *GetInfoClass() const override;
    // Inherited, then the names of the authentication types again.
    void AppLanguageChanged() override;

    TcxGridBandedTableView *grdListMainBandedView = nullptr;

    // A band moved: the band holding the icon column goes back to the front.
    void grdListMainBandedViewBandPosChanged(TcxGridBand *ABand);

protected:
    void CreateDesignedColumns() override;

private:
    void FillAuthenticationTypeList();
};
