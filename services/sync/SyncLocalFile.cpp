/*
 * Answers an exchange's look-ups against one data file through the connection it was given: record
 * type IDs by GUID, default folders by type, new keys and single values. Type IDs and default
 * folders are read together on the first call that needs either. They are then kept in mutable
 * caches, so later calls, const ones included, do not query again.
 */
#include "services/sync/SyncLocalFile.h"

#include "datafile/connection/FirebirdKeyGenerator.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/mapping/KeyGenerator.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "services/sync/SyncTables.h"

#include <QtCore/QFileInfo>

TSyncLocalFile::TSyncLocalFile(TkwConnectionBase *AConn, const QString &AGUID, const QString &APassword,
                               int AUserID, const QString &AFileName, int ATimezone)
    : FConn(AConn), FGUID(AGUID), FPassword(APassword), FUserID(AUserID), FFileName(AFileName),
      FTimezone(ATimezone)
{
}

TSyncLocalFile TSyncLocalFile::Of(TVxDBFileBase &AFile)
{
    return TSyncLocalFile(AFile.Conn(), AFile.GUID(), AFile.Password(), AFile.UserID(),
                          QFileInfo(AFile.FilePathName()).fileName(), AFile.Timezone());
}

void TSyncLocalFile::LoadTypes() const
{
    // The flag is set before the queries, so the two queries below run at most once for this
    // object.
    if (FTypesLoaded)
        return;
    FTypesLoaded = true;
    const IDataSetSourcePtr types =
        FConn->ExecuteQuery(QStringLiteral("SELECT C_ID, C_InfoTypeGUID FROM T_InfoType"), dstReader);
    for (; !types->Eof(); types->Next())
        FTypeIDs.insert(types->Fields().Field(1)->AsString().trimmed().toUpper(),
                        types->Fields().Field(0)->AsInteger());
    const IDataSetSourcePtr folders = FConn->ExecuteQuery(
        QStringLiteral("SELECT C_InfoTypeID, C_ID FROM T_Folder WHERE C_IsDefault = ?"), {Variant(1)}, dstReader);
    for (; !folders->Eof(); folders->Next()) {
        const int type = folders->Fields().Field(0)->AsInteger();
        // When a type has several default folders, the first row the query returns is kept.
        if (!FDefaultFolders.contains(type))
            FDefaultFolders.insert(type, folders->Fields().Field(1)->AsInteger());
    }
}

int TSyncLocalFile::RecordTypeID(const TSyncTableInfo &ATable) const
{
    // Folder (-1), EventItem (-2) and Reminder (-3) carry fixed types and need no look-up; only a
    // 0 here leads to the GUID search.
    if (ATable.FixedRecordTypeID != 0)
        return ATable.FixedRecordTypeID;
    LoadTypes();
    return FTypeIDs.value(ATable.InfoTypeGUID().toUpper(), NullID);
}

int TSyncLocalFile::DefaultFolderID(int ARecordTypeID) const
{
    LoadTypes();
    return FDefaultFolders.value(ARecordTypeID, NullID);
}

int TSyncLocalFile::NextID(const QString &ATableName) const
{
    // On a Firebird connection the key comes from the generator named after this table and C_ID,
    // read on this very connection. Any other connection falls back to the shared key generator.
    if (auto *fib = dynamic_cast<TkwFIBConnection *>(FConn)) {
        const QString generator = TFirebirdKeyGenerator::GeneratorName(ATableName, QStringLiteral("C_ID"));
        return TFirebirdKeyGenerator::KeyOfGeneratorValue(generator, fib->Gen_ID(generator));
    }
    return TKeyGeneratorBase::Sole()->NextID(ATableName, QStringLiteral("C_ID"));
}

Variant TSyncLocalFile::Scalar(const QString &ASQL, const QList<Variant> &AParams) const
{
    const IDataSetSourcePtr rows = FConn->ExecuteQuery(ASQL, AParams, dstReader);
    // With no row the result is a null Variant, the same as a NULL first column.
    return rows->Eof() ? Variant() : rows->Fields().Field(0)->Value();
}
