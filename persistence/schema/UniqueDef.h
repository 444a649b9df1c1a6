#pragma once

#include "foundation/collections/KwObjectList.h"
#include "persistence/schema/KwFieldDef.h"

#include <QtCore/QString>

class IRecordFindable;
class IRecordGettable;

// Field definitions whose values together must be unique in the table. The
// list does not own the field definitions (the table's field list does).
class TkwUniqueDef : public TkwObjectList
{
public:
    explicit TkwUniqueDef(const QString &AFocusedFieldName = QString(), const QString &AErrMsg = QString());

    using TkwObjectList::Add;
    int Add(TkwFieldDef *AFieldDef) { return TkwObjectList::Add(AFieldDef); }
    TkwFieldDef *Items(int AIndex) const { return TkwObjectList::Items<TkwFieldDef>(AIndex); }
    TkwFieldDef *operator[](int AIndex) const { return Items(AIndex); }

    // The field names joined by ";".
    QString FieldNames() const;
    // The display names joined by "+".
    QString FieldDisplayNames() const;
    // The name of the last field; empty when there is none.
    QString LastFieldName() const;
    // The stored focused field, or LastFieldName when none is stored.
    QString FocusedFieldName() const;
    const QString &ErrMsg() const { return FErrMsg; }

    // The record's values of the fields: one Variant for one field, a
    // QVariantList (from 0) in definition order for several.
    Variant FieldValues(IRecordGettable *ARecord) const;
    // Asks ARecords whether another row holds the record's values; raises
    // EkwDupFieldValueException naming ATableName when one does. A definition
    // without fields passes.
    void Check(const QString &ATableName, IRecordGettable *ARecord, IRecordFindable *ARecords) const;

private:
    QString FFocusedFieldName;
    QString FErrMsg;
};

// The unique definitions of a table (owning), in the order added.
class TkwUniqueDefs : public TkwObjectList
{
public:
    TkwUniqueDefs() : TkwObjectList(true) {}

    using TkwObjectList::Add;
    int Add(TkwUniqueDef *AUniqueDef) { return TkwObjectList::Add(AUniqueDef); }
    TkwUniqueDef *Items(int AIndex) const { return TkwObjectList::Items<TkwUniqueDef>(AIndex); }
    TkwUniqueDef *operator[](int AIndex) const { return Items(AIndex); }
};
