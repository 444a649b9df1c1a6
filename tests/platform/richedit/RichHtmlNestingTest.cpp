#include "platform/richedit/RichHtmlNesting.h"

#include "platform/richedit/RichTextStore.h"
#include "tests/platform/richedit/RichTextSamples.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFragment>
#include <QtGui/QTextList>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace RichHtmlNestingTestRows {

// What a document nests, as Qt holds it.
struct TNesting
{
    int Tables = 0;       // frames around a paragraph
    int ListIndent = 0;   // a list's indent
    int LeftMargin = 0;   // a paragraph's left margin (blocks add theirs up)
};

TNesting NestingOf(const QTextDocument &ADocument)
{
    TNesting nesting;
    nesting.Tables = RichTextSamples::DeepestTables(ADocument);
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next()) {
        if (const QTextList *list = block.textList())
            nesting.ListIndent = std::max(nesting.ListIndent, list->format().indent());
        nesting.LeftMargin = std::max(nesting.LeftMargin, qRound(block.blockFormat().leftMargin()));
    }
    return nesting;
}

// The words of the list that the text holds one after the other.
QStringList WordsFound(const QString &AText, const QStringList &AWords)
{
    QStringList found;
    qsizetype from = 0;
    for (const QString &word : AWords) {
        qsizetype at = AText.indexOf(word, from);
        // "w1" is no "w10".
        while (at >= 0 && at + word.size() < AText.size() && AText.at(at + word.size()).isDigit())
            at = AText.indexOf(word, at + 1);
        if (at >= 0) {
            found << word;
            from = at + word.size();
        }
    }
    return found;
}

// The words missing from the document's plain text, or out of order.
QStringList WordsMissing(const QTextDocument &ADocument, const QStringList &AWords)
{
    const QStringList found = WordsFound(TRichTextStore::DocumentPlainText(ADocument, false), AWords);
    QStringList missing;
    qsizetype next = 0;
    for (const QString &word : AWords) {
        if (next < found.size() && found.at(next) == word)
            ++next;
        else
            missing << word;
    }
    return missing;
}

// Every run holding a word ("w" and digits) in a format it should have.
bool EveryWord(const QTextDocument &ADocument, bool (*AHas)(const QTextCharFormat &))
{
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(QLatin1Char('w')) && !AHas(it.fragment().charFormat()))
                return false;
    return true;
}

// Lays the document out as the editor shows it.
void Show(QTextDocument &ADocument)
{
    ADocument.setTextWidth(600);
    ADocument.documentLayout()->documentSize();
}

struct TDeepCase
{
    const char *Name;
    const char *Prefix;  // before the first level
    const char *Open;    // a level
    const char *Close;   // its end ("" for levels never closed)
    TNesting Reached;    // what the document nests once read
    bool (*EveryWordIs)(const QTextCharFormat &) = nullptr;
    friend void PrintTo(const TDeepCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

constexpr int Levels = 10000;

bool IsBold(const QTextCharFormat &AFormat)
{
    return AFormat.fontWeight() >= QFont::Bold;
}
bool IsItalic(const QTextCharFormat &AFormat)
{
    return AFormat.fontItalic();
}
bool IsBoldLink(const QTextCharFormat &AFormat)
{
    return IsBold(AFormat) && AFormat.anchorHref() == QLatin1String("https://example.org/");
}
bool IsLink(const QTextCharFormat &AFormat)
{
    return AFormat.anchorHref() == QLatin1String("https://example.org/");
}
bool IsGreen(const QTextCharFormat &AFormat)
{
    return AFormat.foreground().color() == QColor(0, 0x80, 0);
}

// Each a few dozen bytes once compressed.
const TDeepCase DeepCases[] = {
    {"Tables", "", "<table border=\"1\"><tr><td>", "</td></tr></table>", {TRichHtmlNesting::MaxTables, 0, 0}},
    {"UnclosedTables", "", "<table><tr><td>", "", {TRichHtmlNesting::MaxTables, 0, 0}},
    // The page's table adds no frame.
    {"TablesOnAColouredPage", "<table style=\"-qt-table-type: root; margin-top:4px;\"><tr><td>",
     "<table><tr><td>", "</td></tr></table>", {TRichHtmlNesting::MaxTables, 0, 0}},
    {"TableNamedByAnEntity", "", "<&#116;able><tr><td>", "", {TRichHtmlNesting::MaxTables, 0, 0}},
    {"TableNamedInQuotes", "", "<\"TABLE\"\n title=\"a>b\"><tr\t><td >", "", {TRichHtmlNesting::MaxTables, 0, 0}},
    // Each cell gets a table made for it where the importer's cursor
    // stayed, in the cell of the table before: the parser nests two tables,
    // the importer ever more frames.
    {"CellsAfterTheLastRow", "<table><tr><td>x</td></tr><td>", "</table><td>", "",
     {TRichHtmlNesting::MaxTables, 0, 0}},
    {"Lists", "", "<ul><li>", "</li></ul>", {0, TRichHtmlNesting::MaxLists, 0}},
    {"UnclosedNumberedLists", "", "<ol><li>", "", {0, TRichHtmlNesting::MaxLists, 0}},
    {"Divs", "", "<div style=\"margin-left:1px\">", "</div>", {0, 0, TRichHtmlNesting::MaxBlocks}},
    {"Blockquotes", "", "<blockquote>", "</blockquote>", {0, 0, 40 * TRichHtmlNesting::MaxBlocks}},
    {"Bold", "", "<b>", "</b>", {}, IsBold},
    {"ItalicSpans", "", "<span style=\"font-style:italic\">", "</span>", {}, IsItalic},
    {"UnclosedLinks", "", "<a href=\"https://example.org/\">", "", {}, IsLink},
    {"UnknownElementsInAFont", "", "<font color=\"#008000\"><x-note>", "</x-note>", {}, IsGreen},
    // A list in a table cell starts its indent anew.
    {"AllKinds", "", "<table><tr><td><ul><li><div><b><a href=\"https://example.org/\">", "",
     {TRichHtmlNesting::MaxTables, TRichHtmlNesting::MaxLists - TRichHtmlNesting::MaxTables + 1, 0}, IsBoldLink},
};

class RichHtmlNestingDeep : public ::testing::TestWithParam<TDeepCase>
{
};

// A document of 10,000 levels of one kind, a word every tenth level and at
// the deepest, stored as a comment is: read back, it nests as deep as the
// bound and no deeper, keeps all its words in their formats, and is shown,
// saved and read again (a hang is the test's time running out).
TEST_P(RichHtmlNestingDeep, IsCutAtTheBoundWithAllItsText)
{
    const TDeepCase &c = GetParam();
    QString html = QLatin1String(c.Prefix);
    QStringList words;
    for (int level = 0; level < Levels; ++level) {
        html += QLatin1String(c.Open);
        if (level % 10 == 0 || level == Levels - 1) {
            words << QStringLiteral("w%1").arg(level);
            html += words.last() + QLatin1Char(' ');
        }
    }
    for (int level = 0; level < Levels; ++level)
        html += QLatin1String(c.Close);
    const QByteArray stored = TRichTextStore::SaveHtml(html);
    EXPECT_LT(stored.size(), html.size() / 10);

    QTextDocument document;
    TRichTextStore::Load(stored, document);
    const TNesting nesting = NestingOf(document);
    EXPECT_EQ(nesting.Tables, c.Reached.Tables);
    EXPECT_EQ(nesting.ListIndent, c.Reached.ListIndent);
    EXPECT_EQ(nesting.LeftMargin, c.Reached.LeftMargin);
    EXPECT_EQ(WordsMissing(document, words), QStringList());
    if (c.EveryWordIs) {
        EXPECT_TRUE(EveryWord(document, c.EveryWordIs));
    }
    Show(document);

    const QByteArray saved = TRichTextStore::Save(document);
    QTextDocument again;
    TRichTextStore::Load(saved, again);
    EXPECT_EQ(NestingOf(again).Tables, c.Reached.Tables);
    EXPECT_EQ(WordsMissing(again, words), QStringList());
    EXPECT_EQ(TRichTextStore::Save(again), saved);
    EXPECT_EQ(TRichTextStore::PlainText(stored, true), TRichTextStore::DocumentPlainText(document, true));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RichHtmlNestingDeep, ::testing::ValuesIn(DeepCases),
                         [](const ::testing::TestParamInfo<TDeepCase> &AInfo) { return AInfo.param.Name; });

QString Repeated(const char *AOpen, const char *AText, const char *AClose, int ACount)
{
    QString html;
    for (int i = 0; i < ACount; ++i)
        html += QLatin1String(AOpen) + QLatin1String(AText) + QString::number(i) + QLatin1Char(' ');
    for (int i = 0; i < ACount; ++i)
        html += QLatin1String(AClose);
    return html;
}

// Tables as a page of HTML writes them: head and body, a cell
// spanning two rows, and in another cell two tables, down to ALevels.
QString FullTables(int ALevels)
{
    if (ALevels == 0)
        return QStringLiteral("end");
    const QString inner = FullTables(ALevels - 1);
    return QStringLiteral("<table border=\"1\"><thead><tr><th>h</th><th>h</th></tr></thead>"
                          "<tbody><tr><td rowspan=\"2\">a</td><td>%1<p>between</p>%1</td></tr>"
                          "<tr><td colspan=\"1\">b</td></tr></tbody></table>")
        .arg(inner);
}

struct TWithinCase
{
    const char *Name;
    QString Html;
    friend void PrintTo(const TWithinCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

const TWithinCase WithinCases[] = {
    {"TablesAtTheBound", Repeated("<table border=\"1\"><tr><td>", "cell", "</td></tr></table>", 8)},
    {"ListsAtTheBound", Repeated("<ul><li>", "item", "</li></ul>", 16)},
    {"DivsAtTheBound", Repeated("<div style=\"margin-left:3px\">", "block", "</div>", 63)},
    {"SpansAtTheBound", Repeated("<span style=\"color:#0000ff\">", "span", "</span>", 60)},
    // The reader ends a paragraph at the next and a list item at the next:
    // they do not nest.
    {"UnclosedParagraphsAndItems",
     Repeated("<p><b>", "paragraph", "", 300) + Repeated("<ul>", "", "</ul>", 1) + Repeated("<li>", "item", "", 300)},
    // It puts cells without a row into one row of a table it makes.
    {"CellsWithoutARow", Repeated("<td>", "cell", "", 300)},
    {"TablesInCommentsAndValues",
     Repeated("<!-- <table><tr><td> --><a title=\"<table><tr><td>\" href=\"#\">x</a>", "", "", 300)},
    {"FullTablesAtTheBound", FullTables(8)},
    // The page's table (a coloured page) adds no frame.
    {"TablesAtTheBoundOnAColouredPage",
     QStringLiteral("<body><table style=\"-qt-table-type: root; margin-top:4px;\"><tr><td>")
         + Repeated("<table border=\"1\"><tr><td>", "cell", "</td></tr></table>", 8)
         + QStringLiteral("</td></tr></table></body>")},
};

class RichHtmlNestingWithin : public ::testing::TestWithParam<TWithinCase>
{
};

// HTML within the bounds reaches Qt as it is, and a comment holding it
// keeps its stored bytes through loading and saving.
TEST_P(RichHtmlNestingWithin, IsReadAsItStands)
{
    const TWithinCase &c = GetParam();
    EXPECT_EQ(TRichHtmlNesting::Bounded(c.Html), c.Html);
    QTextDocument document;
    document.setHtml(c.Html);
    EXPECT_EQ(TRichHtmlNesting::Bounded(document.toHtml()), document.toHtml());

    const QByteArray stored = TRichTextStore::Save(document);
    const QString storedHtml = TRichTextStore::LoadHtml(stored);
    EXPECT_EQ(TRichHtmlNesting::Bounded(storedHtml), storedHtml);
    QTextDocument loaded;
    TRichTextStore::Load(stored, loaded);
    EXPECT_EQ(TRichTextStore::Save(loaded), stored);
    EXPECT_EQ(RichTextSamples::Describe(loaded), RichTextSamples::Describe(document));
}

INSTANTIATE_TEST_SUITE_P(Documents, RichHtmlNestingWithin, ::testing::ValuesIn(WithinCases),
                         [](const ::testing::TestParamInfo<TWithinCase> &AInfo) { return AInfo.param.Name; });

// The sample documents every stored form carries, as Qt writes them.
TEST(RichHtmlNestingTest, QtsOwnHtmlOfTheSamplesStaysAsItIs)
{
    for (const RichTextSamples::TSample &sample : RichTextSamples::Samples) {
        SCOPED_TRACE(sample.Name);
        QTextDocument document;
        sample.Build(document);
        const QString html = TRichTextStore::LoadHtml(TRichTextStore::Save(document));
        EXPECT_EQ(TRichHtmlNesting::Bounded(html), html);
    }
}

// Random tag soup, the readers' own spellings among it: whatever it holds,
// the document read from its bounded form nests within the bounds and,
// bounded again, stays as it is, and it shows every word the soup shows,
// with elements not shown among it or without (in broken tables Qt may
// place a text elsewhere).
TEST(RichHtmlNestingTest, TagSoupStaysWithinTheBounds)
{
    static const char *const tokens[] = {
        "<table>", "<table border=1>", "</table>", "<tr>", "</tr>", "<td>", "</td>", "<th>", "<caption>",
        "<thead>", "<tbody>", "</tbody>", "<table/>", "<td/>", "<&#116;able>", "<\"td\">", "</ TABLE >",
        "<ul>", "</ul>", "<ol>", "<li>", "</li>", "<dl>", "<dt>", "</dl>",
        "<div style=\"margin-left:1px\">", "</div>", "<p>", "</p>", "<center>", "<h1>", "</h1>",
        "<b>", "</b>", "<i>", "<span>", "</span>", "<a href=\"https://example.org/\">", "</a>", "<x>", "</x>",
        "<br>", "<img src=\"face:1\">", "<hr>", "<!-- <table> -->", "<a title='</table>'>", "<",
        "<table style=\"-qt-table-type: root\">", "<!--StartFragment-->",
        // Not shown.
        "<head>", "</head>", "<style>", "</style>",
    };
    const int shownTokens = int(std::size(tokens)) - 4;
    QRandomGenerator random(87);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const bool allShown = round % 2 == 1;
        QString html;
        QStringList words;
        for (int i = 0; i < 3000; ++i) {
            if (random.bounded(3) == 0) {
                words << QStringLiteral("w%1").arg(i);
                html += words.last() + QLatin1Char(' ');
            } else {
                html += QLatin1String(tokens[random.bounded(allShown ? shownTokens : int(std::size(tokens)))]);
            }
        }
        const QString bounded = TRichHtmlNesting::Bounded(html);
        EXPECT_EQ(TRichHtmlNesting::Bounded(bounded), bounded);
        QTextDocument document;
        document.setHtml(bounded);
        const TNesting nesting = NestingOf(document);
        EXPECT_LE(nesting.Tables, TRichHtmlNesting::MaxTables);
        EXPECT_LE(nesting.ListIndent, TRichHtmlNesting::MaxLists);
        EXPECT_LE(nesting.LeftMargin, TRichHtmlNesting::MaxBlocks);
        QTextDocument whole;
        whole.setHtml(html);
        const QString text = document.toPlainText();
        QStringList missing;
        for (const QString &word : WordsFound(whole.toPlainText(), words))
            if (WordsFound(text, {word}).isEmpty())
                missing << word;
        EXPECT_EQ(missing.join(QLatin1Char(' ')).toStdString(), "");
    }
}

// HTML going into a table cell counts the tables around it.
TEST(RichHtmlNestingTest, TablesAroundCountAgainstTheBound)
{
    const QString html = Repeated("<table><tr><td>", "cell", "</td></tr></table>", 3);
    EXPECT_EQ(TRichHtmlNesting::Bounded(html, TRichHtmlNesting::MaxTables - 3), html);

    QTextDocument document;
    document.setHtml(TRichHtmlNesting::Bounded(html, TRichHtmlNesting::MaxTables - 1));
    EXPECT_EQ(NestingOf(document).Tables, 1);
    EXPECT_EQ(WordsMissing(document, {QStringLiteral("cell0"), QStringLiteral("cell1"), QStringLiteral("cell2")}),
              QStringList());
    document.setHtml(TRichHtmlNesting::Bounded(html, TRichHtmlNesting::MaxTables));
    EXPECT_EQ(NestingOf(document).Tables, 0);
    EXPECT_EQ(WordsMissing(document, {QStringLiteral("cell0"), QStringLiteral("cell1"), QStringLiteral("cell2")}),
              QStringList());

    QTextCursor cursor(&document);
    EXPECT_EQ(TRichHtmlNesting::TablesAround(cursor), 0);
    for (int i = 1; i <= 3; ++i) {
        cursor = cursor.insertTable(1, 2)->cellAt(0, 1).firstCursorPosition();
        EXPECT_EQ(TRichHtmlNesting::TablesAround(cursor), i);
    }
}

// Rows and cells of a table left out keep their words apart: a row on a
// line of its own, cells by a blank; what follows the table starts a line,
// as it does after the table.
TEST(RichHtmlNestingTest, TheRowsOfATableLeftOutKeepTheirLines)
{
    const QString html = QStringLiteral("<table><tr><td>a<table><tr><td>b</td><td>c</td></tr><tr><td>d</td></tr>"
                                        "</table>e</td></tr></table>");
    QTextDocument document;
    document.setHtml(TRichHtmlNesting::Bounded(html, TRichHtmlNesting::MaxTables - 1));
    EXPECT_EQ(NestingOf(document).Tables, 1);
    EXPECT_EQ(TRichTextStore::DocumentPlainText(document, true), QStringLiteral("a\nb c\nd\ne"));
}

} // namespace RichHtmlNestingTestRows
