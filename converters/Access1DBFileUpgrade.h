#pragma once

#include "datafile/dbfile/VxDBFileBase.h"

#include <QtCore/QString>

#include <functional>

class TDataSet;
class TkwConnectionBase;

// Turns a data file of the first Access format into the shape of the second
// one, at once and without progress: the original's working copy is saved
// as the target file, then reshaped there by statements (the version-2
// columns, the four side tables folded into columns, event labels renumbered
// to the version-2 label types, record secrets moved into the password sets)
// and stamped as version 2.0.8. The target is this program's saved working
// copy, which the second format's class opens like a file; the original is
// only read.
class TAccess1DBFileUpgrade
{
public:
    // Converts; nullptr (no converter: the driver goes on with the next
    // step). A silent abort when the original does not open; any other
    // failure passes on (the driver deletes the target).
    static IDBFileUpgraderPtr Run(const TCreateVxDBFileProc &AOriginalDBFile, const QString &AOriginalFile,
                                  const QString &ATargetFile);

private:
    TAccess1DBFileUpgrade(TkwConnectionBase *AConn, QString ATargetFile, QString APassword, int AEncryptionSeed);

    void Convert();
    void AddVersion2Columns();
    void StampVersion();
    void FoldPhotos();
    void FoldDeletedEventItems();
    void FoldAttachments(const QString &ASideTable, const QString &AOwnerColumn, const QString &AOwnerTable);
    void RenumberEventLabels();
    void RecolourTaskLabels();
    void FillBriefs(const QString &ATableName);
    // Walks the rows of ASQL grouped by AOwnerColumn (rows of one owner in a
    // row, as the statement returns them) and hands each group over with
    // the values of AColumns of each row.
    void ForEachGroup(const QString &ASQL, const QString &AOwnerColumn, const QStringList &AColumns,
                      const std::function<void(int AOwner, const QList<QVariantList> &ARows)> &AGroup);
    // Sets the values in the row of ATable with that key.
    void UpdateRow(const QString &ATable, int AKey, const QList<QPair<QString, QVariant>> &AValues);
    // The target's attachment folder, made on first use.
    QString AttachFolder();

    TkwConnectionBase *FConn;
    QString FTargetFile;
    QString FPassword;
    int FEncryptionSeed;
    QString FAttachFolder;
};
