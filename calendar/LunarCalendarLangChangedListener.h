#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "foundation/collections/NoRefInterfacedObject.h"
#include "platform/core/Sole.h"

#include <QtCore/QString>

#include <functional>

// Reloads the lunar calendar's names (TLunarNames) from the ".lc" file of the
// new language after every switch of the user-interface language:
//  - nothing happens for English, nor for Simplified Chinese while the names
//    are already the Simplified Chinese ones;
//  - otherwise the file is the language folder's file named like the current
//    language file with the extension ".lc"; when it exists it replaces every
//    name (a missing file leaves the names as they are);
//  - then the listener notes whether the new language is Simplified Chinese.
// Switching back to English keeps the names last loaded.
class TLunarCalendarLangChangedListener : public TNoRefInterfacedObject, public IAppLanguageChangedListener
{
public:
    // The folder that holds the language files.
    using TLanguageFolderFunc = std::function<QString()>;

    // The program's one listener; created on the first call that passes true,
    // nullptr when it does not exist and ACreate is false.
    static TLunarCalendarLangChangedListener *Sole(bool ACreate = true);

    // Where the language files lie: the program's language folder
    // (TAppInfo::LanguagePath) until a function is set; an empty answer of
    // the function means no folder, and so no ".lc" file is read.
    static void SetLanguageFolderFunc(TLanguageFolderFunc AFunc);
    static QString LanguageFolder();
    // The ".lc" file of the current language; empty without a language folder.
    static QString CurrNamesFileName();

    TLunarCalendarLangChangedListener() = default;
    ~TLunarCalendarLangChangedListener() override;
    TLunarCalendarLangChangedListener(const TLunarCalendarLangChangedListener &) = delete;
    TLunarCalendarLangChangedListener &operator=(const TLunarCalendarLangChangedListener &) = delete;

    void AppLanguageChanged() override;

    // Whether the names are those of Simplified Chinese (true when created).
    bool CurrIsSimplChineseLanguage() const { return FCurrIsSimplChineseLanguage; }

private:
    bool FCurrIsSimplChineseLanguage = true;
};
