#pragma once

#include <QtCore/QString>

#include <functional>

// The texts of the platform's own windows and messages that a person reads
// (PlatformTextEntries.inc), one getter each. Each has its English text
// built in; the translation engine above registers a lookup that gives a
// text in the language in use (it reads them from the library catalogue's
// section of the language file), and without one the English text is used.
class TPlatformTexts
{
public:
    TPlatformTexts() = delete;

    // Gives the text of AKey in the language in use; AEnglishText when the
    // language has none.
    using TLookup = std::function<QString(const QString &AKey, const QString &AEnglishText)>;
    // Registers the lookup; an empty one goes back to the English texts.
    // Set on the main thread before the texts are read.
    static void SetLookup(TLookup ALookup);

#define PLATFORM_TEXT(AName, AKey, AEnglishText) static QString AName();
#include "platform/core/PlatformTextEntries.inc"
#undef PLATFORM_TEXT
};
