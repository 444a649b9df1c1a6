#pragma once

#include "persistence/schema/RecordFindable.h"

#include <QtCore/QString>

class TkwConnectionBase;

// Answers uniqueness checks against one table of a connection: does another
// row hold these values? The connection is not owned.
class TRecordFinder : public IRecordFindable
{
public:
    TRecordFinder(TkwConnectionBase *AConn, const QString &ATableName, const QString &AKeyFieldName);

    bool RecordExists(const QString &AFieldNames, const Variant &AFieldValues, TObject *AObject, int AKey) override;

    // The WHERE condition RecordExists asks with.
    QString ExistsCondition(const QString &AFieldNames, const Variant &AFieldValues, TObject *AObject,
                            int AKey) const;

    TkwConnectionBase *Conn() const { return FConn; }
    const QString &TableName() const { return FTableName; }
    const QString &KeyFieldName() const { return FKeyFieldName; }

private:
    TkwConnectionBase *FConn;
    QString FTableName;
    QString FKeyFieldName;
};
