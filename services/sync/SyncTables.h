#pragma once

#include "services/sync/SyncTypes.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TDomainClass;

// What an exchange knows of one synchronised table (steps Folder to
// FavoriteURL).
struct TSyncTableInfo
{
    TSyncStep Step;
    // The record class of the table.
    const TDomainClass *Class;
    // "T_Contact" ...: the message hint of its change sets.
    QString PhysicalTable;
    // The deletion-log type of a table without record type (Folder -1,
    // EventItem -2, Reminder -3); 0 for record types, whose type is their
    // record type ID in the file.
    int FixedRecordTypeID;
    // Descends from the record base: has folders, creator and modifier.
    bool IsInfoObject;
    // Never copied from the other side.
    QStringList ExcludedColumns;
    // The columns kept enciphered with the file's password (empty when none).
    QStringList PasswordColumns;

    bool HasParent() const { return Step == TSyncStep::Folder || Step == TSyncStep::Task; }
    // The plural name of the record type, for the status texts.
    QString PluralName() const;
    // The record type GUID ("{...}") of a record type; empty otherwise.
    QString InfoTypeGUID() const;
};

class TSyncTables
{
public:
    TSyncTables() = delete;

    // The fourteen tables in step order.
    static const QList<TSyncTableInfo> &All();
    // The table of a step from Folder to FavoriteURL; nullptr for the others.
    static const TSyncTableInfo *OfStep(TSyncStep AStep);
    // The table whose physical name is AHint exactly; nullptr when none.
    static const TSyncTableInfo *OfHint(const QString &AHint);
};
