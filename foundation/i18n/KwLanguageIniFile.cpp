/*
 * Reads and writes the header values of a language file in section "General". Every getter goes
 * through the overriding ReadString with a default, and integer values are parsed with
 * TryTextToInteger. Language IDs are stored as hexadecimal text. Font defaults come from the menu
 * font, and the largest size also depends on Far-East or Middle-East support. Setters change the
 * memory copy only, through WriteString.
 */
#include "foundation/i18n/KwLanguageIniFile.h"

#include "foundation/i18n/KwMenuFont.h"
#include "foundation/i18n/LanguageIds.h"

const QString TkwLanguageIniFile::CGeneral = QStringLiteral("General");

namespace {
// AText as hexadecimal digits only (no sign, prefix or blank); false otherwise.
bool TryHexToInteger(const QString &AText, int &AValue)
{
    // At most seven hexadecimal digits, so the value always fits in an int (0xFFFFFFF at most); an
    // empty text is rejected.
    if (AText.isEmpty() || AText.size() > 7)
        return false;
    // Each character must be a hexadecimal digit. A sign, a "0x" prefix or a blank fails the test
    // even where toInt would accept it: " 0C" fails.
    for (const QChar c : AText) {
        if (!(c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))))
            return false;
    }
    bool ok = false;
    AValue = AText.toInt(&ok, 16);
    return ok;
}

QString HexText(int AValue)
{
    // Upper-case digits, zero-padded to two: 9 gives "09", 26 gives "1A", 0x404 gives "404".
    return QStringLiteral("%1").arg(AValue, 2, 16, QLatin1Char('0')).toUpper();
}

QStringList Items(const QString &AText)
{
    // An empty value gives no items, not the single empty item that split would return.
    return AText.isEmpty() ? QStringList() : AText.split(QLatin1Char(','));
}

bool FarOrMiddleEast()
{
    return TLanguageIds::FarEastLanguageSupport() || TLanguageIds::MiddleEastLanguageSupport();
}
} // namespace

TkwLanguageIniFile::TkwLanguageIniFile(const QString &AFileName) : TUTF8IniFile(AFileName) {}

TkwLanguageIniFile::~TkwLanguageIniFile() = default;

bool TkwLanguageIniFile::ReadString(const QString &ASection, const QString &AName, QString &AValue) const
{
    // Reading leaves the memory copy as it is.
    auto *self = const_cast<TkwLanguageIniFile *>(this);
    // ValueExists tells a key that is present but empty apart from a missing key. A missing key
    // leaves AValue untouched, as IkwLanguageStrings requires.
    if (!self->ValueExists(ASection, AName))
        return false;
    AValue = self->TUTF8IniFile::ReadString(ASection, AName, QString());
    return true;
}

QString TkwLanguageIniFile::ReadHeader(const char *AKey, const QString &ADefault) const
{
    QString value = ADefault;
    // A missing key keeps ADefault, but a key present with an empty value gives an empty text.
    ReadString(CGeneral, QLatin1String(AKey), value);
    return value;
}

int TkwLanguageIniFile::ReadHeaderInteger(const char *AKey, int ADefault) const
{
    int value = ADefault;
    // An empty or non-numeric value gives ADefault.
    if (!TCustomIniFile::TryTextToInteger(ReadHeader(AKey, QString()), value))
        return ADefault;
    return value;
}

void TkwLanguageIniFile::WriteHeader(const char *AKey, const QString &AValue)
{
    WriteString(CGeneral, QLatin1String(AKey), AValue);
}

QString TkwLanguageIniFile::LanguageName() const
{
    return ReadHeader("LanguageName", QString());
}

void TkwLanguageIniFile::SetLanguageName(const QString &AValue)
{
    WriteHeader("LanguageName", AValue);
}

int TkwLanguageIniFile::LangID() const
{
    int value = 0;
    // A missing key reads as empty text, which fails the hexadecimal test and gives LangEnglish;
    // "0C" gives 12.
    return TryHexToInteger(ISO3LangID(), value) ? value : TLanguageIds::LangEnglish;
}

void TkwLanguageIniFile::SetLangID(int AValue)
{
    SetISO3LangID(HexText(AValue));
}

QList<int> TkwLanguageIniFile::SubLangIDs() const
{
    QList<int> result;
    for (const QString &item : ISO3SubLangIDs()) {
        int value = 0;
        // An unreadable item becomes 0 instead of being dropped, so positions match the stored
        // list.
        result.append(TryHexToInteger(item, value) ? value : 0);
    }
    return result;
}

void TkwLanguageIniFile::SetSubLangIDs(const QList<int> &AValue)
{
    QStringList items;
    for (const int id : AValue)
        items.append(HexText(id));
    SetISO3SubLangIDs(items);
}

QString TkwLanguageIniFile::ISO3LangID() const
{
    return ReadHeader("LangID", QString());
}

void TkwLanguageIniFile::SetISO3LangID(const QString &AValue)
{
    WriteHeader("LangID", AValue);
}

QStringList TkwLanguageIniFile::ISO3SubLangIDs() const
{
    return Items(ReadHeader("SubLangIDs", QString()));
}

void TkwLanguageIniFile::SetISO3SubLangIDs(const QStringList &AValue)
{
    WriteHeader("SubLangIDs", AValue.join(QLatin1Char(',')));
}

QString TkwLanguageIniFile::TranslatorName() const
{
    return ReadHeader("TranslatorName", QString());
}

void TkwLanguageIniFile::SetTranslatorName(const QString &AValue)
{
    WriteHeader("TranslatorName", AValue);
}

QString TkwLanguageIniFile::TranslatorEmail() const
{
    return ReadHeader("TranslatorEmail", QString());
}

void TkwLanguageIniFile::SetTranslatorEmail(const QString &AValue)
{
    WriteHeader("TranslatorEmail", AValue);
}

bool TkwLanguageIniFile::UseSystemFont() const
{
    // The default is 1, so a missing key means true, and only "0" means false.
    return ReadHeaderInteger("UseSystemFont", 1) != 0;
}

void TkwLanguageIniFile::SetUseSystemFont(bool AValue)
{
    WriteHeader("UseSystemFont", AValue ? QStringLiteral("1") : QStringLiteral("0"));
}

int TkwLanguageIniFile::FontSize() const
{
    // The default is computed on each read from the current menu font.
    return ReadHeaderInteger("FontSize", TkwMenuFont::PointSize());
}

void TkwLanguageIniFile::SetFontSize(int AValue)
{
    WriteHeader("FontSize", QString::number(AValue));
}

int TkwLanguageIniFile::LargerFontSize() const
{
    // With the system font the stored "LargerFontSize" is ignored: a 9-point menu font and the
    // default increment give 11.
    if (UseSystemFont())
        return TkwMenuFont::PointSize() + ReadHeaderInteger("LargerFontSizeInc", 2);
    return ReadHeaderInteger("LargerFontSize", 10);
}

void TkwLanguageIniFile::SetLargerFontSize(int AValue)
{
    WriteHeader("LargerFontSize", QString::number(AValue));
}

int TkwLanguageIniFile::LargestFontSize() const
{
    if (UseSystemFont()) {
        // -1 marks "not given", so a missing, unreadable or negative increment falls back: 9 + 4 =
        // 13 without Far-East or Middle-East support.
        int increment = ReadHeaderInteger("LargestFontSizeInc", -1);
        if (increment < 0)
            increment = FarOrMiddleEast() ? 2 : 4;
        return TkwMenuFont::PointSize() + increment;
    }
    return ReadHeaderInteger("LargestFontSize", 12);
}

void TkwLanguageIniFile::SetLargestFontSize(int AValue)
{
    WriteHeader("LargestFontSize", QString::number(AValue));
}

QString TkwLanguageIniFile::FontName() const
{
    // The menu font's family is read on each call and used only when "FontName" is missing.
    return ReadHeader("FontName", TkwMenuFont::Font().family());
}

void TkwLanguageIniFile::SetFontName(const QString &AValue)
{
    WriteHeader("FontName", AValue);
}

int TkwLanguageIniFile::FontCharset() const
{
    return ReadHeaderInteger("FontCharset", 1);
}

void TkwLanguageIniFile::SetFontCharset(int AValue)
{
    WriteHeader("FontCharset", QString::number(AValue));
}
