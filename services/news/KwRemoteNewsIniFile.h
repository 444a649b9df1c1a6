#pragma once

#include <QtCore/QString>

// The news index as the product site publishes it, read from its text:
// [General] LatestNewsID (the newest item's number, -1 when missing) and
// LatestNewsURL (the address of that item's file).
class TkwRemoteNewsIniFile
{
public:
    explicit TkwRemoteNewsIniFile(const QString &AText);

    int LatestNewsID() const { return FLatestNewsID; }
    const QString &LatestNewsURL() const { return FLatestNewsURL; }

private:
    int FLatestNewsID = -1;
    QString FLatestNewsURL;
};
