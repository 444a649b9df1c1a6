#include "platform/richedit/RichHtmlNesting.h"

#include "tests/platform/richedit/RichHtmlSoup.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFrame>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>

namespace RichHtmlSoupTestRows {

using namespace RichHtmlSoup;

QString Repeated(const char *AHtml, int ACount)
{
    return QString(QLatin1String(AHtml)).repeated(ACount);
}

const char *const Root = "<table style=\"-qt-table-type: root\">";
const char *const Frame = "<table style=\"-qt-table-type: frame\">";

struct TShownCase
{
    const char *Name;
    QString Html;
    const char *Shows;   // what Qt shows of it, bounded (and of the HTML)
    friend void PrintTo(const TShownCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

// HTML beyond the bounds, each row a way the bounded HTML lost, joined or
// moved what Qt shows of the HTML itself.
const TShownCase ShownCases[] = {
    // The table the reader makes for a cell in a head is shown, and so is
    // the picture after the cell; the empty table counts for nothing.
    {"PictureAfterACellInAHead",
     QStringLiteral("<table><TABLE><table><td/></tr><table><dl><td/><table style=\"-qt-table-type: frame\"><dd>"
                    "<table/><head><td/><img src=\"face:1\">"),
     "[face:1]"},
    // Left out, the cell left the text in the title.
    {"TextAfterACellLeftOutInATitle", Repeated("<table>", 8) + QStringLiteral("<title><\"td\">w1"), "w1"},
    // What is not shown nests as deep as it may: left out, a table in the
    // title left a node for the text after the title that was not shown.
    {"TextAfterTablesInATitle", QStringLiteral("<dd><title>") + Repeated(Frame, 9) + QStringLiteral("</dd>w1"),
     "w1"},
    {"TextAfterTablesInAHead",
     QStringLiteral("<pre><table border=1><table border=1><head>") + Repeated("<table>", 7) + QStringLiteral("</pre>w1"),
     "w1"},
    // The font left out would have taken the node the reader made inside
    // the style (the text before it is not shown).
    {"TextOfAFontLeftOutAfterAStyle",
     Repeated("<span>", 64) + QStringLiteral("<\"td\"><style><meta></td>w1 <font color=\"#008000\">w2"), "w2"},
    // An element the reader does not know takes such a node and is not
    // shown: the tables in it are not, the table made for the cell is.
    {"CellAfterAScriptInAnUnknownElement",
     QStringLiteral("<blockquote><script><img src=\"face:1\"></blockquote><x>") + Repeated("<table>", 7)
         + QStringLiteral("<table border=1><td>w2 w3"),
     "w2 w3"},
    // A block left out ends its line.
    {"ListItemLeftOutInDivs", Repeated("<div>", 65) + QStringLiteral("<li>a</div>b"), "a | b"},
    // A cell of a text frame leaves the importer's cursor where it is: the
    // quote after it stays on the line the table left out began.
    {"QuoteInACellOfATextFrame",
     Repeated(Frame, 8) + QStringLiteral("<td>w1 <tr><td><blockquote><img src=\"face:2\">"), "w1 | [face:2]"},
    // A cell of a page's table left out ends its line where it ends.
    {"CellOfARootTableLeftOut",
     Repeated("<blockquote><table style=\"-qt-table-type: root\">", 8) + QLatin1String(Root)
         + Repeated("<blockquote><table style=\"-qt-table-type: root\">", 24)
         + QStringLiteral("<td><blockquote>") + QLatin1String(Root) + QStringLiteral("<tr><td>w1 w2 </td>w3 <th>w4"),
     "w1 w2 | w3 w4"},
    // A table not shown ends the importer's table all the same: left out,
    // it left the text after the table in the cell.
    {"TableInAScript",
     QStringLiteral("<td>") + Repeated("<table>", 5)
         + QStringLiteral("<tr><td><table><tr><td><table><tr><li>w1 w2 <script><table></tr></table>w3"),
     "w1 w2 | w3"},
    // An empty table ends the importer's table too, whose cursor then goes
    // back to the end of the table around (Qt shows the text after it
    // first); it nests nothing and stays however deep.
    {"EmptyTableInARootTable",
     QStringLiteral("<td>") + Repeated("<table>", 4) + QStringLiteral("<tr><table><table><td><span><&#116;able>")
         + QLatin1String(Root) + QStringLiteral("<tr><td><table/>w1 w2 </span>w3"),
     "w3 | w1 w2"},
};

class RichHtmlNestingShown : public ::testing::TestWithParam<TShownCase>
{
};

// Bounded, the HTML shows every text and picture the HTML shows, in their
// order and on their lines, and nests within the bounds.
TEST_P(RichHtmlNestingShown, AsQtShowsTheHtml)
{
    const TShownCase &c = GetParam();
    const QString bounded = TRichHtmlNesting::Bounded(c.Html);
    EXPECT_EQ(ShownText(Shown(c.Html)), QLatin1String(c.Shows));
    EXPECT_EQ(ShownText(Shown(bounded)), QLatin1String(c.Shows));
    EXPECT_EQ(Check(c.Html).Text(), QString());
    EXPECT_EQ(TRichHtmlNesting::Bounded(bounded), bounded);
}

INSTANTIATE_TEST_SUITE_P(Soups, RichHtmlNestingShown, ::testing::ValuesIn(ShownCases),
                         [](const ::testing::TestParamInfo<TShownCase> &AInfo) { return AInfo.param.Name; });

// Random tag soup beyond the bounds (runs of tables, lists, blocks and
// inline elements deeper than allowed, among elements Qt does not show):
// bounded, nothing Qt shows of it is lost, out of order or joined on a line
// where a block, row or table ended, and bounded again it stays as it is.
TEST(RichHtmlNestingSoup, KeepsWhatQtShows)
{
    QRandomGenerator random(4094);
    int soups = 0;
    while (soups < 300) {
        const QString html = Soup(random);
        const QString bounded = TRichHtmlNesting::Bounded(html);
        if (bounded == html)
            continue;
        ++soups;
        SCOPED_TRACE(html.toStdString());
        EXPECT_EQ(Check(html).Text(), QString());
        EXPECT_EQ(TRichHtmlNesting::Bounded(bounded), bounded);
    }
}

bool HasHidden(const QString &AHtml)
{
    for (const char *name : {"<head", "<title", "<style", "<script", "<meta"})
        if (AHtml.contains(QLatin1String(name)))
            return true;
    return false;
}

// Tools run by hand (--gtest_also_run_disabled_tests).

// Figures over many soups beyond the bounds: how many lose, move or join
// what Qt shows of them. QAB_SOUPS: how many (2,000); QAB_SOUP_SEED: the
// seed (94); QAB_SOUP_TOKENS: the pieces between the runs, split by "|";
// QAB_SOUP_LIST: list each soup at fault.
TEST(RichHtmlSoupFigures, DISABLED_Count)
{
    const char *wanted = std::getenv("QAB_SOUPS");
    const char *seed = std::getenv("QAB_SOUP_SEED");
    const int soups = wanted ? std::atoi(wanted) : 2000;
    QRandomGenerator random(quint32(seed ? std::atoi(seed) : 94));
    const QStringList tokens = QString::fromUtf8(std::getenv("QAB_SOUP_TOKENS")).split(u'|', Qt::SkipEmptyParts);
    std::map<std::string, int> counts;
    std::map<std::string, QString> shortest;
    int made = 0;
    while (made < soups) {
        const QString html = Soup(random, tokens);
        const QString bounded = TRichHtmlNesting::Bounded(html);
        if (bounded == html)
            continue;
        ++made;
        const TFaults faults = Compare(html, Shown(html), Shown(bounded));
        const std::string hidden = HasHidden(html) ? " (hidden elements)" : "";
        const auto count = [&](const std::string &AKind) {
            if (std::getenv("QAB_SOUP_LIST"))
                std::printf("%s\t%s\n", AKind.c_str(), qPrintable(html));
            ++counts[AKind + hidden];
            QString &example = shortest[AKind + hidden];
            if (example.isEmpty() || html.size() < example.size())
                example = html + QStringLiteral("\n    ") + faults.Text();
        };
        if (TRichHtmlNesting::Bounded(bounded) != bounded)
            count("unsettled");
        if (!faults.Lost.isEmpty())
            count("lost");
        else if (!faults.Moved.isEmpty())
            count("moved");
        else if (!faults.Joined.isEmpty())
            count("joined");
        else if (!faults.InTheirOrder.isEmpty())
            count("in the order of the HTML where Qt shows another");
    }
    std::printf("%d soups beyond the bounds\n", made);
    for (const auto &[kind, n] : counts)
        std::printf("%s: %d\n  e.g. %s\n", kind.c_str(), n, qPrintable(shortest[kind]));
}

// The blocks of a document, each with the frames around it.
QString Blocks(const QString &AHtml)
{
    QTextDocument document;
    document.setHtml(AHtml);
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        int frames = 0;
        for (QTextFrame *frame = QTextCursor(block).currentFrame(); frame && frame->parentFrame();
             frame = frame->parentFrame())
            ++frames;
        text += QStringLiteral("  [%1] %2\n").arg(frames).arg(block.text().replace(QChar::ObjectReplacementCharacter, u'@'));
    }
    return text;
}

// What Qt shows of QAB_SOUP and of its bounded form (QAB_SOUP_BLOCKS: and
// their blocks).
TEST(RichHtmlSoupFigures, DISABLED_Show)
{
    const QString html = QString::fromUtf8(std::getenv("QAB_SOUP"));
    const QString bounded = TRichHtmlNesting::Bounded(html);
    std::printf("bounded: %s\nwhole:   %s\nbounded: %s\n%s\n", qPrintable(bounded), qPrintable(ShownText(Shown(html))),
                qPrintable(ShownText(Shown(bounded))), qPrintable(Check(html).Text()));
    if (std::getenv("QAB_SOUP_BLOCKS"))
        std::printf("whole:\n%sbounded:\n%s", qPrintable(Blocks(html)), qPrintable(Blocks(bounded)));
}

// The pieces of HTML: each tag and each text between tags.
QStringList Pieces(const QString &AHtml)
{
    static const QRegularExpression piece(QStringLiteral("<[^<>]*>?|[^<]+"));
    QStringList pieces;
    for (auto match = piece.globalMatch(AHtml); match.hasNext();)
        pieces << match.next().captured();
    return pieces;
}

QString FaultKind(const QString &AHtml)
{
    const QString bounded = TRichHtmlNesting::Bounded(AHtml);
    if (TRichHtmlNesting::Bounded(bounded) != bounded)
        return QStringLiteral("unsettled");
    const TFaults faults = Check(AHtml);
    return !faults.Lost.isEmpty()     ? QStringLiteral("lost")
           : !faults.Moved.isEmpty()  ? QStringLiteral("moved")
           : !faults.Joined.isEmpty() ? QStringLiteral("joined")
                                      : QString();
}

// Makes QAB_SOUP as short as it goes while it keeps its fault.
TEST(RichHtmlSoupFigures, DISABLED_Shorten)
{
    QStringList pieces = Pieces(QString::fromUtf8(std::getenv("QAB_SOUP")));
    const QString kind = FaultKind(pieces.join(QString()));
    ASSERT_FALSE(kind.isEmpty());
    for (bool shorter = true; shorter;) {
        shorter = false;
        for (int size = int(pieces.size()) / 2; size >= 1; size /= 2)
            for (int at = 0; at + size <= pieces.size();) {
                QStringList fewer = pieces;
                fewer.remove(at, size);
                if (FaultKind(fewer.join(QString())) == kind) {
                    pieces = fewer;
                    shorter = true;
                } else {
                    at += size;
                }
            }
    }
    std::printf("%s: %s\n", qPrintable(kind), qPrintable(pieces.join(QString())));
}

} // namespace RichHtmlSoupTestRows
