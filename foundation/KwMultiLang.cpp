#include "foundation/KwMultiLang.h"

namespace {
const QString CEnglishLanguageFileName = QStringLiteral("English.lng");
const QString CLineBreakMarker = QStringLiteral("{CrLf}");
const QString CLineBreak = QStringLiteral("\r\n");
} // namespace

TkwMultiLang *TkwMultiLang::Sole(bool ACreate)
{
    return TSole<TkwMultiLang>::Get(ACreate);
}

TkwMultiLang::TkwMultiLang() = default;

TkwMultiLang::~TkwMultiLang() = default;

QString TkwMultiLang::CurrLanguageFileName() const
{
    return FCurrLanguageFileName.isEmpty() ? CEnglishLanguageFileName : FCurrLanguageFileName;
}

bool TkwMultiLang::CurrIsEnglishLanguage() const
{
    return !FLanguageIniFile
        || CurrLanguageFileName().compare(CEnglishLanguageFileName, Qt::CaseInsensitive) == 0;
}

void TkwMultiLang::SetLanguageFile(const QString &AFileName,
                                   std::unique_ptr<IkwLanguageStrings> ALanguageFile)
{
    FCurrLanguageFileName = AFileName;
    FLanguageIniFile = std::move(ALanguageFile);
}

QString TkwMultiLang::GetString(const QString &AName, const QString &ADefaultValue) const
{
    return GetCatalogueString(QStringLiteral("Strings"), AName, ADefaultValue);
}

QString TkwMultiLang::GetKwString(const QString &AName, const QString &ADefaultValue) const
{
    return GetCatalogueString(QStringLiteral("kwStrings"), AName, ADefaultValue);
}

QString TkwMultiLang::GetSectionValue(const QString &ASection, const QString &AName,
                                      const QString &ADefaultValue) const
{
    QString value;
    if (FLanguageIniFile && FLanguageIniFile->ReadString(ASection, AName, value))
        return value;
    return ADefaultValue;
}

QString TkwMultiLang::GetCatalogueString(const QString &ASection, const QString &AName,
                                         const QString &ADefaultValue) const
{
    if (CurrIsEnglishLanguage())
        return ADefaultValue;
    return UnFormat(GetSectionValue(ASection, AName, ADefaultValue));
}

QString TkwMultiLang::Format(const QString &AStr)
{
    QString result = AStr;
    return result.replace(CLineBreak, CLineBreakMarker);
}

QString TkwMultiLang::UnFormat(const QString &AStr)
{
    QString result = AStr;
    return result.replace(CLineBreakMarker, CLineBreak);
}
