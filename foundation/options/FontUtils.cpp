/*
 * Writes a TFont as one line of text and reads it back field by field through TFieldReader, a
 * comma splitter that walks the text once. StyleNames ties each style flag to its name and fixes
 * the order in which styles are written and the names looked for when reading.
 */
#include "foundation/options/FontUtils.h"

#include "platform/graphics/Font.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QApplication>

#include <iterator>

namespace {

struct TStyleName
{
    TFontStyle Style;
    const char *Name;
};

constexpr TStyleName StyleNames[] = {
    {fsBold, "Bold"},
    {fsItalic, "Italic"},
    {fsUnderline, "Underline"},
    {fsStrikeOut, "Strikeout"},
};

// Splits the text at its commas one field at a time; every field after the
// first loses the one blank that follows its comma.
class TFieldReader
{
public:
    // Keeps a reference to AText, so the text must outlive the reader.
    explicit TFieldReader(const QString &AText) : FText(AText) {}

    // FPos passes the size only after the last field was taken; a text ending in a comma still has
    // one empty field left.
    bool AtEnd() const { return FPos > FText.size(); }

    // The next field up to its comma (or the end of the text).
    QString Next()
    {
        const qsizetype comma = FText.indexOf(u',', FPos);
        const qsizetype end = comma < 0 ? FText.size() : comma;
        QString field = FText.mid(FPos, end - FPos);
        // Without a comma end is the size, so FPos becomes size + 1 and AtEnd turns true.
        FPos = end + 1;
        return FFirst ? (FFirst = false, field) : WithoutLeadingBlank(field);
    }

    // Everything that is left.
    QString Rest()
    {
        // Takes the rest with its commas, so a colour text holding a comma stays whole.
        QString field = FPos <= FText.size() ? FText.mid(FPos) : QString();
        FPos = FText.size() + 1;
        return WithoutLeadingBlank(field);
    }

private:
    static QString WithoutLeadingBlank(QString AField)
    {
        if (AField.startsWith(u' '))
            AField.remove(0, 1);
        return AField;
    }

    const QString &FText;
    qsizetype FPos = 0;
    bool FFirst = true;
};

// The text between the outer brackets; false when they are missing.
bool Unbracket(const QString &AField, QString &AInner)
{
    if (AField.size() < 2 || !AField.startsWith(u'[') || !AField.endsWith(u']'))
        return false;
    AInner = AField.mid(1, AField.size() - 2);
    return true;
}

bool TryDecimal(const QString &AText, int &AValue)
{
    bool ok = false;
    const int value = AText.toInt(&ok, 10);
    if (ok)
        AValue = value;
    return ok;
}

} // namespace

QString TFontUtils::FontToString(const TFont &AFont, bool AIncludeColor)
{
    QStringList styles;
    for (const TStyleName &entry : StyleNames) {
        if (AFont.Style().testFlag(entry.Style))
            styles << QString::fromLatin1(entry.Name);
    }
    QString result = QStringLiteral("\"%1\", %2, [%3]")
                         .arg(AFont.Name(), QString::number(AFont.Size()), styles.join(u'|'));
    if (AIncludeColor)
        result += QStringLiteral(", [%1]").arg(TColorText::ColorToString(AFont.Color()));
    return result;
}

void TFontUtils::StringToFont(const QString &AFontStr, TFont &AFont, bool AIncludeColor)
{
    TFieldReader reader(AFontStr);

    // Example: for "\"Tahoma\", 9, [Bold|Italic], [clWindowText]" the reader yields "\"Tahoma\"",
    // "9", "[Bold|Italic]" and, through Rest, "[clWindowText]".
    const QString quotedName = reader.Next();
    if (quotedName.size() < 2)
        return;
    // The first and last characters are dropped as the quotes without being checked.
    AFont.SetName(quotedName.mid(1, quotedName.size() - 2));

    if (reader.AtEnd())
        return;
    int size = 0;
    // Base 10 only: "9.5" or "0x9" end the reading here, with the face name already set.
    if (!TryDecimal(reader.Next(), size))
        return;
    AFont.SetSize(size);

    if (reader.AtEnd())
        return;
    QString styleList;
    if (!Unbracket(reader.Next(), styleList))
        return;

    // The colour is read before the style is built, so a colour that cannot be read returns with
    // the style untouched.
    if (AIncludeColor) {
        QString colorText;
        TColor color = 0;
        if (!Unbracket(reader.Rest(), colorText) || !TColorText::TryStringToColor(colorText, color))
            return;
        AFont.SetColor(color);
    }

    // A leading '|' lets each name be looked for as "|Name": "Bold|Italic" becomes "|Bold|Italic";
    // an empty list "[]" matches nothing and clears the style.
    const QString styles = u'|' + styleList;
    TFontStyles style;
    for (const TStyleName &entry : StyleNames) {
        if (styles.contains(u'|' + QLatin1String(entry.Name), Qt::CaseSensitive))
            style |= entry.Style;
    }
    AFont.SetStyle(style);
}

QString TFontUtils::GetFontDescription(const TFont &AFont)
{
    return QStringLiteral("%1, %2").arg(AFont.Name(), QString::number(AFont.Size()));
}

void TFontUtils::AssignDefaultEnglishFontTo(TFont &AFont)
{
    AFont.SetName(QStringLiteral("MS Sans Serif"));
    AFont.SetSize(8);
    AFont.SetStyle({});
    AFont.SetCharset(DEFAULT_CHARSET);
    AFont.SetPitch(fpDefault);
    AFont.SetColor(TColors::clWindowText);
}

void TFontUtils::AssignSystemFontTo(TFont &AFont)
{
    // QApplication::font with a class name needs a widgets application; otherwise the platform's
    // general system font stands in.
    const QFont menuFont = qobject_cast<QApplication *>(QCoreApplication::instance())
                               ? QApplication::font("QMenu")
                               : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    AFont.AssignQFont(menuFont);
    AFont.SetCharset(DEFAULT_CHARSET);
    AFont.SetColor(TColors::clWindowText);
}
