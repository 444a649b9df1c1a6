#include "platform/core/PlatformTexts.h"

namespace {

TPlatformTexts::TLookup &Lookup()
{
    static TPlatformTexts::TLookup lookup;
    return lookup;
}

QString Text(const QString &AKey, const QString &AEnglishText)
{
    const TPlatformTexts::TLookup &lookup = Lookup();
    return lookup ? lookup(AKey, AEnglishText) : AEnglishText;
}

} // namespace

void TPlatformTexts::SetLookup(TLookup ALookup)
{
    Lookup() = std::move(ALookup);
}

#define PLATFORM_TEXT(AName, AKey, AEnglishText)                              \
    QString TPlatformTexts::AName()                                           \
    {                                                                         \
        return Text(QStringLiteral(AKey), QStringLiteral(AEnglishText));      \
    }
#include "platform/core/PlatformTextEntries.inc"
#undef PLATFORM_TEXT
