#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The Firebird formats whose database scripts the program carries.
enum class TVxDBFileSQLVer {
    current,  // the current format
    v3        // the previous Firebird format
};

// The SQL scripts that create the database of a Firebird data file and that
// grant or revoke a server user's rights on it. Each format has one script
// text (TSqlResources) of four sections separated by lines ";;;;": the
// creation of the database, the revocation of all of a user's rights, the
// rights of a standard user and the rights of a super user. The last three
// name the user by the placeholder "%USER_NAME%". The rights of a user who
// may change no record are a text of their own. Every call reads the text
// anew; nothing is cached.
class TVxDBFileSQLProvider
{
public:
    TVxDBFileSQLProvider() = delete;

    // Section 1: the script that creates the whole database.
    static QString GetCreateTablesSQL(TVxDBFileSQLVer AVer = TVxDBFileSQLVer::current);
    // Section 2: revokes every right of the user on every object.
    static QString GetRevokePrivilegesSQL(const QString &AUsername,
                                          TVxDBFileSQLVer AVer = TVxDBFileSQLVer::current);
    // Section 3: the rights of a standard user.
    static QString GetGrantPrivilegesToStandardUsersSQL(const QString &AUsername,
                                                        TVxDBFileSQLVer AVer = TVxDBFileSQLVer::current);
    // Section 4: the rights of a super user.
    static QString GetGrantPrivilegesToSuperUsersSQL(const QString &AUsername,
                                                     TVxDBFileSQLVer AVer = TVxDBFileSQLVer::current);

    // The rights of a user who may change no record, of either role, in
    // place of section 3 or 4 (the script "FIREBIRDSQLREADONLY" of the
    // current format, one section naming the user by "%USER_NAME%").
    static QString GetGrantPrivilegesToReadOnlyUsersSQL(const QString &AUsername);

    // The same three sections as statements to run one at a time, each
    // naming the user. The section is cut into statements before the name
    // goes in, so that no character of a name (";" among them) cuts one.
    static QStringList GetRevokePrivilegesStatements(const QString &AUsername,
                                                     TVxDBFileSQLVer AVer = TVxDBFileSQLVer::current);
    static QStringList GetGrantPrivilegesToStandardUsersStatements(const QString &AUsername,
                                                                   TVxDBFileSQLVer AVer = TVxDBFileSQLVer::current);
    static QStringList GetGrantPrivilegesToSuperUsersStatements(const QString &AUsername,
                                                                TVxDBFileSQLVer AVer = TVxDBFileSQLVer::current);
    static QStringList GetGrantPrivilegesToReadOnlyUsersStatements(const QString &AUsername);

    // The name of the script text of a format ("FIREBIRDSQL", "FIREBIRDSQLV3").
    static QString ResourceName(TVxDBFileSQLVer AVer);
    // The name of the script text of the read-only rights.
    static QString ReadOnlyResourceName();
    // The user name as the scripts write it: upper case (the server keeps
    // user names in upper case), in double quotes, each double quote inside
    // doubled.
    static QString QuotedUserName(const QString &AUsername);

private:
    // Section ASection (0-based) of the script of AVer; EResNotFound when the
    // script has no such section.
    static QString GetSection(TVxDBFileSQLVer AVer, int ASection);
    // Section ASection with every "%USER_NAME%" (any letter case) replaced.
    static QString GetUserSection(TVxDBFileSQLVer AVer, int ASection, const QString &AUsername);
    // The statements of section ASection, each with the user's name in.
    static QStringList GetUserStatements(TVxDBFileSQLVer AVer, int ASection, const QString &AUsername);
    // The statements of ASQL, each with the user's name in.
    static QStringList UserStatementsOf(const QString &ASQL, const QString &AUsername);
};
