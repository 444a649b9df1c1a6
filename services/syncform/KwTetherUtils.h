#pragma once

#include "platform/tethering/TetheringProfileInfo.h"

#include <QtCore/QString>

class TRemoteResource;
class TTetheringAppProfile;

// Texts as tethering resources and back.
class TkwTetherUtils
{
public:
    TkwTetherUtils() = delete;

    // Sends AString (ADescription itself when AString is empty) as a UTF-8
    // stream with ADescription as its hint; false when it could not be sent.
    static bool SendString(TTetheringAppProfile *ALocalProfile, const TTetheringProfileInfo &ARemoteProfile,
                           const QString &ADescription, const QString &AString);
    // A received resource as text: a stream is read whole as UTF-8 and the
    // resource turned into a text resource holding it, so that every later
    // reader gets the same text.
    static QString GetResourceStringValue(TRemoteResource *AResource);
};
