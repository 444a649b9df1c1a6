#pragma once

#include "datafile/connection/KwFIBConnection.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

#include <memory>

// The connection tests' database (UTF8): T_X (C_ID key, C_NAME VARCHAR(40),
// C_TEXT VARCHAR(100), C_STAMP TIMESTAMP) with rows 1 "Ann", 2 "Bob",
// 3 "Cid"; the view V_X over it; the selectable procedure P_X (C_ID, C_NAME
// of every row); P_ADDX(AID, ANAME) inserts a row; generator G_X.
extern const char *const ConnectionTestSchema;

// A connection (FConn) open as SYSDBA on a fresh copy of the test database.
class KwFIBConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The first column of the first row of a reader; null when no row.
    QVariant Scalar(const QString &ASQL);
    // The names of T_X ordered by C_ID, joined by ",".
    QString Names();

    QString FFile;
    std::unique_ptr<TkwFIBConnection> FConn;
};
