#pragma once

#include "datafile/dbfile/VxDBFileBase.h"

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtCore/QVariant>

// A data-file class of the tests: a Firebird file with the whole current
// schema, the common row and the users 1 "SYSDBA" (super), 2 "ALICE"
// (full name "Alice Archer") and 3 "BOB", all active, and record type 1.
class TTrackTestDataFile : public TVxDBFileBase
{
public:
    QString GetFileFlag() const override { return QStringLiteral("{TRACK-TEST-DATA-FILE}"); }
    int GetMajorVer() const override { return 4; }
    int GetMinorVer() const override { return 0; }
    int GetRevisionVer() const override { return 0; }
    bool HasCloseOKFlag() const override { return false; }
    QString GetPasswordPrefix() const override { return QString(); }
    int GetMaxRealPasswordLen() const override { return 32; }
    QString GetDefaultFileExt() const override { return QStringLiteral(".vktw"); }
    QString GetRealPassword(const QString &APassword) const override { return APassword; }
    int GetEncryptionSeed() const override { return 1; }
    std::unique_ptr<TkwConnectionBase> NewConnection() override;

protected:
    // A copy of the test template made from the current schema script.
    void CreateDatabaseFile(const QString &ADataSource, const QString &APassword) override;
    // The template holds the schema already.
    void CreateSchema(TkwConnectionBase *AConn) override { (void)AConn; }
    void WriteNewFileRows(TkwConnectionBase *AConn, const QString &APassword) override;
};

// A new test data file, open as the sole file (the current connection), with
// the data-file layer registered.
class TrackTestDataFileFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TVxDBFileBase *File() const { return TVxDBFileBase::Sole(false); }
    // Adds a user row in a transaction of its own.
    void AddUser(int AID, const QString &AName, const QString &AFullName, bool AActive, bool ASuper = false);
    // The first column of the first row; invalid when there is none.
    QVariant Scalar(const QString &ASQL);

    QString FFileName;
};
