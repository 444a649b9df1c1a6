/*
 * Shared fixtures for the data-set tests. MakePeople builds a nine-column table whose field
 * definitions are added before Open. AddPerson appends and posts one row, and Ids and CurrentId
 * read rows back and read the cursor's ID. TEventLog binds a data set's before/after notify
 * events, and TObserverLog implements the observer interface a data source calls. Both push event
 * names onto a public Entries list, and Take joins that list with spaces and empties it, so each
 * expectation sees only what happened since the previous Take.
 */
#pragma once

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSetObserver.h"
#include "platform/dataset/Field.h"

#include <QtCore/QStringList>

#include <memory>

// A small table of people: ID, NAME, CITY, BORN (date), SCORE (float),
// ACTIVE (Boolean), BIG (largeint), NOTES (memo), PHOTO (blob).
inline std::unique_ptr<TDataSet> MakePeople(bool AOpen = true)
{
    auto ds = std::make_unique<TDataSet>();
    TFieldDefs &defs = ds->FieldDefs();
    // Only ID passes the fourth argument, and FieldTest expects ID to report Required(). Types
    // with no length pass 0 or leave the size out.
    defs.Add(QStringLiteral("ID"), TFieldType::ftInteger, 0, true);
    defs.Add(QStringLiteral("NAME"), TFieldType::ftString, 40);
    defs.Add(QStringLiteral("CITY"), TFieldType::ftString, 40);
    defs.Add(QStringLiteral("BORN"), TFieldType::ftDate);
    defs.Add(QStringLiteral("SCORE"), TFieldType::ftFloat);
    defs.Add(QStringLiteral("ACTIVE"), TFieldType::ftBoolean);
    defs.Add(QStringLiteral("BIG"), TFieldType::ftLargeint);
    defs.Add(QStringLiteral("NOTES"), TFieldType::ftMemo);
    defs.Add(QStringLiteral("PHOTO"), TFieldType::ftBlob);
    // Passing false leaves the set closed, so a caller can still change the definitions before
    // opening.
    if (AOpen)
        ds->Open();
    return ds;
}

// Appends a row through the ordinary editing path.
inline void AddPerson(TDataSet &ADataSet, int AId, const QString &AName, const QString &ACity = QString())
{
    // Append puts the set in insert mode and Post stores the row, so this raises the same data-set
    // events and observer notices as any user edit.
    ADataSet.Append();
    ADataSet.FieldByName(u"ID")->SetAsInteger(AId);
    ADataSet.FieldByName(u"NAME")->SetAsString(AName);
    // CITY is written even when ACity is empty, and FieldTest shows that an empty text is stored
    // as a value, not NULL.
    ADataSet.FieldByName(u"CITY")->SetAsString(ACity);
    ADataSet.Post();
}

// The IDs of the visible rows, in order, without moving the cursor.
inline QList<int> Ids(const TDataSet &ADataSet)
{
    QList<int> ids;
    // RowValue reads row i, column 0 (ID, the first definition in MakePeople) without moving the
    // cursor, so no scroll events fire. An empty set gives an empty list.
    for (int i = 0; i < ADataSet.RecordCount(); ++i)
        ids.append(ADataSet.RowValue(i, 0).toInt());
    return ids;
}

// Reads ID from the record under the cursor. On an appended row with ID still unset, this gives 0,
// as FieldTest expects of a NULL integer.
inline int CurrentId(const TDataSet &ADataSet)
{
    return ADataSet.FieldByName(u"ID")->AsInteger();
}

// Records the events of a data set by name.
class TEventLog
{
public:
    // Event names in the order they fired; tests read this directly or through Take.
    QStringList Entries;

    // Binds this log as the data set's seventeen notify handlers. The log has to stay alive for as
    // long as the data set can raise those events.
    void Attach(TDataSet &ADataSet)
    {
        ADataSet.SetBeforeOpen(TDataSetNotifyEvent(this, &TEventLog::BeforeOpen));
        ADataSet.SetAfterOpen(TDataSetNotifyEvent(this, &TEventLog::AfterOpen));
        ADataSet.SetBeforeClose(TDataSetNotifyEvent(this, &TEventLog::BeforeClose));
        ADataSet.SetAfterClose(TDataSetNotifyEvent(this, &TEventLog::AfterClose));
        ADataSet.SetBeforeInsert(TDataSetNotifyEvent(this, &TEventLog::BeforeInsert));
        ADataSet.SetAfterInsert(TDataSetNotifyEvent(this, &TEventLog::AfterInsert));
        ADataSet.SetOnNewRecord(TDataSetNotifyEvent(this, &TEventLog::OnNewRecord));
        ADataSet.SetBeforeEdit(TDataSetNotifyEvent(this, &TEventLog::BeforeEdit));
        ADataSet.SetAfterEdit(TDataSetNotifyEvent(this, &TEventLog::AfterEdit));
        ADataSet.SetBeforePost(TDataSetNotifyEvent(this, &TEventLog::BeforePost));
        ADataSet.SetAfterPost(TDataSetNotifyEvent(this, &TEventLog::AfterPost));
        ADataSet.SetBeforeCancel(TDataSetNotifyEvent(this, &TEventLog::BeforeCancel));
        ADataSet.SetAfterCancel(TDataSetNotifyEvent(this, &TEventLog::AfterCancel));
        ADataSet.SetBeforeDelete(TDataSetNotifyEvent(this, &TEventLog::BeforeDelete));
        ADataSet.SetAfterDelete(TDataSetNotifyEvent(this, &TEventLog::AfterDelete));
        ADataSet.SetBeforeScroll(TDataSetNotifyEvent(this, &TEventLog::BeforeScroll));
        ADataSet.SetAfterScroll(TDataSetNotifyEvent(this, &TEventLog::AfterScroll));
    }
    QString Take()
    {
        // Joins with single spaces, so {"BeforeEdit","AfterEdit"} gives "BeforeEdit AfterEdit",
        // then clears the list. With nothing recorded, it returns an empty string.
        const QString text = Entries.join(QLatin1Char(' '));
        Entries.clear();
        return text;
    }

    void BeforeOpen(TDataSet *) { Entries << QStringLiteral("BeforeOpen"); }
    void AfterOpen(TDataSet *) { Entries << QStringLiteral("AfterOpen"); }
    void BeforeClose(TDataSet *) { Entries << QStringLiteral("BeforeClose"); }
    void AfterClose(TDataSet *) { Entries << QStringLiteral("AfterClose"); }
    void BeforeInsert(TDataSet *) { Entries << QStringLiteral("BeforeInsert"); }
    void AfterInsert(TDataSet *) { Entries << QStringLiteral("AfterInsert"); }
    void OnNewRecord(TDataSet *) { Entries << QStringLiteral("OnNewRecord"); }
    void BeforeEdit(TDataSet *) { Entries << QStringLiteral("BeforeEdit"); }
    void AfterEdit(TDataSet *) { Entries << QStringLiteral("AfterEdit"); }
    void BeforePost(TDataSet *) { Entries << QStringLiteral("BeforePost"); }
    void AfterPost(TDataSet *) { Entries << QStringLiteral("AfterPost"); }
    void BeforeCancel(TDataSet *) { Entries << QStringLiteral("BeforeCancel"); }
    void AfterCancel(TDataSet *) { Entries << QStringLiteral("AfterCancel"); }
    void BeforeDelete(TDataSet *) { Entries << QStringLiteral("BeforeDelete"); }
    void AfterDelete(TDataSet *) { Entries << QStringLiteral("AfterDelete"); }
    void BeforeScroll(TDataSet *) { Entries << QStringLiteral("BeforeScroll"); }
    void AfterScroll(TDataSet *) { Entries << QStringLiteral("AfterScroll"); }
};

// Records what a data source tells its observers.
class TObserverLog : public IDataSetObserver
{
public:
    QStringList Entries;

    void DataSetChanged(TDataSet *) override { Entries << QStringLiteral("DataSetChanged"); }
    void DataSetScrolled(TDataSet *) override { Entries << QStringLiteral("Scrolled"); }
    void RecordChanged(TDataSet *, TField *AField) override
    {
        // A null field is logged as a bare "RecordChanged:"; otherwise the name follows, as in
        // "RecordChanged:NAME".
        Entries << QStringLiteral("RecordChanged:") + (AField ? AField->FieldName() : QString());
    }
    void StateChanged(TDataSet *) override { Entries << QStringLiteral("StateChanged"); }
    void ActiveChanged(TDataSet *) override { Entries << QStringLiteral("ActiveChanged"); }
    // DataSourceTest expects this notice even when the source was disabled before it was
    // destroyed.
    void DataSourceDestroyed(TDataSource *) override { Entries << QStringLiteral("SourceDestroyed"); }
    QString Take()
    {
        const QString text = Entries.join(QLatin1Char(' '));
        Entries.clear();
        return text;
    }
};
