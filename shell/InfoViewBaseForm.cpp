/*
 * Answers the record-class, sorting, quick-search and navigator questions for a record-list page
 * that has no rows of its own. The class given through SetInfoClass supplies the type ID, the
 * insert caption and the default view setting. While no class is set, each of these falls back to
 * an empty or null value. Record-changed listeners are kept in a method list, and
 * DoInfoRecordChanged calls each of them with this page as its navigator.
 */
#include "shell/InfoViewBaseForm.h"

#include "foundation/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"

#include <algorithm>
#include "records/InfoObject.h"
#include "ui/KwDxPopupMenu.h"

TInfoViewBaseForm::TInfoViewBaseForm(QWidget *AOwner)
    : TWorkPageBaseForm(AOwner)
{
}

TInfoViewBaseForm::~TInfoViewBaseForm() = default;

bool TInfoViewBaseForm::IsInfoWorkPage(const TInfoObjectClass *AInfoClass) const
{
    // A null class never matches, even while the page has no class either.
    return AInfoClass && AInfoClass == FInfoClass;
}

void TInfoViewBaseForm::SetInfoClass(const TInfoObjectClass *AInfoClass)
{
    FInfoClass = AInfoClass;
}

QString TInfoViewBaseForm::GetInsertInfoCaption()
{
    // Without a record class the name is empty, so the format is filled with an empty argument.
    const QString name = FInfoClass ? FInfoClass->InfoTypeName() : QString();
    return Format(TVxRSStore::Sole()->InsertInfoCaptionFmt(), {name});
}

bool TInfoViewBaseForm::IsSorted()
{
    // The base page lists no columns, so it counts as sorted only when a page class reports a
    // column whose Sorted flag is set.
    const QList<TInfoListColumn> columns = GetInfoListColumns();
    return std::any_of(columns.cbegin(), columns.cend(), [](const TInfoListColumn &AColumn) { return AColumn.Sorted; });
}

TGeneralViewSettingRec TInfoViewBaseForm::GetGeneralViewSetting() const
{
    // The record class's default supplies every field except the quick-search mode, which comes
    // from GetLocateOrFilterType.
    TGeneralViewSettingRec setting = FInfoClass ? FInfoClass->DefaultGeneralViewSetting() : TGeneralViewSettingRec();
    setting.LocateOrFilterType = GetLocateOrFilterType();
    return setting;
}

void TInfoViewBaseForm::LocateOrFilter(TLocateOrFilterType AType, const QString & /*AText*/)
{
    // Only the mode is kept here; the text is ignored.
    FLocateOrFilterType = AType;
}

int TInfoViewBaseForm::GetInfoTypeID()
{
    // Answers NullID while no record class is set.
    return FInfoClass ? FInfoClass->InfoTypeID() : NullID;
}

bool TInfoViewBaseForm::CanGoToFirstRecord(int /*AKey*/)
{
    // With no rows to move through, every navigation query answers false and every move answers
    // NullID.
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
    // Each listener receives the page cast to its IInfoRecordNavigator base, the pointer type the
    // listener signature expects.
    FOnChangedListeners.CallAll<void(IInfoRecordNavigator *)>(static_cast<IInfoRecordNavigator *>(this));
}
