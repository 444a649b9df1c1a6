/*
 * Builds and maintains the "All Items" list. LoadSimpleList reads the contact's link rows ordered
 * by type and groups consecutive keys of one type. AddItemsOfKeys loads each group's undeleted
 * records in key batches, and the contact's anniversary events are added after that. Each row
 * keeps the record key in column 0's user role and the type ID in a hidden column, and FindItem
 * matches on both to avoid duplicates. The notification handlers act only once FSimpleListLoaded
 * is set; after a change they re-sort and call UpdateActions.
 */
#include "calendarui/activities/ContactActionsFrame.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventGateway.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/gateway/KeyBatches.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/Format.h"
#include "platform/core/TextCollation.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/contacts/Contact.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectLists.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "platform/graphics/ImageList.h"
#include "platform/core/Exception.h"
#include "ui/theme/ImagesForm.h"

#include <QtCore/QCollator>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

// The simple list of every linked record ("All Items"): read once from the
// link rows, then kept current by the notifications.

namespace {

// The hidden column with the record type's ID.
constexpr int TypeIDColumn = 2;

// Reads back the key that AddItem stored in column 0's user role.
int ItemKey(const QTreeWidgetItem *AItem)
{
    return AItem->data(0, Qt::UserRole).toInt();
}

int ItemTypeID(const QTreeWidgetItem *AItem)
{
    return AItem->text(TypeIDColumn).toInt();
}

const TInfoObjectClass *RecordClassOf(const TDomainClass &ADomainClass)
{
    return dynamic_cast<const TInfoObjectClass *>(&ADomainClass);
}

} // namespace

void TContactActionsFrame::LoadSimpleList()
{
    lvList->clear();
    FInfoContactDataSet.reset();
    // The list and dataset are already cleared, so with no contact or no connection the list stays
    // empty.
    if (FContactID == NullID || !GetCurrConnection())
        return;
    // The view hides the links of other users' private records.
    FInfoContactDataSet = TVxDataGateway::FindByWhere(
        QStringLiteral("V_InfoContact"), Format(QStringLiteral("C_ContactID = %d"), {FContactID}), dstOffline,
        QStringLiteral("*"), QStringLiteral("C_InfoTypeID"));
    // May be null; flush then adds nothing and only clears the run.
    TInfoTypeMgr *types = TInfoTypeMgr::Sole(false);
    lvList->setUpdatesEnabled(false);
    // Re-enables painting on every exit, including an exception thrown while loading records.
    const auto done = qScopeGuard([this] { lvList->setUpdatesEnabled(true); });
    const IDataSetSourcePtr &links = FInfoContactDataSet;
    int runTypeID = NullID;
    QList<int> runKeys;
    // Because the rows are ordered by C_InfoTypeID, each type's keys arrive together. Types 3,3,5
    // give two runs, 3:[a,b] and 5:[c], and so two AddItemsOfKeys calls. A type ID with no class
    // is dropped.
    const auto flush = [&] {
        if (!runKeys.isEmpty() && types)
            if (const TInfoObjectClass *infoClass = types->GetInfoClass(runTypeID))
                AddItemsOfKeys(*infoClass, runKeys);
        runKeys.clear();
    };
    for (links->First(); !links->Eof(); links->Next()) {
        const int typeID = links->FieldByName(QStringLiteral("C_InfoTypeID"))->AsInteger();
        if (typeID != runTypeID) {
            flush();
            runTypeID = typeID;
        }
        runKeys.append(links->FieldByName(QStringLiteral("C_InfoID"))->AsInteger());
    }
    // The last run has no type change after it, so it is flushed here.
    flush();
    // The contact's own birthday and anniversary events count as its events.
    AddItemsOfKeys(*InfoClassOf<TEvent>(), AnniversaryEventKeys());
    SortSimpleList();
}

QList<int> TContactActionsFrame::AnniversaryEventKeys() const
{
    QList<int> keys;
    if (FContactID == NullID || !GetCurrConnection())
        return keys;
    const IDataSetSourcePtr rows =
        TVxDataGateway::FindByWhere(QStringLiteral("V_ContactEvent"),
                                    Format(QStringLiteral("C_ContactID = %d"), {FContactID}), dstReader,
                                    QStringLiteral("C_EventID"));
    for (; !rows->Eof(); rows->Next())
        keys.append(rows->FieldByName(QStringLiteral("C_EventID"))->AsInteger());
    return keys;
}

// Adds only the anniversary events not yet listed, and sorts only when at least one was added.
void TContactActionsFrame::SyncAnniversaryEvents()
{
    const TInfoObjectClass &events = *InfoClassOf<TEvent>();
    const QList<int> keys = AnniversaryEventKeys();
    QList<int> missing;
    for (int key : keys)
        if (!FindItem(events.InfoTypeID(), key))
            missing.append(key);
    if (missing.isEmpty())
        return;
    AddItemsOfKeys(events, missing);
    SortSimpleList();
}

// Splits the keys with TKeyBatches so each query's IN list stays bounded. Each batch is queried
// for records not in the recycle bin. FindItem skips keys already listed, so repeating a call adds
// nothing.
void TContactActionsFrame::AddItemsOfKeys(const TInfoObjectClass &AInfoClass, const QList<int> &AKeys)
{
    TkwConnectionBase *conn = GetCurrConnection();
    if (!conn)
        return;
    for (const QList<int> &piece : TKeyBatches::Split(AKeys)) {
        const QString where = Format(QStringLiteral("(C_DeletedFlag = %s) AND (%s IN (%s))"),
                                     {conn->BoolToSQL(false), AInfoClass.GetKeyFieldName(), TKeyBatches::Join(piece)});
        const IDataSetSourcePtr rows = TVxDataGateway::FindByWhere(AInfoClass.GetTableName(), where, dstOffline);
        // An empty batch result creates no record object.
        if (rows->Eof())
            continue;
        // One record object walks the rows: its name is the record's own.
        const std::unique_ptr<TDomainObject> record = AInfoClass.Create(rows, false, false, true, true);
        for (rows->First(); !rows->Eof(); rows->Next())
            if (!FindItem(AInfoClass.InfoTypeID(), record->GetKey()))
                AddItem(AInfoClass, record->GetKey(), record->GetDisplayName());
    }
}

QTreeWidgetItem *TContactActionsFrame::AddItem(const TInfoObjectClass &AInfoClass, int AKey,
                                               const QString &ADisplayName)
{
    auto *item = new QTreeWidgetItem(lvList);
    item->setText(sciTitle, ADisplayName);
    item->setText(sciInfoType, AInfoClass.InfoTypeName());
    // Two records of different types can share a key, so the type ID is kept beside it for
    // FindItem.
    item->setText(TypeIDColumn, QString::number(AInfoClass.InfoTypeID()));
    item->setData(0, Qt::UserRole, AKey);
    // The icon is set only when an images form is current.
    if (const TImagesForm *images = TImagesForm::Current())
        item->setIcon(0, images->ilSmallMain->Icon(AInfoClass.ImageIndex()));
    return item;
}

// A linear scan of the top-level rows; each lookup costs one pass over the list.
QTreeWidgetItem *TContactActionsFrame::FindItem(int AInfoTypeID, int AKey) const
{
    for (int i = 0; i < lvList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvList->topLevelItem(i);
        if (ItemKey(item) == AKey && ItemTypeID(item) == AInfoTypeID)
            return item;
    }
    return nullptr;
}

void TContactActionsFrame::RemoveItem(int AInfoTypeID, int AKey)
{
    // Deleting a null pointer does nothing, so removing an unlisted record has no effect.
    delete FindItem(AInfoTypeID, AKey);
}

// Only the title and type columns sort. Clicking the sorted column flips the direction; clicking
// the other one sorts it ascending. Example: title ascending, click title gives title descending,
// then click type gives type ascending.
void TContactActionsFrame::ColumnClick(int AColumn)
{
    if (AColumn != sciTitle && AColumn != sciInfoType)
        return;
    if (AColumn == FSortColumnIndex) {
        FSortDirection = FSortDirection == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        FSortColumnIndex = AColumn;
        FSortDirection = Qt::AscendingOrder;
    }
    SortSimpleList();
}

// Takes every row out, sorts case-insensitively by the chosen column with the other column as
// tie-break, puts the rows back and restores the current row.
void TContactActionsFrame::SortSimpleList()
{
    const QCollator collator = TTextCollation::Collator(Qt::CaseInsensitive);
    const int first = FSortColumnIndex;
    const int second = first == sciTitle ? sciInfoType : sciTitle;
    const bool descending = FSortDirection == Qt::DescendingOrder;
    QTreeWidgetItem *current = lvList->currentItem();
    QList<QTreeWidgetItem *> items;
    while (lvList->topLevelItemCount() > 0)
        items.append(lvList->takeTopLevelItem(0));
    std::stable_sort(items.begin(), items.end(), [&](const QTreeWidgetItem *A, const QTreeWidgetItem *B) {
        int order = collator.compare(A->text(first), B->text(first));
        if (order == 0)
            order = collator.compare(A->text(second), B->text(second));
        // Fully equal rows keep their previous relative order, because the sort is stable.
        return descending ? order > 0 : order < 0;
    });
    lvList->addTopLevelItems(items);
    if (current)
        lvList->setCurrentItem(current);
}

// One "Title|Type" string per row, in displayed order.
QStringList TContactActionsFrame::SimpleListTexts() const
{
    QStringList texts;
    for (int i = 0; i < lvList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvList->topLevelItem(i);
        texts.append(item->text(sciTitle) + QLatin1Char('|') + item->text(sciInfoType));
    }
    return texts;
}

// A record links the contact when its contact list has the ID. A saved event also links it when
// the gateway reports the event as this contact's anniversary event; new events are not looked up.
bool TContactActionsFrame::LinksThisContact(TInfoObject *AInfo) const
{
    if (FContactID == NullID)
        return false;
    if (AInfo->Contacts().ContainsID(FContactID))
        return true;
    return dynamic_cast<TEvent *>(AInfo) && !AInfo->IsNew()
           && TEventGateway::GetContactIDOfAnniversaryEvent(AInfo->GetKey()) == FContactID;
}

// Returns which of AKeys the link view ties to this contact and type, queried in batches. For
// events, the contact's anniversary keys among AKeys are added without duplicates.
QList<int> TContactActionsFrame::LinkedKeys(const TInfoObjectClass &AInfoClass, const QList<int> &AKeys) const
{
    QList<int> linked;
    if (FContactID == NullID || !GetCurrConnection())
        return linked;
    for (const QList<int> &piece : TKeyBatches::Split(AKeys)) {
        const IDataSetSourcePtr rows = TVxDataGateway::FindByWhere(
            QStringLiteral("V_InfoContact"),
            Format(QStringLiteral("C_ContactID = %d AND C_InfoTypeID = %d AND C_InfoID IN (%s)"),
                   {FContactID, AInfoClass.InfoTypeID(), TKeyBatches::Join(piece)}),
            dstReader, QStringLiteral("C_InfoID"));
        for (; !rows->Eof(); rows->Next())
            linked.append(rows->FieldByName(QStringLiteral("C_InfoID"))->AsInteger());
    }
    if (AInfoClass.ClassName() == TEvent::ClassType().ClassName())
        for (int key : AnniversaryEventKeys())
            if (AKeys.contains(key) && !linked.contains(key))
                linked.append(key);
    return linked;
}

// --- notifications -----------------------------------------------------------------

void TContactActionsFrame::DomainInserted(TDomainObject *AObject)
{
    auto *info = dynamic_cast<TInfoObject *>(AObject);
    // Ignores deleted records, records that do not link this contact, and anything arriving before
    // the list is loaded.
    if (!info || !FSimpleListLoaded || info->DeletedFlag() || !LinksThisContact(info))
        return;
    if (!FindItem(info->InfoTypeID(), info->GetKey()))
        AddItem(info->InfoClassType(), info->GetKey(), info->GetDisplayName());
    SortSimpleList();
    UpdateActions();
}

void TContactActionsFrame::DomainUpdated(TDomainObject *AObject)
{
    auto *info = dynamic_cast<TInfoObject *>(AObject);
    if (!info || !FSimpleListLoaded)
        return;
    // The contact's own save may have made its birthday or anniversary
    // event: the link row comes after the event's notice.
    if (info->GetKey() == FContactID && dynamic_cast<TContact *>(info))
        SyncAnniversaryEvents();
    // May be null when the record was not listed before.
    QTreeWidgetItem *item = FindItem(info->InfoTypeID(), info->GetKey());
    // A record in the recycle bin is never listed.
    if (info->DeletedFlag() || !LinksThisContact(info)) {
        delete item;
        UpdateActions();
        return;
    }
    // An existing row only gets its new title; its type text stays.
    if (item)
        item->setText(sciTitle, info->GetDisplayName());
    else
        AddItem(info->InfoClassType(), info->GetKey(), info->GetDisplayName());
    SortSimpleList();
    UpdateActions();
}

void TContactActionsFrame::DomainDeleted(TDomainObject *AObject)
{
    auto *info = dynamic_cast<TInfoObject *>(AObject);
    if (!info || !FSimpleListLoaded)
        return;
    RemoveItem(info->InfoTypeID(), info->GetKey());
    UpdateActions();
}

void TContactActionsFrame::DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys,
                                              bool ANewDeletedFlag)
{
    const TInfoObjectClass *infoClass = RecordClassOf(ADomainClass);
    // A domain class that is not a record class, or an empty key list, is ignored.
    if (!infoClass || AKeys.isEmpty())
        return;
    try {
        if (ANewDeletedFlag) {
            // The records that went to the recycle bin with another one.
            if (FSimpleListLoaded)
                for (int key : AKeys)
                    RemoveItem(infoClass->InfoTypeID(), key);
        } else {
            // The records restored with another one come back when linked.
            const QList<int> linked = LinkedKeys(*infoClass, AKeys);
            // When no restored key is linked, this returns before UpdateActions; the catch below
            // logs failures, and UpdateActions still runs afterwards.
            if (linked.isEmpty())
                return;
            if (FSimpleListLoaded) {
                AddItemsOfKeys(*infoClass, linked);
                SortSimpleList();
            }
            // The type's list reads them again.
            for (int value = itvEvent; value <= itvContact; ++value)
                if (InfoClassOfValue(value)->ClassName() == infoClass->ClassName()
                    && FTypeLists[value].InfoViewDataSet)
                    DropTypeList(value);
        }
    } catch (const Exception &AError) {
        qCWarning(lcContactActions) << "The contact's activities did not follow a recycle-bin move:"
                                    << AError.Message();
    }
    UpdateActions();
}

void TContactActionsFrame::RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys)
{
    const TInfoObjectClass *infoClass = RecordClassOf(ADomainClass);
    // Removes the deleted keys of that class from the loaded list only.
    if (!infoClass || !FSimpleListLoaded)
        return;
    for (int key : AKeys)
        RemoveItem(infoClass->InfoTypeID(), key);
    UpdateActions();
}
