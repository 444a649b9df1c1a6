/*
 * Provides static helpers: null tests on date-times, and blob comparison and ANSI text conversion
 * through the field's bytes. It also offers a bookmark jump that swallows errors and parsing of
 * data-source and server/port texts. ExtractServerPort underlies the local-host checks. These
 * compare the server with loopback names, this computer's IP addresses and host name, and the
 * shared database port from the platform settings.
 */
#include "foundation/data/DBUtils.h"

#include "foundation/KwUtils.h"
#include "foundation/text/MathUtils.h"
#include "foundation/text/StrUtils.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/core/PlatformSettings.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace {

// Returns the field by reference so callers can chain on it after the null check.
const TField &CheckField(const TField *AField)
{
    if (!AField)
        throw EInvalidOperation(QStringLiteral("No blob field given"));
    return *AField;
}

// A host name or address, optionally with "/port" (a number or a service
// name), but not a single letter: that is a drive.
bool LooksLikeServer(const QString &AText)
{
    // The first character is a letter, digit or underscore, and at most one "/" part may follow:
    // "srv/3051" matches, "srv/a/b" does not.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[A-Za-z0-9_][A-Za-z0-9._-]*(/[A-Za-z0-9._-]+)?$)"));
    // A single letter such as "C" in "C:\x.vktw" is a drive, so the text stays a local file.
    if (AText.size() == 1 && AText.at(0).isLetter())
        return false;
    return pattern.match(AText).hasMatch();
}

} // namespace

bool TDBUtils::IsNullDate(TDateTime ADate)
{
    return TMathUtils::Equals(ADate, NullDateTime);  // false for NaN
}

bool TDBUtils::SameValue(const TField *AField1, const TField *AField2)
{
    // Compares raw bytes, so two empty blobs are equal.
    return CheckField(AField1).AsBytes() == CheckField(AField2).AsBytes();
}

void TDBUtils::SafeSetBookmark(TDataSet *ADataSet, const TBookmark &ABookmark)
{
    if (!ADataSet)
        return;
    try {
        // The bookmark is checked before the jump, and any exception from either step leaves the
        // position unchanged.
        if (ADataSet->BookmarkValid(ABookmark))
            ADataSet->GotoBookmark(ABookmark);
    } catch (...) {
        // The data set stays where it is.
    }
}

QString TDBUtils::ReadStringFromBlobField(const TField *AField)
{
    return TCodePage::FromAnsi(CheckField(AField).AsBytes());
}

void TDBUtils::WriteStringToBlobField(TField *AField, const QString &AValue)
{
    // Called only for its exception; the field is used directly afterwards.
    CheckField(AField);
    AField->SetAsBytes(TCodePage::ToAnsi(AValue));
}

bool TDBUtils::DataSourceContainsServerInfo(const QString &ADataSource)
{
    QString server, file;
    ExtractDataSource(ADataSource, server, file);
    return !server.isEmpty();
}

void TDBUtils::ExtractDataSource(const QString &ADataSource, QString &AServer, QString &ADatabaseFile)
{
    AServer.clear();
    ADatabaseFile = ADataSource;
    const QStringList parts = TStrUtils::Split(ADataSource, QStringLiteral(":"));
    // "srv:C:\data\x.vktw" has three parts and names a server. "/a:b" starts with "/" and stays
    // local.
    const bool serverAndPath = parts.size() > 2
        || (parts.size() == 2 && !ADataSource.startsWith(u'/') && LooksLikeServer(parts.at(0)));
    if (!serverAndPath)
        return;
    // The server is always the text before the first colon, even when the path holds more colons.
    const int colon = ADataSource.indexOf(u':');
    AServer = ADataSource.left(colon);
    ADatabaseFile = ADataSource.mid(colon + 1);
}

QString TDBUtils::GenerateDataSource(const QString &AServer, const QString &ADatabaseFile)
{
    return AServer + u':' + ADatabaseFile;
}

void TDBUtils::ExtractServerPort(const QString &AServerPort, QString &AServer, int &APort)
{
    QStringList parts = TStrUtils::Split(AServerPort, QStringLiteral("/"));
    bool isNumber = false;
    // A port is taken only when there is a "/" and the last part is a number. "a/b/3051" gives
    // server "a/b" and port 3051, while "name/abc" stays whole with the default port.
    const int port = parts.size() >= 2 ? parts.last().toInt(&isNumber) : 0;
    if (isNumber) {
        parts.removeLast();
        AServer = parts.join(u'/');
        APort = port;
    } else {
        AServer = AServerPort;
        APort = DefaultPort;
    }
}

bool TDBUtils::IsLocalHostServer(const QString &AServer)
{
    QString server;
    int port = 0;
    ExtractServerPort(AServer, server, port);
    // An empty server is never local.
    if (server.isEmpty())
        return false;
    const auto same = [&](const QString &AOther) {
        return server.compare(AOther, Qt::CaseInsensitive) == 0;
    };
    if (same(QStringLiteral("localhost")) || same(QStringLiteral("127.0.0.1")))
        return true;
    const QStringList ips = TkwUtils::GetLocalIPs();
    if (std::any_of(ips.begin(), ips.end(), same))
        return true;
    return same(TkwUtils::GetHostName());
}

QString TDBUtils::GetRealLocalHostServer(const QString &AServer)
{
    if (!IsLocalHostServer(AServer))
        return AServer;
    QString server;
    int port = 0;
    ExtractServerPort(AServer, server, port);
    const int sharedPort = TPlatformSettings::Instance().DBPort();
    // With shared port 3051, "localhost/3060" becomes "localhost/3051"; with 3050 it becomes
    // "localhost".
    if (sharedPort == DefaultPort)
        return server;
    return server + u'/' + QString::number(sharedPort);
}

int TDBUtils::UnusedLocalHostServerPort(const QString &AServer)
{
    QString server;
    int port = 0;
    ExtractServerPort(AServer, server, port);
    // Without "/port" the whole text is the server.
    if (server == AServer || !IsLocalHostServer(AServer))
        return 0;
    return port == TPlatformSettings::Instance().DBPort() ? 0 : port;
}
