#include "tests/platform/fibplus/FirebirdTestSupport.h"

#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBScript.h"
#include "tests/support/TestEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <atomic>
#include <cstdlib>

namespace {

const char *const SchemaScript = R"SQL(
CREATE TABLE T_ITEM (
  C_ID INTEGER NOT NULL PRIMARY KEY,
  C_NAME VARCHAR(100),
  C_NOTE BLOB SUB_TYPE TEXT,
  C_DATA BLOB SUB_TYPE 0,
  C_AMOUNT NUMERIC(15,2),
  C_PRICE DOUBLE PRECISION,
  C_SMALL SMALLINT,
  C_BIG BIGINT,
  C_FLAG BOOLEAN,
  C_DATE DATE,
  C_TIME TIME,
  C_STAMP TIMESTAMP,
  C_CODE CHAR(4),
  C_DEC DECIMAL(9,3)
);
CREATE TABLE T_UNIQ (
  C_ID INTEGER NOT NULL PRIMARY KEY,
  C_CODE VARCHAR(10) NOT NULL UNIQUE
);
CREATE GENERATOR G_ITEM;
SET TERM ^ ;
CREATE PROCEDURE P_ADD (A INTEGER, B INTEGER) RETURNS (S INTEGER) AS
BEGIN
  S = A + B; /* one statement; */
END^
SET TERM ; ^
)SQL";

std::atomic<int> g_counter{0};

} // namespace

void TFirebirdTestSupport::PrepareEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString base = TTestEnvironment::HomeDir().isEmpty() ? QDir::tempPath() : TTestEnvironment::HomeDir();
    const QString lock = base + QStringLiteral("/firebird-lock");
    const QString tmp = base + QStringLiteral("/firebird-tmp");
    QDir().mkpath(lock);
    QDir().mkpath(tmp);
    setenv("FIREBIRD_LOCK", QFile::encodeName(lock).constData(), 1);
    setenv("FIREBIRD_TMP", QFile::encodeName(tmp).constData(), 1);
    unsetenv("ISC_USER");
    unsetenv("ISC_PASSWORD");
}

QString TFirebirdTestSupport::NewFileName(const QString &ABase)
{
    PrepareEngine();
    const QString base = TTestEnvironment::HomeDir().isEmpty() ? QDir::tempPath() : TTestEnvironment::HomeDir();
    QDir().mkpath(base + QStringLiteral("/databases"));
    return base + QStringLiteral("/databases/%1-%2.fdb").arg(ABase).arg(++g_counter);
}

QString TFirebirdTestSupport::TemplateFile()
{
    static QString file;
    if (!file.isEmpty())
        return file;
    const QString name = NewFileName(QStringLiteral("template"));
    TFIBDatabase database;
    database.SetDatabaseName(name);
    database.SetUserName(QStringLiteral("SYSDBA"));
    database.CreateDatabase();
    {
        TFIBTransaction transaction(&database);
        TFIBScript script(&database, &transaction);
        script.SetScript(QString::fromUtf8(SchemaScript));
        script.ExecuteScript();
    }
    database.Disconnect();
    file = name;
    return file;
}

QString TFirebirdTestSupport::CopyOfTemplate()
{
    const QString source = TemplateFile();
    const QString target = NewFileName(QStringLiteral("test"));
    if (!QFile::copy(source, target))
        throw Exception(QStringLiteral("Cannot copy the test database to %1").arg(target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

std::unique_ptr<TFIBDatabase> TFirebirdTestSupport::Connect(const QString &AFile)
{
    auto database = std::make_unique<TFIBDatabase>();
    database->SetDatabaseName(AFile);
    database->SetUserName(QStringLiteral("SYSDBA"));
    database->Connect();
    return database;
}

void FirebirdTest::SetUp()
{
    FFile = TFirebirdTestSupport::CopyOfTemplate();
    FDatabase = TFirebirdTestSupport::Connect(FFile);
    FWrite = std::make_unique<TFIBTransaction>(FDatabase.get());
    FWrite->SetMode(TFIBTransactionMode::tmReadWrite);
    FWrite->StartTransaction();
    FRead = std::make_unique<TFIBTransaction>(FDatabase.get());
    FRead->SetMode(TFIBTransactionMode::tmReadCommittedReadOnly);
}

void FirebirdTest::TearDown()
{
    FRead.reset();
    FWrite.reset();
    FDatabase.reset();
    QFile::remove(FFile);
}

void FirebirdTest::Exec(const QString &ASQL)
{
    TFIBQuery query(FDatabase.get(), FWrite.get());
    query.SetSQL(ASQL);
    query.ExecQuery();
}

QVariant FirebirdTest::Scalar(const QString &ASQL)
{
    TFIBQuery query(FDatabase.get(), FWrite.get());
    query.SetSQL(ASQL);
    query.ExecQuery();
    return query.Eof() ? QVariant() : query.FieldValue(0);
}
