#pragma once

#include <QtCore/QList>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFragment>
#include <QtGui/QTextImageFormat>
#include <QtGui/QTextTable>

#include <iterator>

// Tag soup that nests beyond the bounds of TRichHtmlNesting, and what Qt
// shows of it: each word ("w" and digits) and picture, in the order shown,
// with the line it stands on. The bounded soup must show what the soup
// shows: nothing lost, nothing out of order, nothing joined on a line that
// stood on lines of their own.
namespace RichHtmlSoup {

struct TShown
{
    QString Item;   // "w12", or a picture's name in brackets
    int Line = 0;
    // The innermost table cell it is in, if any.
    const QTextTable *Table = nullptr;
    int Row = -1;
    int Column = -1;

    // Cells of one row stand side by side: their texts may share a line
    // once the table is left out.
    bool BesideIn(const TShown &AOther) const
    {
        return Table && Table == AOther.Table && Row == AOther.Row && Column != AOther.Column;
    }
};

// Words and pictures as the document shows them; a block and a line break
// in it (Qt's U+2028) start a new line.
inline QList<TShown> Shown(const QTextDocument &ADocument)
{
    static const QRegularExpression word(QStringLiteral("w\\d+"));
    QList<TShown> shown;
    int line = 0;
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next(), ++line) {
        const QTextTable *table = QTextCursor(block).currentTable();
        const QTextTableCell cell = table ? table->cellAt(block.position()) : QTextTableCell();
        // An invalid cell has no row to ask for.
        const int row = cell.isValid() ? cell.row() : -1;
        const int column = cell.isValid() ? cell.column() : -1;
        const auto add = [&](const QString &AItem) { shown.append({AItem, line, table, row, column}); };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                // One picture for each object character of the run.
                const QString name = fragment.charFormat().toImageFormat().name();
                for (qsizetype i = 0; i < fragment.length(); ++i)
                    add(u'[' + name + u']');
                continue;
            }
            const QString text = fragment.text();
            qsizetype from = 0;
            for (const QString &part : text.split(QChar::LineSeparator)) {
                if (from > 0)
                    ++line;
                for (auto match = word.globalMatch(part); match.hasNext();)
                    add(match.next().captured());
                from += part.size() + 1;
            }
        }
    }
    return shown;
}

inline QList<TShown> Shown(const QString &AHtml)
{
    QTextDocument document;
    document.setHtml(AHtml);
    return Shown(document);
}

// How the bounded HTML shows less than the HTML: the words and pictures
// lost, the first one out of order, the first two joined on a line.
struct TFaults
{
    QStringList Lost;
    QString Moved;
    QString Joined;

    bool Any() const { return !Lost.isEmpty() || !Moved.isEmpty() || !Joined.isEmpty(); }
    QString Text() const
    {
        QStringList parts;
        if (!Lost.isEmpty())
            parts << QStringLiteral("lost: ") + Lost.join(u' ');
        if (!Moved.isEmpty())
            parts << QStringLiteral("moved: ") + Moved;
        if (!Joined.isEmpty())
            parts << QStringLiteral("joined: ") + Joined;
        return parts.join(QStringLiteral("; "));
    }
};

// Compares what two documents show. What only ABounded shows (text the
// HTML hides, such as a text in a table outside any cell) counts for
// nothing.
inline TFaults Compare(const QList<TShown> &AWhole, const QList<TShown> &ABounded)
{
    TFaults faults;
    QStringList boundedItems;
    for (const TShown &shown : ABounded)
        boundedItems << shown.Item;
    QList<TShown> common;
    for (const TShown &shown : AWhole) {
        if (boundedItems.contains(shown.Item))
            common << shown;
        else
            faults.Lost << shown.Item;
    }
    QList<TShown> inBounded;
    for (const TShown &shown : ABounded)
        for (const TShown &kept : common)
            if (kept.Item == shown.Item) {
                inBounded << shown;
                break;
            }
    for (qsizetype i = 0; i < common.size() && i < inBounded.size(); ++i)
        if (common.at(i).Item != inBounded.at(i).Item) {
            faults.Moved = inBounded.at(i).Item + QStringLiteral(" where ") + common.at(i).Item + QStringLiteral(" was");
            break;
        }
    if (faults.Moved.isEmpty())
        for (qsizetype i = 1; i < common.size(); ++i)
            if (common.at(i - 1).Line != common.at(i).Line && !common.at(i - 1).BesideIn(common.at(i))
                && inBounded.at(i - 1).Line == inBounded.at(i).Line) {
                faults.Joined = common.at(i - 1).Item + u' ' + common.at(i).Item;
                break;
            }
    return faults;
}

// What the soup is made of.
inline const char *const Tokens[] = {
    "<table>", "<table border=1>", "</table>", "<TABLE>", "<table/>", "<tr>", "</tr>", "<td>", "</td>", "<td/>",
    "<th>", "</th>", "<caption>", "</caption>", "<thead>", "<tbody>", "</tbody>", "<tfoot>", "<&#116;able>",
    "<\"td\">", "</ TABLE >", "<table style=\"-qt-table-type: root\">", "<table style=\"-qt-table-type: frame\">",
    "<ul>", "</ul>", "<ol>", "</ol>", "<li>", "</li>", "<dl>", "</dl>", "<dt>", "<dd>", "</dd>",
    "<div>", "</div>", "<div style=\"margin-left:1px\">", "<p>", "</p>", "<center>", "</center>", "<h1>", "</h1>",
    "<blockquote>", "</blockquote>", "<pre>", "</pre>",
    "<b>", "</b>", "<i>", "</i>", "<span>", "</span>", "<a href=\"https://example.org/\">", "</a>", "<x>", "</x>",
    "<font color=\"#008000\">", "</font>",
    "<br>", "<hr>", "<!-- <table> -->", "<a title='</table>'>", "<", "<!--StartFragment-->",
    // Not shown.
    "<head>", "</head>", "<title>", "</title>", "<style>", "</style>", "<script>", "</script>", "<meta>",
    "<body>", "</body>", "<html>", "</html>",
};

// Runs of one opening that go beyond a bound, and how deep each bound is.
struct TRun
{
    const char *Open;
    int Bound;
};

inline const TRun Runs[] = {
    {"<table>", 8}, {"<table><tr><td>", 8}, {"<table border=1><td>", 8}, {"<td>", 8},
    {"<table style=\"-qt-table-type: frame\">", 8}, {"<table style=\"-qt-table-type: root\"><tr><td>", 8},
    {"<ul>", 16}, {"<ol><li>", 16}, {"<div>", 64}, {"<blockquote>", 64}, {"<li>", 64}, {"<dl><dd>", 32},
    {"<center>", 64}, {"<b>", 64}, {"<span>", 64}, {"<x>", 64},
    {"<li><table>", 8}, {"<blockquote><table><td>", 8}, {"<li><table style=\"-qt-table-type: root\"><td>", 32},
    {"<blockquote><table style=\"-qt-table-type: root\"><tr><td>", 32}, {"<dd><table border=1><tr><td>", 8},
};

// A soup of 20 to 80 pieces with one to three runs in it; each word and
// picture has a number of its own.
inline QString Soup(QRandomGenerator &ARandom)
{
    QString html;
    int item = 0;
    const int runs = 1 + ARandom.bounded(3);
    const int pieces = 20 + ARandom.bounded(60);
    QList<int> runAt;
    for (int i = 0; i < runs; ++i)
        runAt << ARandom.bounded(pieces);
    for (int piece = 0; piece < pieces; ++piece) {
        for (const int at : runAt)
            if (at == piece) {
                const TRun &run = Runs[ARandom.bounded(int(std::size(Runs)))];
                const int count = run.Bound - 2 + ARandom.bounded(8);
                for (int i = 0; i < count; ++i) {
                    html += QLatin1String(run.Open);
                    if (ARandom.bounded(6) == 0)
                        html += QStringLiteral("w%1 ").arg(item++);
                }
            }
        const int roll = ARandom.bounded(20);
        if (roll < 6)
            html += QStringLiteral("w%1 ").arg(item++);
        else if (roll == 6)
            html += QStringLiteral("<img src=\"face:%1\">").arg(item++);
        else
            html += QLatin1String(Tokens[ARandom.bounded(int(std::size(Tokens)))]);
    }
    return html;
}

} // namespace RichHtmlSoup
