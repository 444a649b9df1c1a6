/*
 * Picks the spell checker's dialog language by name from a primary language ID; SetLanguage passes
 * that name to the spell checker.
 */
#include "ui/richedit/AddictUtils.h"

#include "ui/richedit/KwAddictSpell.h"

QString TAddictUtils::LanguageName(int APrimaryLangID, const QList<int> &ASubLangIDs)
{
    // Any ID not listed here, including one for English itself, gives English.
    switch (APrimaryLangID) {
    case 3: return QStringLiteral("Catalan");
    case 5: return QStringLiteral("Czech");
    case 6: return QStringLiteral("Danish");
    case 7: return QStringLiteral("German");
    case 10: return QStringLiteral("Spanish");
    case 12: return QStringLiteral("French");
    case 13: return QStringLiteral("Hebrew");
    case 14: return QStringLiteral("Hungarian");
    case 16: return QStringLiteral("Italian");
    case 19: return QStringLiteral("Dutch");
    case 20: return QStringLiteral("Norwegian (Bokm\u00e5l)");
    case 21: return QStringLiteral("Polish");
    case 22: return QStringLiteral("Portuguese (Brazilian)");
    case 25: return QStringLiteral("Russian");
    case 26:
        // Sub-language ID 3 anywhere in the list selects Cyrillic; any other list, including an
        // empty one, selects Latin.
        return ASubLangIDs.contains(3) ? QStringLiteral("Serbian (Cyrillic)") : QStringLiteral("Serbian (Latin)");
    case 29: return QStringLiteral("Swedish");
    case 37: return QStringLiteral("Estonian");
    case 54: return QStringLiteral("Afrikaans");
    default: return QStringLiteral("English");
    }
}

void TAddictUtils::SetLanguage(TkwAddictSpell &ASpell, int APrimaryLangID, const QList<int> &ASubLangIDs)
{
    // The spell checker receives the English name of the language, not an ID.
    ASpell.SetDialogLanguage(LanguageName(APrimaryLangID, ASubLangIDs));
}
