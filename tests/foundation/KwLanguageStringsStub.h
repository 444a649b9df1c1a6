#pragma once

#include "foundation/KwLanguageStrings.h"
#include "foundation/KwMultiLang.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <initializer_list>
#include <memory>

// An in-memory language file for tests: sections and keys without regard to
// case, and a count of the reads made.
class TKwLanguageStringsStub : public IkwLanguageStrings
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
            FValues.insert(KeyOf(QString::fromUtf8(value.Section), QString::fromUtf8(value.Name)),
                           value.Value);
    }

    bool ReadString(const QString &ASection, const QString &AName, QString &AValue) const override
    {
        if (FReadCount)
            ++*FReadCount;
        const auto it = FValues.constFind(KeyOf(ASection, AName));
        if (it == FValues.constEnd())
            return false;
        AValue = *it;
        return true;
    }

    // Makes AFileName the engine's current language with these values loaded.
    static void Install(const QString &AFileName, std::initializer_list<TValue> AValues,
                        int *AReadCount = nullptr)
    {
        TkwMultiLang::Sole()->SetLanguageFile(
            AFileName, std::make_unique<TKwLanguageStringsStub>(AValues, AReadCount));
    }

private:
    static QString KeyOf(const QString &ASection, const QString &AName)
    {
        return ASection.toLower() + QLatin1Char('\n') + AName.toLower();
    }

    QHash<QString, QString> FValues;
    int *FReadCount;
};
