#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

class TkwConnectionBase;
class TVxDBFileBase;
struct TSyncTableInfo;

// The open data file as an exchange sees it: its connection and identity.
// Every look-up runs on this connection, so that two files can take part
// in one process (the tests), whatever file is the program's sole one.
class TSyncLocalFile
{
public:
    TSyncLocalFile() = default;
    TSyncLocalFile(TkwConnectionBase *AConn, const QString &AGUID, const QString &APassword, int AUserID,
                   const QString &AFileName, int ATimezone);
    // The open file of a data-file object (its connection stays its own).
    static TSyncLocalFile Of(TVxDBFileBase &AFile);

    TkwConnectionBase *Conn() const { return FConn; }
    // Braced GUID of the file.
    const QString &GUID() const { return FGUID; }
    const QString &Password() const { return FPassword; }
    // The logged-in user.
    int UserID() const { return FUserID; }
    // The file's name without its folder.
    const QString &FileName() const { return FFileName; }
    int Timezone() const { return FTimezone; }

    // The record type ID of a table in this file (its deletion-log type);
    // the fixed type for the tables without a record type. The null ID when
    // the file lacks the type.
    int RecordTypeID(const TSyncTableInfo &ATable) const;
    // The file's default folder of a record type; the null ID when none.
    int DefaultFolderID(int ARecordTypeID) const;
    // A new key of a table from its generator.
    int NextID(const QString &ATableName) const;

    // The first column of the first row of a query; a null Variant when none.
    Variant Scalar(const QString &ASQL, const QList<Variant> &AParams = {}) const;

private:
    void LoadTypes() const;

    TkwConnectionBase *FConn = nullptr;
    QString FGUID;
    QString FPassword;
    int FUserID = 1;
    QString FFileName;
    int FTimezone = 0;
    // Upper-case record type GUID -> ID, and ID -> default folder, read once.
    mutable bool FTypesLoaded = false;
    mutable QHash<QString, int> FTypeIDs;
    mutable QHash<int, int> FDefaultFolders;
};
