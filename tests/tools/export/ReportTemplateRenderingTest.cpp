// The report template that ships beside the program, filled by the HTML
// writer with a real export and shown by the rich-text engine the print
// system prints with: a titled table with the shown columns at their
// widths, links and line breaks intact.

#include "tools/export/HtmlFileWriter.h"

#include "foundation/files/FileUtils.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFrame>
#include <QtGui/QTextTable>
#include <QtWidgets/QTextBrowser>

namespace ReportTemplateRenderingTest {

// Each field has its name, caption, a column name and a width. Comment has no column name and a
// width of 0, but it still appears as the sixth column.
const TExportableFieldInfoDynArray Fields = {
    {QStringLiteral("C_FullName"), QStringLiteral("Full Name"), QStringLiteral("colFullName"), 128},
    {QStringLiteral("C_Company"), QStringLiteral("Company"), QStringLiteral("colCompany"), 172},
    {QStringLiteral("C_BusinessPhone"), QStringLiteral("Business Phone"), QStringLiteral("colBusinessPhone"), 112},
    {QStringLiteral("C_BusinessWebPage"), QStringLiteral("Business Web Page"), QStringLiteral("colWebPage"), 140},
    {QStringLiteral("C_Email"), QStringLiteral("E-mail"), QStringLiteral("colEmail"), 128},
    {QStringLiteral("C_Comment"), QStringLiteral("Comment"), QString(), 0},
};

// The three rows hold markup characters, letters outside Latin, a javascript value in the web-page
// column, a CRLF inside a comment and a script tag; an empty string stands for each missing value.
const QList<QList<Variant>> Rows = {
    {QStringLiteral("Ann Lee"), QStringLiteral("Lee & Sons <Ltd>"), QStringLiteral("+47 555 10001"),
     QStringLiteral("www.example.org"), QStringLiteral("ann@example.org"),
     QStringLiteral("Met at the fair.\r\nLikes tea.")},
    {QStringLiteral("Bjørn Ødegård"), QStringLiteral("北京 Trading"), QString(), QStringLiteral("javascript:alert(1)"),
     QString(), QString()},
    {QStringLiteral("Cy \"The Quote\" Young"), QString(), QStringLiteral("+1 555 0100"), QString(),
     QStringLiteral("cy@example.com"), QStringLiteral("<script>alert(1)</script>")},
};

// Writes the header, each row in order and then Save through the shipped template, with no grid
// view setting and a title holding & and <>. Passed true, the six-column table below includes
// Comment.
QString ExportWithShippedTemplate(const QString &AFolder, bool AIncludeComment)
{
    const QString file = QDir(AFolder).filePath(QStringLiteral("Contacts.htm"));
    THtmlFileWriter writer(file, QStringLiteral(QAB_REPORT_TEMPLATE_FILE), QStringLiteral("Contacts & <friends>"),
                           AIncludeComment);
    writer.SetGridViewSetting(nullptr);
    writer.WriteHeader(Fields);
    for (const QList<Variant> &row : Rows)
        writer.WriteRecord(row);
    writer.Save();
    return file;
}

// The table of the document: the first one among the root frame's frames.
QTextTable *TableOf(QTextDocument &ADocument)
{
    for (QTextFrame *frame : ADocument.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    return nullptr;
}

// The cell is selected from its first to its last cursor position; selectedText gives a line break
// inside it as U+2028, the line separator.
QString CellText(QTextTable *ATable, int ARow, int AColumn)
{
    const QTextTableCell cell = ATable->cellAt(ARow, AColumn);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// The link of a cell's text; empty without one.
QString CellLink(QTextTable *ATable, int ARow, int AColumn)
{
    const QTextTableCell cell = ATable->cellAt(ARow, AColumn);
    // Walks the fragments of each block in the cell and returns the href of the first anchor.
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
        for (QTextBlock::iterator part = it.currentBlock().begin(); !part.atEnd(); ++part)
            if (part.fragment().charFormat().isAnchor())
                return part.fragment().charFormat().anchorHref();
    return QString();
}

TEST(ReportTemplateRenderingTest, AFilledTemplateShowsATitledTableWithItsWidthsLinksAndLineBreaks)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = ExportWithShippedTemplate(folder.path(), true);

    // Loaded as the print system loads a page.
    QTextBrowser browser;
    browser.resize(900, 420);
    // The base URL ends in a separator so that relative references of the page resolve inside the
    // folder.
    browser.document()->setBaseUrl(QUrl::fromLocalFile(folder.path() + QLatin1Char('/')));
    browser.setHtml(TFileUtils::ReadTextFile(file));
    QTextDocument &document = *browser.document();

    // The title comes back unescaped both as meta information and as the start of the first block,
    // so the writer's escaping survives the round trip.
    EXPECT_EQ(document.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("Contacts & <friends>"));
    EXPECT_TRUE(document.begin().text().startsWith(QStringLiteral("Contacts & <friends>")));
    QTextTable *table = TableOf(document);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columns(), 6);
    // Four rows are the header row and the three records.
    ASSERT_EQ(table->rows(), 4);
    EXPECT_EQ(table->format().headerRowCount(), 1) << "the captions repeat on every printed page";
    EXPECT_EQ(CellText(table, 0, 3), QStringLiteral("Business Web Page"));
    EXPECT_EQ(CellText(table, 1, 1), QStringLiteral("Lee & Sons <Ltd>"));
    EXPECT_EQ(CellText(table, 2, 1), QStringLiteral("北京 Trading"));
    // The CRLF in the comment becomes a single line separator.
    EXPECT_EQ(CellText(table, 1, 5), QStringLiteral("Met at the fair.") + QChar(QChar::LineSeparator) + QStringLiteral("Likes tea."));
    EXPECT_EQ(CellText(table, 3, 5), QStringLiteral("<script>alert(1)</script>"));
    // The www address keeps its link, the javascript value gets none and the empty cell has none.
    EXPECT_EQ(CellLink(table, 1, 3), QStringLiteral("www.example.org"));
    EXPECT_TRUE(CellLink(table, 2, 3).isEmpty()) << "no link of another scheme";
    EXPECT_TRUE(CellLink(table, 3, 3).isEmpty());

    // The header widths become the columns' shares of the page.
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 6);
    QList<int> percents;
    for (const QTextLength &width : widths) {
        EXPECT_EQ(width.type(), QTextLength::PercentageLength);
        percents.append(qRound(width.rawValue()));
    }
    // The percentages follow the header widths: 112 against 172 gives 13 against 20.
    EXPECT_EQ(percents, (QList<int>{15, 20, 13, 16, 15, 20}));

    // Written where QAB_EXPORT_FORM_GRABS points, to be looked at.
    browser.show();
    const QPixmap picture = browser.grab();
    EXPECT_FALSE(picture.isNull());
    // The picture is saved only when the environment variable names a folder.
    if (const QString grabs = qEnvironmentVariable("QAB_EXPORT_FORM_GRABS"); !grabs.isEmpty())
        picture.save(QDir(grabs).filePath(QStringLiteral("report-page.png")));
}

} // namespace ReportTemplateRenderingTest
