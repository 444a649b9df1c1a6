/*
 * Turns an announcement into a compact JSON datagram and back. ToDatagram writes the kind by name,
 * the manager, its text, its port and one object per profile. FromDatagram checks the size, the
 * JSON shape, the kind, the manager and the port before it reads any profile. It writes its result
 * into the caller's announcement only when the whole datagram passed, so a rejected datagram
 * leaves that announcement as it was.
 */
#include "platform/tethering/TetheringAnnouncement.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// Indexed by TKind, so the order must stay Query, Answer, Bye to match the enum's values 0, 1 and
// 2.
const char *const AnnouncementKinds[] = {"Query", "Answer", "Bye"};

} // namespace

QByteArray TTetheringAnnouncement::ToDatagram() const
{
    QJsonArray profiles;
    for (const TTetheringProfileInfo &profile : Profiles) {
        profiles.append(QJsonObject{{QStringLiteral("Group"), profile.ProfileGroup},
                                    {QStringLiteral("Id"), profile.ProfileIdentifier},
                                    {QStringLiteral("Text"), profile.ProfileText},
                                    {QStringLiteral("Type"), profile.ProfileType},
                                    {QStringLiteral("Version"), profile.ProfileVersion}});
    }
    const QJsonObject root{{QStringLiteral("Kind"), QString::fromLatin1(AnnouncementKinds[Kind])},
                           {QStringLiteral("Manager"), ManagerIdentifier},
                           {QStringLiteral("ManagerText"), ManagerText},
                           {QStringLiteral("Port"), int(Port)},
                           {QStringLiteral("Profiles"), profiles}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool TTetheringAnnouncement::FromDatagram(const QByteArray &ADatagram, TTetheringAnnouncement &AAnnouncement)
{
    // The size is checked before parsing, so an oversized datagram never reaches the JSON parser.
    if (ADatagram.isEmpty() || ADatagram.size() > MaxDatagramSize)
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(ADatagram, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject root = document.object();
    const QString kind = root.value(QStringLiteral("Kind")).toString();
    TTetheringAnnouncement result;
    if (kind == QLatin1String("Query"))
        result.Kind = Query;
    else if (kind == QLatin1String("Answer"))
        result.Kind = Answer;
    else if (kind == QLatin1String("Bye"))
        result.Kind = Bye;
    else
        return false;
    const QJsonValue manager = root.value(QStringLiteral("Manager"));
    const QJsonValue port = root.value(QStringLiteral("Port"));
    if (!manager.isString() || manager.toString().isEmpty() || !port.isDouble())
        return false;
    // toInt(-1) yields -1 for a number that is not a whole value, so a port of 80.5 is rejected
    // along with 0 and 70000.
    const int portNumber = port.toInt(-1);
    if (portNumber < 1 || portNumber > 65535)
        return false;
    result.ManagerIdentifier = manager.toString();
    result.ManagerText = root.value(QStringLiteral("ManagerText")).toString();
    result.Port = static_cast<quint16>(portNumber);
    const QJsonValue profiles = root.value(QStringLiteral("Profiles"));
    // A missing Profiles member means no profiles, because toArray of an undefined value is empty;
    // any other value that is not an array is rejected.
    if (!profiles.isArray() && !profiles.isUndefined())
        return false;
    for (const QJsonValue &item : profiles.toArray()) {
        if (!item.isObject())
            return false;
        const QJsonObject object = item.toObject();
        TTetheringProfileInfo profile;
        // Each profile takes the manager identifier of the datagram itself, not one of its own.
        profile.ManagerIdentifier = result.ManagerIdentifier;
        profile.ProfileIdentifier = object.value(QStringLiteral("Id")).toString();
        profile.ProfileText = object.value(QStringLiteral("Text")).toString();
        profile.ProfileGroup = object.value(QStringLiteral("Group")).toString();
        // Type and Version are optional: a profile without them reads as type App, version 1.
        profile.ProfileType = object.value(QStringLiteral("Type")).toString(QStringLiteral("App"));
        profile.ProfileVersion = object.value(QStringLiteral("Version")).toInt(1);
        // One profile without an identifier rejects the whole datagram.
        if (profile.ProfileIdentifier.isEmpty())
            return false;
        result.Profiles.append(profile);
    }
    AAnnouncement = std::move(result);
    return true;
}
