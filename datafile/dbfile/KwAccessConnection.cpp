#include "datafile/dbfile/KwAccessConnection.h"

#include "persistence/connection/DBExceptions.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/AdoWorkingCopy.h"
#include "platform/ado/JetHeader.h"
#include "platform/core/DateTime.h"

#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>

namespace
{
Q_LOGGING_CATEGORY(lcAccess, "qab.datafile.access")
}

QString TkwAccessConnection::GetConnString(const QString &AFilePathName, const QString &APassword, bool AExclusive)
{
    QString password = APassword;
    password.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + AFilePathName +
           QStringLiteral(";Jet OLEDB:Database Password='") + password + QStringLiteral("';") +
           (AExclusive ? QStringLiteral("Mode=12;") : QString());
}

QString TkwAccessConnection::DateTimeToSQL(TDateTime AValue) const
{
    // The colon between the time's parts whatever the locale says.
    return u'#' + TDateTimeConv::ToQDateTime(AValue).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'#';
}

QString TkwAccessConnection::GetFilterOfIsNull() const
{
    return QStringLiteral("= NULL");
}

void TkwAccessConnection::DoOpen(const QString &ADataSource, const QString &AUserName, const QString &APassword,
                                 bool AExclusive)
{
    (void)AUserName;
    (void)AExclusive;
    DoClose();
    // An Access file names its database password in its header; the
    // engine refuses any other. A saved working copy has no such header.
    // A damaged file whose header happens to name another password is no
    // file of ours all the same.
    const std::optional<TJetHeader> header = TJetHeader::TryRead(ADataSource);
    if (header && !header->Accepts(APassword)) {
        if (!TAdoWorkingCopy::IsReadableJetFile(ADataSource))
            throw EkwDBInvalidFileFormat();
        throw EkwDBInvalidPassword();
    }
    TAdoWorkingCopy *copy = NewWorkingCopy();
    try {
        copy->LoadFile(ADataSource);
    } catch (const EAdoError &e) {
        qCWarning(lcAccess) << "An Access file does not read:" << e.what();
        DoClose();
        throw EkwDBInvalidFileFormat();
    }
    FDatabasePasswordProved = header.has_value();
    FDatabaseHasPassword = header && header->HasPassword();
}

void TkwAccessConnection::DoClose()
{
    FDatabasePasswordProved = false;
    FDatabaseHasPassword = false;
    TkwADOConnection::DoClose();
}
