/*
 * Reads ".skn" skin files into TkwSkinFile values. Load reads the whole file through
 * TMemoryStream, drops a UTF-8 byte-order mark and hands the text to Parse. Parse walks the lines
 * once while tracking the current section: palette roles go straight into a QPalette, and painter
 * and skin-info colours go into key maps. It throws EReadError through Fail at the first line it
 * cannot read. After the walk, each theme and skin-info colour is taken from its key or, when the
 * key is missing, derived from the parsed palette's Active colours.
 */
#include "ui/theme/KwSkinFile.h"

#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <optional>

namespace {

// Keys are lower case because Parse lowers every key before the lookup; a role name not listed
// here is passed over.
const QHash<QString, QPalette::ColorRole> &PaletteRoles()
{
    static const QHash<QString, QPalette::ColorRole> roles{
        {QStringLiteral("window"), QPalette::Window},
        {QStringLiteral("windowtext"), QPalette::WindowText},
        {QStringLiteral("base"), QPalette::Base},
        {QStringLiteral("alternatebase"), QPalette::AlternateBase},
        {QStringLiteral("text"), QPalette::Text},
        {QStringLiteral("button"), QPalette::Button},
        {QStringLiteral("buttontext"), QPalette::ButtonText},
        {QStringLiteral("brighttext"), QPalette::BrightText},
        {QStringLiteral("highlight"), QPalette::Highlight},
        {QStringLiteral("highlightedtext"), QPalette::HighlightedText},
        {QStringLiteral("link"), QPalette::Link},
        {QStringLiteral("linkvisited"), QPalette::LinkVisited},
        {QStringLiteral("tooltipbase"), QPalette::ToolTipBase},
        {QStringLiteral("tooltiptext"), QPalette::ToolTipText},
        {QStringLiteral("placeholdertext"), QPalette::PlaceholderText},
        {QStringLiteral("light"), QPalette::Light},
        {QStringLiteral("midlight"), QPalette::Midlight},
        {QStringLiteral("mid"), QPalette::Mid},
        {QStringLiteral("dark"), QPalette::Dark},
        {QStringLiteral("shadow"), QPalette::Shadow},
    };
    return roles;
}

struct TColorKeys
{
    QHash<QString, QColor> Values;  // lower-case key -> colour

    // The key is lowered here so the mixed-case names used in Parse match the lowered keys the map
    // holds; "CaptionColor" looks up "captioncolor".
    std::optional<QColor> Take(const char *AKey) const
    {
        const auto it = Values.constFind(QString::fromLatin1(AKey).toLower());
        if (it == Values.constEnd())
            return std::nullopt;
        return *it;
    }
    QColor Get(const char *AKey, const QColor &ADefault) const { return Take(AKey).value_or(ADefault); }
};

[[noreturn]] void Fail(const QString &AFileName, int ALine, const QString &AReason)
{
    // ALine is one-based, since Parse passes i + 1.
    throw EReadError(QStringLiteral("Invalid skin file \"%1\": line %2: %3").arg(AFileName).arg(ALine).arg(AReason));
}

} // namespace

TkwSkinFile TkwSkinFile::Load(const QString &AFileName)
{
    TMemoryStream stream;
    stream.LoadFromFile(AFileName);
    QByteArray bytes = stream.Bytes();
    // Only the UTF-8 mark is removed; the bytes are always decoded as UTF-8.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return Parse(QString::fromUtf8(bytes), AFileName);
}

TkwSkinFile TkwSkinFile::Parse(const QString &AText, const QString &AFileName)
{
    TkwSkinFile skin;
    QHash<QString, QColor> painter;
    QHash<QString, QColor> info;
    QPalette palette;
    QString section;
    // The trimmed() below also removes the '\r' of CRLF line ends from each line it inspects.
    const QStringList lines = AText.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        // This test comes before the blank and comment tests, so every line after the [StyleSheet]
        // header, blank and ';' lines included, goes into the style sheet, trimmed only at its two
        // ends.
        if (section == QLatin1String("stylesheet")) {
            // Everything after the header belongs to the style sheet.
            skin.FStyleSheet = lines.mid(i).join(QLatin1Char('\n')).trimmed();
            break;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                Fail(AFileName, i + 1, QStringLiteral("the section header \"%1\" has no closing bracket").arg(line));
            // Section names ignore case and inner blanks: "[ Palette ]" becomes "palette"; an
            // unknown name sends the lines after it to the skip below.
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq <= 0 rejects both a missing '=' (-1) and an empty key ("=red" gives 0); this runs in
        // every section, so unknown sections must also hold Name=Value lines.
        if (eq <= 0)
            Fail(AFileName, i + 1, QStringLiteral("\"%1\" is no Name=Value line").arg(line));
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        // Only Style counts in [Skin]; its other keys are ignored and never checked as colours.
        if (section == QLatin1String("skin")) {
            if (key == QLatin1String("style"))
                skin.FStyle = value;
            continue;
        }
        // Lines of unknown sections end here, after the Name=Value check but before the colour
        // check.
        if (section != QLatin1String("palette") && section != QLatin1String("painter")
            && section != QLatin1String("skininfo"))
            continue;
        // An empty or unrecognised value is an invalid colour and stops the parse.
        const QColor color = QColor::fromString(value);
        if (!color.isValid())
            Fail(AFileName, i + 1, QStringLiteral("\"%1\" is not a colour").arg(value));
        if (section == QLatin1String("palette")) {
            // "disabled.Button" cuts the nine characters of "disabled." and sets Button in the
            // Disabled group only; an unknown role such as "disabled.frame" is passed over,
            // although its value was already checked as a colour.
            const bool disabled = key.startsWith(QLatin1String("disabled."));
            const QString role = disabled ? key.mid(9) : key;
            const auto it = PaletteRoles().constFind(role);
            if (it == PaletteRoles().constEnd())
                continue;
            if (disabled)
                palette.setColor(QPalette::Disabled, *it, color);
            else
                palette.setColor(*it, color);  // every group: then refined by Disabled.
        } else if (section == QLatin1String("painter")) {
            // A repeated key replaces the earlier colour, here and in [SkinInfo].
            painter.insert(key, color);
        } else {
            info.insert(key, color);
        }
    }
    skin.FPalette = palette;

    // What the file leaves out follows the skin's palette.
    const TColorKeys colors{painter};
    // Roles the file left out are those of a default-constructed QPalette, so the derived colours
    // follow them too.
    const auto role = [&palette](QPalette::ColorRole ARole) { return palette.color(QPalette::Active, ARole); };
    TkwOfficeColorsRecord &c = skin.FColors;
    c.CaptionColor = colors.Get("CaptionColor", role(QPalette::Highlight));
    // Runs after CaptionColor is settled, so it darkens whichever caption colour won; with only
    // Highlight=#3366CC given, the HSV value 204 is divided by 1.3, giving about 157.
    c.CaptionColorTo = colors.Get("CaptionColorTo", c.CaptionColor.darker(130));
    c.CaptionFontColor = colors.Get("CaptionFontColor", role(QPalette::HighlightedText));
    c.SectionColor = colors.Get("SectionColor", role(QPalette::Window));
    c.SectionColorTo = colors.Get("SectionColorTo", role(QPalette::Button));
    c.BorderColor = colors.Get("BorderColor", role(QPalette::Mid));
    c.SplitterColor = colors.Get("SplitterColor", role(QPalette::Button));
    c.SeparatorColor = colors.Get("SeparatorColor", role(QPalette::Mid));
    c.SeparatorColorTo = colors.Get("SeparatorColorTo", role(QPalette::Light));
    // With no key this stays an invalid QColor, which HasNavPaneHeader reads as no header;
    // NavPaneHeaderColorTo is then invalid too unless it is given.
    skin.FNavPaneHeaderColor = colors.Get("NavPaneHeaderColor", QColor());
    skin.FNavPaneHeaderColorTo = colors.Get("NavPaneHeaderColorTo", skin.FNavPaneHeaderColor);
    // The header text falls back to the caption text colour as already resolved above.
    skin.FNavPaneHeaderTextColor = colors.Get("NavPaneHeaderTextColor", c.CaptionFontColor);

    const TColorKeys infoColors{info};
    TkwSkinInfoColors &s = skin.FSkinInfo;
    s.ContentEvenColor = infoColors.Get("ContentEvenColor", role(QPalette::Base));
    s.ContentOddColor = infoColors.Get("ContentOddColor", role(QPalette::AlternateBase));
    s.FormContentColor = infoColors.Get("FormContentColor", role(QPalette::Window));
    s.FormContentTextColor = infoColors.Get("FormContentTextColor", role(QPalette::WindowText));
    s.FormStatusBarTextColor = infoColors.Get("FormStatusBarTextColor", role(QPalette::WindowText));
    return skin;
}
