#pragma once

#include "foundation/i18n/KwLanguageIniFile.h"
#include "foundation/i18n/KwMultiLang.h"

#include <QtCore/QString>

#include <initializer_list>
#include <memory>

// An in-memory language file for tests (sections and keys without regard to
// case), with a count of the reads made.
class TKwLanguageStringsStub : public TkwLanguageIniFile
{
public:
    struct TValue
    {
        const char *Section;
        const char *Name;
        QString Value;
    };

    TKwLanguageStringsStub(std::initializer_list<TValue> AValues, int *AReadCount = nullptr)
        : FReadCount(AReadCount)
    {
        for (const TValue &value : AValues)
            WriteString(QString::fromUtf8(value.Section), QString::fromUtf8(value.Name), value.Value);
    }

    bool ReadString(const QString &ASection, const QString &AName, QString &AValue) const override
    {
        if (FReadCount)
            ++*FReadCount;
        return TkwLanguageIniFile::ReadString(ASection, AName, AValue);
    }

    // Makes AFileName the engine's current language with these values loaded.
    static void Install(const QString &AFileName, std::initializer_list<TValue> AValues,
                        int *AReadCount = nullptr)
    {
        TkwMultiLang::Sole()->SetLanguageFile(
            AFileName, std::make_unique<TKwLanguageStringsStub>(AValues, AReadCount));
    }

private:
    int *FReadCount;
};
