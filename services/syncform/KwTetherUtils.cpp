/*
 * Moves texts across a tethering profile: SendString sends a string as UTF-8 bytes under a hint,
 * and GetResourceStringValue reads a received resource back as text.
 */
#include "services/syncform/KwTetherUtils.h"

#include "platform/tethering/RemoteResource.h"
#include "platform/tethering/TetheringAppProfile.h"

#include <exception>

bool TkwTetherUtils::SendString(TTetheringAppProfile *ALocalProfile, const TTetheringProfileInfo &ARemoteProfile,
                                const QString &ADescription, const QString &AString)
{
    if (!ALocalProfile)
        return false;
    // A std::exception from the send becomes false, so callers only need to check the result.
    try {
        return ALocalProfile->SendStream(ARemoteProfile, ADescription,
                                         (AString.isEmpty() ? ADescription : AString).toUtf8());
    } catch (const std::exception &) {
        return false;
    }
}

QString TkwTetherUtils::GetResourceStringValue(TRemoteResource *AResource)
{
    if (!AResource)
        return QString();
    const QString text = AResource->StringValue();
    // A stream resource is replaced by its text, so every later read returns the same string.
    if (AResource->ResType() == TRemoteResourceType::Stream)
        AResource->SetStringValue(text);
    return text;
}
