#include "tools/export/HtmlFileWriter.h"

#include "foundation/files/FileUtils.h"
#include "persistence/views/GridColumnInfo.h"
#include "persistence/views/GridViewSetting.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Every character that could end a text or an attribute value as its
// entity, every line break (CR LF, CR or LF) as a line-break element.
QString EscapeHtmlText(const QString &AText)
{
    QString result;
    result.reserve(AText.size() + AText.size() / 8);
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText.at(i);
        switch (c.unicode()) {
        case u'&': result += QLatin1String("&amp;"); break;
        case u'<': result += QLatin1String("&lt;"); break;
        case u'>': result += QLatin1String("&gt;"); break;
        case u'"': result += QLatin1String("&quot;"); break;
        case u'\'': result += QLatin1String("&#39;"); break;
        case u'\r':
            if (i + 1 < AText.size() && AText.at(i + 1) == u'\n')
                ++i;
            result += QLatin1String("<br>");
            break;
        case u'\n': result += QLatin1String("<br>"); break;
        default: result += c;
        }
    }
    return result;
}

// Width × 100 / total, to the nearest whole number, halves to even.
int WidthPercent(int AWidth, int ATotal)
{
    return static_cast<int>(std::nearbyint(static_cast<double>(AWidth) * 100.0 / ATotal));
}

// The template with every placeholder replaced in one pass from the left,
// so that no inserted text is searched again.
QString FillTemplate(const QString &ATemplate, const QString &ATitle, const QString &AHeader, const QString &AContent)
{
    static const QRegularExpression placeholders(QStringLiteral("%(title|gridheader|gridcontent)%"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = placeholders.globalMatch(ATemplate);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(ATemplate).mid(from, match.capturedStart() - from);
        const QString name = match.captured(1).toLower();
        if (name == QLatin1String("title"))
            result += ATitle;
        else if (name == QLatin1String("gridheader"))
            result += AHeader;
        else
            result += AContent;
        from = match.capturedEnd();
    }
    result += QStringView(ATemplate).mid(from);
    return result;
}

} // namespace

THtmlFileWriter::THtmlFileWriter(const QString &AHtmlFile, const QString &AHtmlTemplateFile, const QString &ATitle,
                                 bool AIncludeComment)
    : FHtmlFile(AHtmlFile), FHtmlTemplateFile(AHtmlTemplateFile), FTitle(ATitle), FIncludeComment(AIncludeComment)
{
}

void THtmlFileWriter::SetGridViewSetting(TGridViewSetting *AGridViewSetting)
{
    FGridViewSetting = AGridViewSetting;
}

QString THtmlFileWriter::CellText(const QString &AValue)
{
    if (AValue.isEmpty())
        return QStringLiteral("&nbsp;");
    return EscapeHtmlText(AValue);
}

bool THtmlFileWriter::IsLinkField(const QString &AFieldName)
{
    return AFieldName.endsWith(QLatin1String("WebPage"), Qt::CaseInsensitive) ||
           AFieldName.endsWith(QLatin1String("URL"), Qt::CaseInsensitive) ||
           AFieldName.compare(QLatin1String("C_Location"), Qt::CaseInsensitive) == 0;
}

QString THtmlFileWriter::LinkAddress(const QString &AValue)
{
    // A browser drops tabs and line breaks anywhere in an address.
    QString address;
    address.reserve(AValue.size());
    for (const QChar c : AValue) {
        if (c != u'\t' && c != u'\r' && c != u'\n')
            address += c;
    }
    return address;
}

bool THtmlFileWriter::IsSafeLinkTarget(const QString &AValue)
{
    // The scheme as a browser finds it: tabs and line breaks are dropped
    // anywhere, control characters and blanks at the start ("java<TAB>script:"
    // and "\x01javascript:" are scripts). Every control, blank and format
    // character is dropped here, wherever it stands, so that no engine finds
    // a scheme this check does not see.
    QString address;
    address.reserve(AValue.size());
    for (const QChar c : AValue) {
        const char16_t code = c.unicode();
        if (code <= 0x20 || (code >= 0x7F && code <= 0x9F) || c.isSpace() || c.category() == QChar::Other_Format)
            continue;
        address += c;
    }
    // A scheme is letters, digits, "+", "-" and "." after a first letter,
    // ended by a colon; without one the address is relative to the page.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):"));
    const QRegularExpressionMatch match = scheme.match(address);
    if (!match.hasMatch())
        return true;
    const QString name = match.captured(1).toLower();
    return name == QLatin1String("http") || name == QLatin1String("https") || name == QLatin1String("ftp") ||
           name == QLatin1String("mailto");
}

bool THtmlFileWriter::IsFieldShown(const TExportableFieldInfo &AField) const
{
    if (AField.FieldName.compare(QLatin1String("C_Comment"), Qt::CaseInsensitive) == 0 && FIncludeComment)
        return true;
    if (AField.Width == 0)
        return false;
    if (FGridViewSetting) {
        if (const TGridColumnInfo *column = FGridViewSetting->FindColumn(AField.ColumnName))
            return column->Visible();
    }
    return true;
}

void THtmlFileWriter::WriteHeader(const TExportableFieldInfoDynArray &AExportFields)
{
    FFields = AExportFields;
    // A shown field without a width of its own (the comment, when asked for)
    // is given the widest shown column's: at 0% it would be squeezed to a
    // letter a line.
    int widest = 0;
    for (const TExportableFieldInfo &field : FFields) {
        if (IsFieldShown(field))
            widest = std::max(widest, field.Width);
    }
    const auto shownWidth = [widest](const TExportableFieldInfo &AField) {
        return AField.Width > 0 ? AField.Width : widest;
    };
    int total = 0;
    for (const TExportableFieldInfo &field : FFields) {
        if (IsFieldShown(field))
            total += shownWidth(field);
    }
    QString cells;
    for (const TExportableFieldInfo &field : FFields) {
        if (!IsFieldShown(field))
            continue;
        QString width;
        if (total >= 1)
            width = QStringLiteral(" width=\"%1%\"").arg(WidthPercent(shownWidth(field), total));
        cells += QStringLiteral("<th%1>%2</th>").arg(width, CellText(field.DisplayName));
    }
    FGridHeader = QStringLiteral("<tr>%1</tr>").arg(cells);
}

void THtmlFileWriter::WriteRecord(const QList<Variant> &AValues)
{
    QString cells;
    for (qsizetype i = 0; i < FFields.size(); ++i) {
        const TExportableFieldInfo &field = FFields.at(i);
        if (!IsFieldShown(field))
            continue;
        const QString value = i < AValues.size() && !AValues.at(i).isNull() ? AValues.at(i).toString() : QString();
        QString cell = CellText(value);
        if (!value.isEmpty() && IsLinkField(field.FieldName) && IsSafeLinkTarget(value))
            cell = QStringLiteral("<a href=\"%1\" target=\"_blank\">%2</a>")
                       .arg(EscapeHtmlText(LinkAddress(value)), cell);
        cells += QStringLiteral("<td>") + cell + QStringLiteral("</td>");
    }
    FGridContent.append(QStringLiteral("<tr>") + cells + QStringLiteral("</tr>"));
}

void THtmlFileWriter::Save()
{
    const QString templateText = TFileUtils::ReadTextFile(FHtmlTemplateFile);
    QString content;
    for (const QString &row : FGridContent) {
        content += row;
        content += QLatin1String("\r\n");
    }
    const QString text = FillTemplate(templateText, EscapeHtmlText(FTitle), FGridHeader, content);
    TFileUtils::WriteUTF8File(FHtmlFile, text);
}
