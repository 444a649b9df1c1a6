/*
 * Manages engine users through SQL: CREATE, ALTER and DROP USER statements built as literal text,
 * and SELECTs on SEC$USERS and MON$ATTACHMENTS for reading. Each change goes through Run in its
 * own short transaction, which commits on success and rolls back on any exception. Reads go
 * through Select, which opens a read-only read-committed transaction and maps rows into
 * TFIBUserInfo; GetUser, GetUsers and UserExists are thin forms of it. User names are upper-cased
 * and quoted as identifiers, and other texts are quoted as string literals.
 */
#include "platform/fibplus/FIBUserManager.h"

#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"

namespace {

QString QuotedName(const QString &AName)
{
    // The name is trimmed and upper-cased before quoting, so " user1 " becomes "USER1" in double
    // quotes; an embedded double quote is doubled, so a"b gives "A""B".
    QString name = AName.trimmed().toUpper();
    if (name.isEmpty())
        throw EFIBComponentError(QStringLiteral("User name missing"));
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The user statements take no parameters: texts go as literals.
QString Literal(const QString &AText)
{
    QString text = AText;
    // Single quotes are doubled so the text stays one literal: it's becomes 'it''s', and an empty
    // text gives ''.
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString Names(const QString &AFirst, const QString &AMiddle, const QString &ALast)
{
    // All three names are always written, empty ones as '', so ModifyUser sets every field each
    // time.
    return QStringLiteral(" FIRSTNAME %1 MIDDLENAME %2 LASTNAME %3").arg(Literal(AFirst), Literal(AMiddle), Literal(ALast));
}

} // namespace

TFIBUserManager::TFIBUserManager(TFIBDatabase *ADatabase) : FDatabase(ADatabase)
{
}

void TFIBUserManager::Run(const QString &ASQL)
{
    if (!FDatabase)
        throw EFIBComponentError(QStringLiteral("User manager has no database"));
    // This local transaction is separate from any the caller holds, so the change commits on its
    // own.
    TFIBTransaction transaction(FDatabase);
    transaction.StartTransaction();
    try {
        TFIBQuery query(FDatabase, &transaction);
        query.SetParamCheck(false);
        query.SetSQL(ASQL);
        query.ExecQuery();
        query.Unprepare();
        transaction.Commit();
    } catch (...) {
        // After a commit that raised, the handle is still set and is rolled back here; otherwise
        // SafeRollback finds nothing to do.
        transaction.SafeRollback();
        throw;
    }
}

void TFIBUserManager::AddUser(const QString &AUserName, const QString &APassword, const QString &AFirstName,
                              const QString &AMiddleName, const QString &ALastName)
{
    Run(QStringLiteral("CREATE USER %1 PASSWORD %2%3")
            .arg(QuotedName(AUserName), Literal(APassword), Names(AFirstName, AMiddleName, ALastName)));
}

void TFIBUserManager::ModifyUser(const QString &AUserName, const QString &AFirstName, const QString &AMiddleName,
                                 const QString &ALastName)
{
    Run(QStringLiteral("ALTER USER %1 SET%2").arg(QuotedName(AUserName), Names(AFirstName, AMiddleName, ALastName)));
}

void TFIBUserManager::ChangePassword(const QString &AUserName, const QString &APassword)
{
    Run(QStringLiteral("ALTER USER %1 PASSWORD %2").arg(QuotedName(AUserName), Literal(APassword)));
    // When the changed user is the one the database logs in as (names compared trimmed and
    // case-insensitively), the database's stored password is updated to match.
    if (AUserName.trimmed().compare(FDatabase->UserName().trimmed(), Qt::CaseInsensitive) == 0)
        FDatabase->SetPassword(APassword);
}

void TFIBUserManager::DeleteUser(const QString &AUserName)
{
    Run(QStringLiteral("DROP USER %1").arg(QuotedName(AUserName)));
}

QList<TFIBUserInfo> TFIBUserManager::Select(const QString &AUserName, bool AOne)
{
    if (!FDatabase)
        throw EFIBComponentError(QStringLiteral("User manager has no database"));
    QList<TFIBUserInfo> result;
    TFIBTransaction transaction(FDatabase);
    transaction.SetMode(TFIBTransactionMode::tmReadCommittedReadOnly);
    transaction.StartTransaction();
    TFIBQuery query(FDatabase, &transaction);
    QString sql = QStringLiteral("SELECT TRIM(SEC$USER_NAME), SEC$FIRST_NAME, SEC$MIDDLE_NAME, SEC$LAST_NAME FROM SEC$USERS");
    // The name is matched case-insensitively, and it is passed through a parameter rather than a
    // literal.
    if (AOne)
        sql += QStringLiteral(" WHERE UPPER(SEC$USER_NAME) = UPPER(:NAME)");
    query.SetSQL(sql + QStringLiteral(" ORDER BY SEC$USER_NAME"));
    if (AOne)
        query.ParamByName(QStringLiteral("NAME")).SetAsString(AUserName.trimmed());
    // If anything here raises, the query and then the local transaction are destroyed in reverse
    // order of declaration, and the transaction's destructor rolls back.
    for (query.ExecQuery(); !query.Eof(); query.Next())
        result.append({query.AsString(0), query.AsString(1), query.AsString(2), query.AsString(3)});
    query.Close();
    transaction.Commit();
    return result;
}

TFIBUserInfo TFIBUserManager::GetUser(const QString &AUserName)
{
    const QList<TFIBUserInfo> users = Select(AUserName, true);
    // When no user matches, a default-constructed TFIBUserInfo is returned.
    return users.isEmpty() ? TFIBUserInfo() : users.first();
}

QList<TFIBUserInfo> TFIBUserManager::GetUsers()
{
    return Select(QString(), false);
}

bool TFIBUserManager::UserExists(const QString &AUserName)
{
    return !Select(AUserName, true).isEmpty();
}

QStringList TFIBUserManager::GetConnectedUsers()
{
    TFIBTransaction transaction(FDatabase);
    transaction.SetMode(TFIBTransactionMode::tmReadCommittedReadOnly);
    transaction.StartTransaction();
    TFIBQuery query(FDatabase, &transaction);
    // System attachments are excluded, and DISTINCT lists each user once however many connections
    // that user holds.
    query.SetSQL(QStringLiteral("SELECT DISTINCT TRIM(MON$USER) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"));
    QStringList result;
    for (query.ExecQuery(); !query.Eof(); query.Next())
        result.append(query.AsString(0));
    query.Close();
    transaction.Commit();
    return result;
}
