// Moving the record editor through the main window's current record list.
#include "editors/EditInfoBaseForm.h"

#include "editors/EditInfoFormRegistry.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/bars/BarAction.h"
#include "records/core/InfoObject.h"
#include "shell/infoview/InfoRecordNavigator.h"
#include "shell/workpage/WorkPageShower.h"

namespace {
// Shared by all editors: while Active is set, GetRecordNavigator returns Navigator, even a null
// one, instead of the work-page shower.
struct TRecordNavigatorOverride
{
    IInfoRecordNavigator *Navigator = nullptr;
    bool Active = false;
};

// A function-local static, created on first use.
TRecordNavigatorOverride &RecordNavigatorOverride()
{
    static TRecordNavigatorOverride value;
    return value;
}

} // namespace

// --- navigation -----------------------------------------------------------------

IInfoRecordNavigator *TEditInfoBaseForm::GetRecordNavigator()
{
    if (RecordNavigatorOverride().Active)
        return RecordNavigatorOverride().Navigator;
    return dynamic_cast<IInfoRecordNavigator *>(GetWorkPageShower());
}

void TEditInfoBaseForm::SetRecordNavigatorOverride(IInfoRecordNavigator *ANavigator, bool AActive)
{
    // Both fields are replaced together.
    RecordNavigatorOverride() = {ANavigator, AActive};
}

void TEditInfoBaseForm::InfoRecordChanged(IInfoRecordNavigator * /*ASender*/)
{
    RefreshNavigationActions();
}

void TEditInfoBaseForm::RefreshNavigationActions()
{
    const int key = InfoID();
    // Navigation applies only when the navigator lists records of this editor's type.
    const bool usable = FInfoObject && FNavigator && FNavigator->GetInfoTypeID() == GetInfoClass().InfoTypeID();
    // A new record is not in the list yet: it stands after its end, so
    // there is no next or last record to go on to.
    const bool stored = usable && !IsNewInfo();
    Act("actViewFirstRecord")->setEnabled(usable && FNavigator->CanGoToFirstRecord(key));
    Act("actViewPriorRecord")->setEnabled(usable && FNavigator->CanGoToPriorRecord(key));
    Act("actViewNextRecord")->setEnabled(stored && FNavigator->CanGoToNextRecord(key));
    Act("actViewLastRecord")->setEnabled(stored && FNavigator->CanGoToLastRecord(key));
}

void TEditInfoBaseForm::GoToFirstRecord()
{
    // Each move first settles unsaved changes; choosing Cancel leaves the editor where it is.
    if (FNavigator && CanLeaveInfo())
        NavigateTo(FNavigator->GoToFirstRecord());
}

void TEditInfoBaseForm::GoToPriorRecord()
{
    if (FNavigator && CanLeaveInfo())
        NavigateTo(FNavigator->GoToPriorRecord(InfoID()));
}

void TEditInfoBaseForm::GoToNextRecord()
{
    if (FNavigator && !IsNewInfo() && CanLeaveInfo())
        NavigateTo(FNavigator->GoToNextRecord(InfoID()));
}

void TEditInfoBaseForm::GoToLastRecord()
{
    if (FNavigator && !IsNewInfo() && CanLeaveInfo())
        NavigateTo(FNavigator->GoToLastRecord());
}

// A null key means there is no record to go to, so the editor closes without asking; changes were
// already settled by CanLeaveInfo. The same key does nothing. A record already open in another
// editor is shown there and this editor closes; any other record loads into this window.
void TEditInfoBaseForm::NavigateTo(int AKey)
{
    if (AKey == NullID) {
        FToBeClosed = true;
        close();
        return;
    }
    if (AKey == InfoID())
        return;
    if (TEditInfoBaseForm *other =
            TEditInfoFormRegistry::Sole()->FindEditingForm(GetInfoClass().InfoTypeID(), AKey, QVariant())) {
        TUIUtils::ShowForm(other);
        FToBeClosed = true;
        close();
        return;
    }
    EditInfo(AKey);
}
