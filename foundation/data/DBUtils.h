#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSetTypes.h"

#include <QtCore/QString>

class TDataSet;
class TField;

// The null conventions of record keys and date-times, blob and bookmark
// helpers for data sets, and the data-source text that names a data file,
// on a database server or not: "server:path", the server optionally with a
// port behind a "/" ("srv/3051:/data/x.vktw", "srv:C:\data\x.vktw").
class TDBUtils
{
public:
    TDBUtils() = delete;

    static constexpr int DefaultPort = 3050;

    // True only for NullID.
    static bool IsNullID(qint32 AID) { return AID == NullID; }
    // True for NullDateTime within a relative tolerance of 1E-12 (at least
    // 1E-12 absolute): a value a few bits off still counts as null.
    static bool IsNullDate(TDateTime ADate);
    static bool IsNullTime(TDateTime ATime) { return IsNullDate(ATime); }
    static bool IsNullDateTime(TDateTime ADateTime) { return IsNullDate(ADateTime); }

    // True when the two blobs hold the same bytes (two empty blobs are equal).
    // EInvalidOperation for a missing field.
    static bool SameValue(const TField *AField1, const TField *AField2);
    // Goes to the bookmark when the data set still knows it; every error
    // (a missing data set too) is swallowed.
    static void SafeSetBookmark(TDataSet *ADataSet, const TBookmark &ABookmark);
    // The blob's bytes as text of the ANSI code page, and back.
    // EInvalidOperation for a missing field.
    static QString ReadStringFromBlobField(const TField *AField);
    static void WriteStringToBlobField(TField *AField, const QString &AValue);

    // True when the data source names a server.
    static bool DataSourceContainsServerInfo(const QString &ADataSource);
    // Splits a data source into its server (empty for a local file) and the
    // path of the database file. With two or more colons the server is the
    // text before the first one. With exactly one colon the text names a
    // server when the part before the colon is a host name, optionally with
    // "/port", other than a single drive letter: "srv:/data/x.vktw" is a
    // server and a path, "C:\x.vktw" a local file. Without a colon, or when
    // the text starts with "/", it is a local file.
    static void ExtractDataSource(const QString &ADataSource, QString &AServer, QString &ADatabaseFile);
    // AServer + ":" + ADatabaseFile, nothing trimmed or checked.
    static QString GenerateDataSource(const QString &AServer, const QString &ADatabaseFile);
    // "name/3051" gives "name" and 3051; without a numeric part behind the
    // last "/" the whole text is the server and the port is 3050.
    static void ExtractServerPort(const QString &AServerPort, QString &AServer, int &APort);
    // True when the server (port removed) is "localhost", "127.0.0.1", an
    // IPv4 address or the host name of this computer, ignoring case.
    static bool IsLocalHostServer(const QString &AServer);
    // A server that is not local comes back unchanged. A local server loses
    // its port and gets the shared options' database port instead, written
    // only when it is not 3050.
    static QString GetRealLocalHostServer(const QString &AServer);
    // The port written in AServer when AServer names this computer and that
    // port is not the shared options' database port (the one this computer's
    // server is reached on); 0 otherwise, and for a server written without
    // a port.
    static int UnusedLocalHostServerPort(const QString &AServer);
};
