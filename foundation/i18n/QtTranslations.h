#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

// Qt's own texts (the file and print dialogs, the print preview, the menus of
// edit boxes) in the language in use, from the translations of Qt that the
// system holds (Debian's qt6-translations-l10n), one language at a time.
// Main thread only; needs the application object.
class TQtTranslations
{
public:
    TQtTranslations() = delete;

    // Installs Qt's translation for ALocale's language in place of the one
    // before; none for English, Qt's own language. False when the system
    // holds no translation for the language (logged): Qt's texts are English.
    static bool Load(const QLocale &ALocale);
    // The locale of the installed translation; the C locale when none is.
    static QLocale Loaded();
    // Where the translations of Qt lie.
    static QString Folder();
};
