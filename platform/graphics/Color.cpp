/*
 * Converts colours between their settings-file text, the numeric TColor form and Qt's QColor. Text
 * conversion tries the ColorNames table first and falls back to plain numbers, so a colour with a
 * name is written and read as that name and any other as "$" plus eight hexadecimal digits.
 * ToQColor sorts a value into one of three cases: the two special values, a system colour resolved
 * through SystemColorRole and the current palette, or three channels read from the low bytes.
 */
#include "platform/graphics/Color.h"

#include "platform/core/Exception.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

#include <iterator>

namespace {

// Links a colour constant with the exact name written to and read from text.
struct TColorName
{
    TColor Color;
    const char *Name;
};

// The names the settings files use; a stored text keeps its meaning only as
// long as these stay as they are.
constexpr TColorName ColorNames[] = {
    {TColors::clBlack, "clBlack"},
    {TColors::clMaroon, "clMaroon"},
    {TColors::clGreen, "clGreen"},
    {TColors::clOlive, "clOlive"},
    {TColors::clNavy, "clNavy"},
    {TColors::clPurple, "clPurple"},
    {TColors::clTeal, "clTeal"},
    {TColors::clGray, "clGray"},
    {TColors::clSilver, "clSilver"},
    {TColors::clRed, "clRed"},
    {TColors::clLime, "clLime"},
    {TColors::clYellow, "clYellow"},
    {TColors::clBlue, "clBlue"},
    {TColors::clFuchsia, "clFuchsia"},
    {TColors::clAqua, "clAqua"},
    {TColors::clWhite, "clWhite"},
    {TColors::clMoneyGreen, "clMoneyGreen"},
    {TColors::clSkyBlue, "clSkyBlue"},
    {TColors::clCream, "clCream"},
    {TColors::clMedGray, "clMedGray"},
    {TColors::clActiveBorder, "clActiveBorder"},
    {TColors::clActiveCaption, "clActiveCaption"},
    {TColors::clAppWorkSpace, "clAppWorkSpace"},
    {TColors::clBackground, "clBackground"},
    {TColors::clBtnFace, "clBtnFace"},
    {TColors::clBtnHighlight, "clBtnHighlight"},
    {TColors::clBtnShadow, "clBtnShadow"},
    {TColors::clBtnText, "clBtnText"},
    {TColors::clCaptionText, "clCaptionText"},
    {TColors::clDefault, "clDefault"},
    {TColors::clGradientActiveCaption, "clGradientActiveCaption"},
    {TColors::clGradientInactiveCaption, "clGradientInactiveCaption"},
    {TColors::clGrayText, "clGrayText"},
    {TColors::clHighlight, "clHighlight"},
    {TColors::clHighlightText, "clHighlightText"},
    {TColors::clHotLight, "clHotLight"},
    {TColors::clInactiveBorder, "clInactiveBorder"},
    {TColors::clInactiveCaption, "clInactiveCaption"},
    {TColors::clInactiveCaptionText, "clInactiveCaptionText"},
    {TColors::clInfoBk, "clInfoBk"},
    {TColors::clInfoText, "clInfoText"},
    {TColors::clMenu, "clMenu"},
    {TColors::clMenuBar, "clMenuBar"},
    {TColors::clMenuHighlight, "clMenuHighlight"},
    {TColors::clMenuText, "clMenuText"},
    {TColors::clNone, "clNone"},
    {TColors::clScrollBar, "clScrollBar"},
    {TColors::cl3DDkShadow, "cl3DDkShadow"},
    {TColors::cl3DLight, "cl3DLight"},
    {TColors::clWindow, "clWindow"},
    {TColors::clWindowFrame, "clWindowFrame"},
    {TColors::clWindowText, "clWindowText"},
};

// Reads an optional sign, then a decimal number, or a hexadecimal one after "$" or "0x". Up to
// eight hex digits are taken as the 32 bits as they stand, so "$FF000008" gives clWindowText. A
// decimal number must fit a signed 32-bit value, so "2147483648" fails while "-2147483648" passes.
// AValue is left untouched when the answer is false.
bool TryTextToNumber(const QString &AText, TColor &AValue)
{
    QString text = AText.trimmed();
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.startsWith(u'-');
        text.remove(0, 1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text.remove(0, 2);
    }
    // The digit limits keep toLongLong from reading anything wider than 32 bits: at most 8 hex
    // digits or 10 decimal ones.
    if (text.isEmpty() || text.size() > (base == 16 ? 8 : 10))
        return false;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, base);
    // A negative decimal may reach one further than a positive one, which is the range of a signed
    // 32-bit value.
    if (!ok || (base == 10 && value > 0x7FFFFFFFLL + (negative ? 1 : 0)))
        return false;
    // Negating before the cast to 32 bits keeps the two's-complement form, so "-1" becomes
    // 0xFFFFFFFF.
    AValue = static_cast<TColor>(static_cast<quint32>(negative ? -value : value));
    return true;
}

// The palette role of a system colour and the group it is taken from.
bool SystemColorRole(int AIndex, QPalette::ColorGroup &AGroup, QPalette::ColorRole &ARole)
{
    // Every role is read from the active group except grey text, which takes the disabled text
    // colour. Index 25 and anything past 30 have no role and give false.
    AGroup = QPalette::Active;
    switch (AIndex) {
    case 0: ARole = QPalette::Mid; return true;                 // scroll bar
    case 1: ARole = QPalette::Window; return true;              // desktop
    case 2: ARole = QPalette::Highlight; return true;           // active caption
    case 3: ARole = QPalette::Mid; return true;                 // inactive caption
    case 4: ARole = QPalette::Window; return true;              // menu
    case 5: ARole = QPalette::Base; return true;                // window
    case 6: ARole = QPalette::Shadow; return true;              // window frame
    case 7: ARole = QPalette::WindowText; return true;          // menu text
    case 8: ARole = QPalette::WindowText; return true;          // window text
    case 9: ARole = QPalette::HighlightedText; return true;     // caption text
    case 10: ARole = QPalette::Button; return true;             // active border
    case 11: ARole = QPalette::Button; return true;             // inactive border
    case 12: ARole = QPalette::Dark; return true;               // application work space
    case 13: ARole = QPalette::Highlight; return true;
    case 14: ARole = QPalette::HighlightedText; return true;
    case 15: ARole = QPalette::Button; return true;             // button face
    case 16: ARole = QPalette::Dark; return true;               // button shadow
    case 17: AGroup = QPalette::Disabled; ARole = QPalette::Text; return true;  // grey text
    case 18: ARole = QPalette::ButtonText; return true;
    case 19: ARole = QPalette::WindowText; return true;         // inactive caption text
    case 20: ARole = QPalette::Light; return true;              // button highlight
    case 21: ARole = QPalette::Shadow; return true;             // 3-D dark shadow
    case 22: ARole = QPalette::Midlight; return true;           // 3-D light
    case 23: ARole = QPalette::ToolTipText; return true;        // info text
    case 24: ARole = QPalette::ToolTipBase; return true;        // info background
    case 26: ARole = QPalette::Link; return true;               // hot light
    case 27: ARole = QPalette::Highlight; return true;          // gradient active caption
    case 28: ARole = QPalette::Mid; return true;                // gradient inactive caption
    case 29: ARole = QPalette::Highlight; return true;          // menu highlight
    case 30: ARole = QPalette::Window; return true;             // menu bar
    default: return false;
    }
}

} // namespace

// A linear search for the first table entry with the same value; the name comes back with the
// letter case it has in the table.
bool TColorText::ColorToIdent(TColor AColor, QString &AIdent)
{
    for (const TColorName &entry : ColorNames) {
        if (entry.Color == AColor) {
            AIdent = QString::fromLatin1(entry.Name);
            return true;
        }
    }
    return false;
}

bool TColorText::IdentToColor(const QString &AIdent, TColor &AColor)
{
    // Surrounding blanks and letter case are ignored, so " CLRED " gives clRed.
    const QString ident = AIdent.trimmed();
    for (const TColorName &entry : ColorNames) {
        if (ident.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0) {
            AColor = entry.Color;
            return true;
        }
    }
    return false;
}

QString TColorText::ColorToString(TColor AColor)
{
    QString ident;
    if (ColorToIdent(AColor, ident))
        return ident;
    // Unnamed values, system ones included, are written as all 32 bits in eight upper-case hex
    // digits. For example, 0x123456 gives "$00123456" and system index 25 gives "$FF000019".
    // TryTextToNumber reads both back to the same value.
    return u'$' + QString::number(static_cast<quint32>(AColor), 16).toUpper().rightJustified(8, u'0');
}

bool TColorText::TryStringToColor(const QString &AText, TColor &AColor)
{
    // Names are tried first, so a text that is a name is never read as a number.
    return IdentToColor(AText, AColor) || TryTextToNumber(AText, AColor);
}

TColor TColorText::StringToColor(const QString &AText)
{
    TColor color = 0;
    if (!TryStringToColor(AText, color))
        throw EConvertError(QStringLiteral("'%1' is not a valid colour").arg(AText));
    return color;
}

QColor TColorText::ToQColor(TColor AColor)
{
    // Both special values must be caught here. Their high byte is not 0xFF, so they would
    // otherwise fall through to the channel decoding below and show as a solid colour.
    if (AColor == TColors::clNone || AColor == TColors::clDefault)
        return QColor(Qt::transparent);
    const quint32 value = static_cast<quint32>(AColor);
    // A high byte of 0xFF marks a system colour, and its low byte is the index that
    // SystemColorRole maps. For example, clWindowText (index 8) takes the active WindowText
    // colour; an index without a role shows black.
    if ((value & 0xFF000000u) == 0xFF000000u) {
        QPalette::ColorGroup group = QPalette::Active;
        QPalette::ColorRole role = QPalette::WindowText;
        if (!SystemColorRole(static_cast<int>(value & 0xFFu), group, role))
            return QColor(Qt::black);
        // Without a running GUI application there is no desktop palette, so Qt's default palette
        // is used instead.
        const QPalette palette = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                     ? QGuiApplication::palette()
                                     : QPalette();
        return palette.color(group, role);
    }
    // Any other value is 0x00BBGGRR. For example, clMaroon (0x000080) gives red 128, green 0 and
    // blue 0; bits above the blue byte are ignored.
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

TColor TColorText::FromQColor(const QColor &AColor)
{
    // toRgb first turns an HSV, HSL or CMYK colour into red, green and blue. Alpha is dropped, so
    // a fully transparent QColor comes back opaque.
    const QColor rgb = AColor.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}
