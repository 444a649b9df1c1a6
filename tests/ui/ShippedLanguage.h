#pragma once

#include "foundation/i18n/KwLanguageIniFile.h"
#include "foundation/i18n/KwMultiLang.h"

#include <QtCore/QString>

#include <memory>

// A language file that ships with the program (shell/Language), read as it
// stands, is the language in use for as long as this lives; built-in English
// afterwards.
class TShippedLanguage
{
public:
    explicit TShippedLanguage(const QString &AFileName)
    {
        TkwMultiLang::Sole()->SetLanguageFile(
            AFileName, std::make_unique<TkwLanguageIniFile>(QStringLiteral(QAB_LANGUAGE_FILES_DIR "/") + AFileName));
    }
    ~TShippedLanguage() { TkwMultiLang::Sole()->SetLanguageFile(QString(), nullptr); }
    TShippedLanguage(const TShippedLanguage &) = delete;
    TShippedLanguage &operator=(const TShippedLanguage &) = delete;
};
