/*
 * Tests the HTML writer, which fills a template's title, grid header and grid content
 * placeholders. It writes a header row of percentage widths and one table row per record. Body
 * runs the writer's full sequence (optional grid view setting, header, records, save) against a
 * small template and returns the output without its byte order mark. The tests cover rounding,
 * HTML escaping, which cell values become links, the placeholders' case, columns left out, and a
 * missing template.
 */
#include "tools/export/HtmlFileWriter.h"

#include "foundation/files/FileUtils.h"
#include "persistence/views/GridViewSetting.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

class HtmlFileWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FTemplate = FDir.filePath(QStringLiteral("template.htm"));
        // The three placeholders are written in different letter cases to show that matching
        // ignores case.
        TFileUtils::WriteUTF8File(FTemplate, QStringLiteral("<html><title>%Title%</title>\n<table>%gridheader%\n"
                                                            "%GRIDCONTENT%</table></html>"));
        FOut = FDir.filePath(QStringLiteral("out.htm"));
    }

    QString Written() const
    {
        QFile file(FOut);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Expects the UTF-8 byte order mark, then decodes only the bytes after it.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        return QString::fromUtf8(bytes.mid(3));
    }

    QString Body(const TExportableFieldInfoDynArray &AFields, const QList<QList<Variant>> &ARows,
                 bool AIncludeComment = false, TGridViewSetting *ASetting = nullptr,
                 const QString &ATitle = QStringLiteral("T"))
    {
        // The grid view setting is set before WriteHeader, so it can decide which columns are
        // shown.
        THtmlFileWriter writer(FOut, FTemplate, ATitle, AIncludeComment);
        writer.SetGridViewSetting(ASetting);
        writer.WriteHeader(AFields);
        for (const QList<Variant> &row : ARows)
            writer.WriteRecord(row);
        writer.Save();
        return Written();
    }

    QTemporaryDir FDir;
    QString FTemplate;
    QString FOut;
};

TEST_F(HtmlFileWriterTest, HeaderWidthsArePercentsRoundedHalfToEven)
{
    // Widths 100, 100 and 200 add up to 400: 100/400 gives 25% and 200/400 gives 50%.
    const QString widths = Body({{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("cA"), 100},
                                 {QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("cB"), 100},
                                 {QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("cC"), 200}},
                                {});
    EXPECT_TRUE(widths.contains(QStringLiteral(
        "<tr><th width=\"25%\">a</th><th width=\"25%\">b</th><th width=\"50%\">c</th></tr>")))
        << widths.toStdString();
    // 1/8 = 12.5% goes to 12, 7/8 = 87.5% to 88.
    const QString halves = Body({{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("cA"), 1},
                                 {QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("cB"), 7}},
                                {});
    EXPECT_TRUE(halves.contains(QStringLiteral("<th width=\"12%\">a</th><th width=\"88%\">b</th>")))
        << halves.toStdString();
}

TEST_F(HtmlFileWriterTest, EveryTextIsEscapedAndOnlySafeLinksAreLinks)
{
    struct TCase
    {
        QString FieldName;
        QString Value;
        QString Cell;
    };
    const TCase cases[] = {
        {QStringLiteral("C_Name"), QStringLiteral("<script>alert(1)</script>"),
         QStringLiteral("<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>")},
        {QStringLiteral("C_Name"), QStringLiteral("Tom &amp; Jerry"), QStringLiteral("<td>Tom &amp;amp; Jerry</td>")},
        {QStringLiteral("C_Name"), QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("<td>a<br>b<br>c<br>d</td>")},
        {QStringLiteral("C_Name"), QString(), QStringLiteral("<td>&nbsp;</td>")},
        {QStringLiteral("C_HomeWebPage"), QStringLiteral("http://x.org/\" onclick=\"evil()"),
         QStringLiteral("<td><a href=\"http://x.org/&quot; onclick=&quot;evil()\" target=\"_blank\">"
                        "http://x.org/&quot; onclick=&quot;evil()</a></td>")},
        {QStringLiteral("C_HomeWebPage"), QStringLiteral("www.x.org/it's"),
         QStringLiteral("<td><a href=\"www.x.org/it&#39;s\" target=\"_blank\">www.x.org/it&#39;s</a></td>")},
        {QStringLiteral("C_URL"), QStringLiteral("JavaScript:alert(1)"), QStringLiteral("<td>JavaScript:alert(1)</td>")},
        {QStringLiteral("C_Location"), QStringLiteral("mailto:a@b.c"),
         QStringLiteral("<td><a href=\"mailto:a@b.c\" target=\"_blank\">mailto:a@b.c</a></td>")},
        {QStringLiteral("C_HomeWebPage"), QString(), QStringLiteral("<td>&nbsp;</td>")},
    };
    for (const TCase &c : cases) {
        const QString html = Body({{c.FieldName, QStringLiteral("Cap"), QStringLiteral("col"), 10}}, {{c.Value}});
        EXPECT_TRUE(html.contains(QStringLiteral("<tr>") + c.Cell + QStringLiteral("</tr>\r\n")))
            << c.Value.toStdString() << "\n" << html.toStdString();
    }
}

// Browsers drop tabs and line breaks from an address and control characters
// and blanks before it: a scheme hidden by them is still a script, in every
// column that links.
TEST_F(HtmlFileWriterTest, ASchemeHiddenByTabsLineBreaksOrControlCharactersIsNoLink)
{
    const QStringList linkFields = {QStringLiteral("C_PersonalWebPage"), QStringLiteral("C_BusinessWebPage"),
                                    QStringLiteral("C_URL"),            QStringLiteral("C_SoftwareURL"),
                                    QStringLiteral("C_WebmailURL"),     QStringLiteral("C_Location")};
    const QString scripts[] = {
        QStringLiteral("java\tscript:alert(4)"),
        QStringLiteral("javascript\t:alert(4)"),
        QStringLiteral("java\nscript:alert(4)"),
        QStringLiteral("java\r\nscript:alert(4)"),
        QStringLiteral("\x01javascript:alert(4)"),
        QStringLiteral("\x1F\x7Fjavascript:alert(4)"),
        QStringLiteral(" \t javascript:alert(4)"),
        QString(QChar(0)) + QStringLiteral("javascript:alert(4)"),
        QString(QChar(0xFEFF)) + QStringLiteral("javascript:alert(4)"),
        QStringLiteral("j\u00A0avascript:alert(4)"),
        QStringLiteral("JaVaScRiPt:alert(4)"),
        QStringLiteral("vbscript:msgbox(4)"),
        QStringLiteral("data:text/html,<script>alert(4)</script>"),
        QStringLiteral("file:///etc/passwd"),
    };
    for (const QString &field : linkFields) {
        for (const QString &value : scripts) {
            const QString html = Body({{field, QStringLiteral("Cap"), QStringLiteral("col"), 10}}, {{value}});
            EXPECT_FALSE(html.contains(QStringLiteral("<a "))) << field.toStdString() << " " << value.toStdString();
            // Each rejected value must still appear, as the same escaped cell text CellText gives.
            EXPECT_TRUE(html.contains(QStringLiteral("<td>") + THtmlFileWriter::CellText(value) +
                                      QStringLiteral("</td>")))
                << field.toStdString() << " " << value.toStdString();
        }
    }

    // Addresses of the safe schemes and addresses without scheme stay
    // links; the link's address leaves out the line breaks the text shows.
    const struct
    {
        QString Value;
        QString Cell;
    } links[] = {
        {QStringLiteral("http://example.com/a"),
         QStringLiteral("<a href=\"http://example.com/a\" target=\"_blank\">http://example.com/a</a>")},
        {QStringLiteral(" HTTPS://example.com"),
         QStringLiteral("<a href=\" HTTPS://example.com\" target=\"_blank\"> HTTPS://example.com</a>")},
        {QStringLiteral("ftp://files.example.com"),
         QStringLiteral("<a href=\"ftp://files.example.com\" target=\"_blank\">ftp://files.example.com</a>")},
        {QStringLiteral("mailto:ann@example.org"),
         QStringLiteral("<a href=\"mailto:ann@example.org\" target=\"_blank\">mailto:ann@example.org</a>")},
        {QStringLiteral("www.example.com"),
         QStringLiteral("<a href=\"www.example.com\" target=\"_blank\">www.example.com</a>")},
        {QStringLiteral("http://example.com/\r\nlong"),
         QStringLiteral("<a href=\"http://example.com/long\" target=\"_blank\">http://example.com/<br>long</a>")},
    };
    for (const QString &field : linkFields) {
        for (const auto &link : links) {
            const QString html = Body({{field, QStringLiteral("Cap"), QStringLiteral("col"), 10}}, {{link.Value}});
            EXPECT_TRUE(html.contains(QStringLiteral("<td>") + link.Cell + QStringLiteral("</td>")))
                << field.toStdString() << " " << link.Value.toStdString() << "\n" << html.toStdString();
        }
    }
}

TEST_F(HtmlFileWriterTest, TitleAndCaptionsAreEscapedAndPlaceholdersIgnoreCase)
{
    const QString html = Body({{QStringLiteral("A"), QStringLiteral("<b>&"), QStringLiteral("cA"), 10}},
                              {{QStringLiteral("%title%")}}, false, nullptr, QStringLiteral("A <i>&\"' title"));
    // The title and caption are escaped, and a placeholder's text inside a cell is left as it is.
    // Every output line ends with CRLF.
    EXPECT_EQ(html, QStringLiteral("<html><title>A &lt;i&gt;&amp;&quot;&#39; title</title>\r\n"
                                   "<table><tr><th width=\"100%\">&lt;b&gt;&amp;</th></tr>\r\n"
                                   "<tr><td>%title%</td></tr>\r\n</table></html>\r\n"));
}

TEST_F(HtmlFileWriterTest, HiddenAndZeroWidthColumnsStayOutAndCommentOnlyWhenAsked)
{
    TGridViewSetting setting;
    // colName is shown; colHidden is added as not shown.
    setting.AddColumn(QStringLiteral("colName"), 100, true, false);
    setting.AddColumn(QStringLiteral("colHidden"), 100, false, false);
    const TExportableFieldInfoDynArray fields = {
        {QStringLiteral("C_Name"), QStringLiteral("Name"), QStringLiteral("colName"), 100},
        {QStringLiteral("C_Hidden"), QStringLiteral("Hidden"), QStringLiteral("colHidden"), 100},
        {QStringLiteral("C_RemindBirthday"), QStringLiteral("Extra"), QString(), 0},
        {QStringLiteral("C_Comment"), QStringLiteral("Comment"), QString(), 0},
    };
    const QList<QList<Variant>> rows = {{QStringLiteral("Ann"), QStringLiteral("secret"), QStringLiteral("Yes"),
                                         QStringLiteral("the note")}};
    // Without the comment option the comment column is dropped too, leaving only the name at 100%.
    const QString without = Body(fields, rows, false, &setting);
    EXPECT_TRUE(without.contains(QStringLiteral("<tr><th width=\"100%\">Name</th></tr>")));
    EXPECT_TRUE(without.contains(QStringLiteral("<tr><td>Ann</td></tr>")));
    EXPECT_FALSE(without.contains(QStringLiteral("secret")));
    EXPECT_FALSE(without.contains(QStringLiteral("the note")));

    const QString with = Body(fields, rows, true, &setting);
    EXPECT_TRUE(with.contains(QStringLiteral("<tr><td>Ann</td><td>the note</td></tr>"))) << with.toStdString();
    // The comment is as wide as the widest shown column.
    EXPECT_TRUE(with.contains(QStringLiteral("<th width=\"50%\">Name</th><th width=\"50%\">Comment</th>")))
        << with.toStdString();
}

TEST_F(HtmlFileWriterTest, MissingTemplateRaisesAndWritesNothing)
{
    THtmlFileWriter writer(FOut, FDir.filePath(QStringLiteral("none.htm")), QStringLiteral("T"), false);
    writer.WriteHeader({{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("cA"), 1}});
    // The template is read only at Save, which throws before any output file is created.
    EXPECT_ANY_THROW(writer.Save());
    EXPECT_FALSE(QFile::exists(FOut));
}

} // namespace
