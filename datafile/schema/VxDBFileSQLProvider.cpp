/*
 * Reads a format's script text, cuts it at ";;;;" into sections and hands out one section. The
 * user's quoted name goes in for "%USER_NAME%" either in the whole section or in each statement
 * after the section is cut. The public getters only pick the format and the 0-based section (0
 * creation, 1 revocation, 2 standard, 3 super) and pass them on. The read-only rights skip the
 * cutting into sections and use their whole text.
 */
#include "datafile/schema/VxDBFileSQLProvider.h"

#include "datafile/schema/SqlResources.h"
#include "persistence/connection/KwConnectionBase.h"

#include <QtCore/QStringList>

namespace {
const QString CSectionSeparator = QStringLiteral(";;;;");
const QString CUserNamePlaceholder = QStringLiteral("%USER_NAME%");
// Used only in the error message; a script with more sections than this is not refused, and its
// extra sections are just never asked for.
constexpr int CSectionCount = 4;
} // namespace

QString TVxDBFileSQLProvider::GetCreateTablesSQL(TVxDBFileSQLVer AVer)
{
    return GetSection(AVer, 0);
}

QString TVxDBFileSQLProvider::GetRevokePrivilegesSQL(const QString &AUsername, TVxDBFileSQLVer AVer)
{
    return GetUserSection(AVer, 1, AUsername);
}

QString TVxDBFileSQLProvider::GetGrantPrivilegesToStandardUsersSQL(const QString &AUsername,
                                                                    TVxDBFileSQLVer AVer)
{
    return GetUserSection(AVer, 2, AUsername);
}

QString TVxDBFileSQLProvider::GetGrantPrivilegesToSuperUsersSQL(const QString &AUsername,
                                                                 TVxDBFileSQLVer AVer)
{
    return GetUserSection(AVer, 3, AUsername);
}

QString TVxDBFileSQLProvider::GetGrantPrivilegesToReadOnlyUsersSQL(const QString &AUsername)
{
    QString sql = TSqlResources::Text(ReadOnlyResourceName());
    return sql.replace(CUserNamePlaceholder, QuotedUserName(AUsername), Qt::CaseInsensitive);
}

QStringList TVxDBFileSQLProvider::GetRevokePrivilegesStatements(const QString &AUsername, TVxDBFileSQLVer AVer)
{
    return GetUserStatements(AVer, 1, AUsername);
}

QStringList TVxDBFileSQLProvider::GetGrantPrivilegesToStandardUsersStatements(const QString &AUsername,
                                                                              TVxDBFileSQLVer AVer)
{
    return GetUserStatements(AVer, 2, AUsername);
}

QStringList TVxDBFileSQLProvider::GetGrantPrivilegesToSuperUsersStatements(const QString &AUsername,
                                                                           TVxDBFileSQLVer AVer)
{
    return GetUserStatements(AVer, 3, AUsername);
}

QStringList TVxDBFileSQLProvider::GetGrantPrivilegesToReadOnlyUsersStatements(const QString &AUsername)
{
    return UserStatementsOf(TSqlResources::Text(ReadOnlyResourceName()), AUsername);
}

QString TVxDBFileSQLProvider::ReadOnlyResourceName()
{
    return QStringLiteral("FIREBIRDSQLREADONLY");
}

QString TVxDBFileSQLProvider::ResourceName(TVxDBFileSQLVer AVer)
{
    // Any value other than v3 reads the current format's script.
    return AVer == TVxDBFileSQLVer::v3 ? QStringLiteral("FIREBIRDSQLV3") : QStringLiteral("FIREBIRDSQL");
}

QString TVxDBFileSQLProvider::QuotedUserName(const QString &AUsername)
{
    // Example: a"b gives "A""B", so each inner quote stays part of the name.
    QString name = AUsername.toUpper();
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString TVxDBFileSQLProvider::GetSection(TVxDBFileSQLVer AVer, int ASection)
{
    const QString name = ResourceName(AVer);
    // The split is on the text ";;;;" wherever it stands, and each section keeps the line breaks
    // around its separator.
    const QStringList sections = TSqlResources::Text(name).split(CSectionSeparator);
    // Example: a script of two sections asked for index 3 fails with "has no section 4 (it has 2
    // of 4)".
    if (ASection >= sections.size())
        throw EResNotFound(QStringLiteral("The script %1 has no section %2 (it has %3 of %4)")
                               .arg(name)
                               .arg(ASection + 1)
                               .arg(sections.size())
                               .arg(CSectionCount));
    return sections.at(ASection);
}

QString TVxDBFileSQLProvider::GetUserSection(TVxDBFileSQLVer AVer, int ASection, const QString &AUsername)
{
    QString sql = GetSection(AVer, ASection);
    // replace changes the local copy in place and returns it, and that copy is what the method
    // returns.
    return sql.replace(CUserNamePlaceholder, QuotedUserName(AUsername), Qt::CaseInsensitive);
}

QStringList TVxDBFileSQLProvider::GetUserStatements(TVxDBFileSQLVer AVer, int ASection, const QString &AUsername)
{
    return UserStatementsOf(GetSection(AVer, ASection), AUsername);
}

QStringList TVxDBFileSQLProvider::UserStatementsOf(const QString &ASQL, const QString &AUsername)
{
    const QString name = QuotedUserName(AUsername);
    QStringList statements = TkwConnectionBase::SplitStatements(ASQL);
    for (QString &statement : statements)
        statement.replace(CUserNamePlaceholder, name, Qt::CaseInsensitive);
    return statements;
}
