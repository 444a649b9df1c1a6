#include "shell/InfoViewBaseForm.h"

#include "platform/core/NullValues.h"
#include "records/InfoObject.h"
#include "ui/KwDxPopupMenu.h"

TInfoViewBaseForm::TInfoViewBaseForm(QWidget *AOwner)
    : TWorkPageBaseForm(AOwner)
{
}

TInfoViewBaseForm::~TInfoViewBaseForm() = default;

bool TInfoViewBaseForm::IsInfoWorkPage(const TInfoObjectClass *AInfoClass) const
{
    return AInfoClass && AInfoClass == FInfoClass;
}

void TInfoViewBaseForm::SetInfoClass(const TInfoObjectClass *AInfoClass)
{
    FInfoClass = AInfoClass;
}

int TInfoViewBaseForm::GetInfoTypeID()
{
    return FInfoClass ? FInfoClass->InfoTypeID() : NullID;
}

bool TInfoViewBaseForm::CanGoToFirstRecord(int /*AKey*/)
{
    return false;
}

bool TInfoViewBaseForm::CanGoToPriorRecord(int /*AKey*/)
{
    return false;
}

bool TInfoViewBaseForm::CanGoToNextRecord(int /*AKey*/)
{
    return false;
}

bool TInfoViewBaseForm::CanGoToLastRecord(int /*AKey*/)
{
    return false;
}

int TInfoViewBaseForm::GoToFirstRecord()
{
    return NullID;
}

int TInfoViewBaseForm::GoToPriorRecord(int /*AKey*/)
{
    return NullID;
}

int TInfoViewBaseForm::GoToNextRecord(int /*AKey*/)
{
    return NullID;
}

int TInfoViewBaseForm::GoToLastRecord()
{
    return NullID;
}

void TInfoViewBaseForm::AddInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener)
{
    FOnChangedListeners.Add(AListener);
}

void TInfoViewBaseForm::RemoveInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener)
{
    FOnChangedListeners.Remove(AListener);
}

void TInfoViewBaseForm::DoInfoRecordChanged()
{
    FOnChangedListeners.CallAll<void(IInfoRecordNavigator *)>(static_cast<IInfoRecordNavigator *>(this));
}
