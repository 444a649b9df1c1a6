#pragma once

#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBTransaction.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <memory>

// Database files for the tests, through the embedded engine (no server). The
// engine's lock and temporary files go to the test program's temporary
// folder. One database is made from the schema below the first time it is
// asked for; each test gets a copy of that file.
//
// Schema: T_ITEM (C_ID INTEGER key, C_NAME VARCHAR(100), C_NOTE text blob,
// C_DATA binary blob, C_AMOUNT NUMERIC(15,2), C_PRICE DOUBLE PRECISION,
// C_SMALL SMALLINT, C_BIG BIGINT, C_FLAG BOOLEAN, C_DATE DATE, C_TIME TIME,
// C_STAMP TIMESTAMP, C_CODE CHAR(4), C_DEC DECIMAL(9,3)); T_UNIQ (C_ID key,
// C_CODE VARCHAR(10) NOT NULL UNIQUE); generator G_ITEM; procedure
// P_ADD(A, B) RETURNS (S).
class TFirebirdTestSupport
{
public:
    // Points the engine at the test folder; call before any database work.
    static void PrepareEngine();
    // A new file name in the test folder (no file made).
    static QString NewFileName(const QString &ABase);
    // A fresh copy of the prepared database.
    static QString CopyOfTemplate();
    // A database component on AFile, connected.
    static std::unique_ptr<TFIBDatabase> Connect(const QString &AFile);

private:
    static QString TemplateFile();
};

// A connected copy of the prepared database with a read-write transaction
// (FWrite, started) and a read-only read-committed one (FRead, not started).
class FirebirdTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement on FWrite.
    void Exec(const QString &ASQL);
    // The first column of the first row, on FWrite.
    QVariant Scalar(const QString &ASQL);

    QString FFile;
    std::unique_ptr<TFIBDatabase> FDatabase;
    std::unique_ptr<TFIBTransaction> FWrite;
    std::unique_ptr<TFIBTransaction> FRead;
};
