#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// A tethering profile of another device, as discovery or a connection made it
// known: the manager it runs in, its identifier, its text (what the other
// device chose to show) and its group (only profiles of one group talk).
struct TTetheringProfileInfo
{
    QString ManagerIdentifier;
    QString ProfileIdentifier;
    QString ProfileText;
    QString ProfileGroup;
    QString ProfileType = QStringLiteral("App");
    int ProfileVersion = 1;

    bool IsEmpty() const { return ProfileIdentifier.isEmpty(); }
    friend bool operator==(const TTetheringProfileInfo &, const TTetheringProfileInfo &) = default;
};

using TTetheringProfileInfoList = QList<TTetheringProfileInfo>;

// A tethering manager of another device: its identifier (the fingerprint of
// the certificate it presents), its text and where it listens
// ("address:port").
struct TTetheringManagerInfo
{
    QString ManagerIdentifier;
    QString ManagerText;
    QString ConnectionString;

    friend bool operator==(const TTetheringManagerInfo &, const TTetheringManagerInfo &) = default;
};

using TTetheringManagerInfoList = QList<TTetheringManagerInfo>;
