#pragma once

#include "platform/richedit/RichHtmlChain.h"
#include "platform/richedit/RichHtmlNesting.h"
#include "platform/richedit/RichHtmlTags.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFragment>
#include <QtGui/QTextImageFormat>
#include <QtGui/QTextTable>

#include <algorithm>
#include <iterator>

// Tag soup that nests beyond the bounds of TRichHtmlNesting, and what Qt
// shows of it: each word (each a name of its own) and picture, in the order shown,
// with the line it stands on. The bounded soup must show what the soup
// shows: nothing lost, nothing out of order, nothing joined on a line that
// stood on lines of their own.
namespace RichHtmlSoup {

struct TShown
{
    QString Item;   // a word, or a picture's name in brackets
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
    static const QRegularExpression word(QStringLiteral("\\w+"));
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
    // Shown in the order the HTML holds them, where Qt shows the HTML's
    // texts in another order: no fault.
    QString InTheirOrder;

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

// Where the HTML holds each word and picture, how Qt's reader nests it,
// and where a tag stands that starts a line: a block, a list, a table or a
// part of one opened or closed, br, hr.
struct TSource
{
    QHash<QString, qsizetype> At;
    // In a table outside any cell: Qt shows such text wherever its cursor
    // happens to stand, on no line of its own.
    QSet<QString> OutsideCells;
    QList<qsizetype> LineTags;

    bool LineTagBetween(const QString &AItem, const QString &AOther) const
    {
        const qsizetype from = std::min(At.value(AItem), At.value(AOther));
        const qsizetype to = std::max(At.value(AItem), At.value(AOther));
        for (const qsizetype at : LineTags)
            if (at > from && at < to)
                return true;
        return false;
    }
};

inline bool OutsideCells(const TRichHtmlChain &AChain)
{
    for (int i = AChain.Size() - 1; i >= 0; --i) {
        switch (AChain.At(i).Id) {
        case TRichHtmlId::Td:
        case TRichHtmlId::Th:
        case TRichHtmlId::Caption:
            return false;
        case TRichHtmlId::Table:
        case TRichHtmlId::Tr:
        case TRichHtmlId::Thead:
        case TRichHtmlId::Tbody:
        case TRichHtmlId::Tfoot:
            return true;
        default:
            break;
        }
    }
    return false;
}

// Reads the HTML as Qt's reader nests it (from a start-of-fragment mark
// on, as Qt reads it).
inline TSource ReadSource(const QString &AHtml)
{
    static const QRegularExpression word(QStringLiteral("\\w+"));
    static const QRegularExpression picture(QStringLiteral("face:\\d+"));
    const qsizetype mark = AHtml.indexOf(QLatin1String("<!--StartFragment-->"));
    const QString html = mark >= 0 ? AHtml.mid(mark) : AHtml;
    TSource source;
    TRichHtmlChain chain;
    // The words of a text, or the picture of an "img" tag.
    const auto note = [&](qsizetype AFrom, qsizetype ATo, bool APicture) {
        const QRegularExpression &item = APicture ? picture : word;
        for (auto match = item.globalMatch(QStringView(html).mid(AFrom, ATo - AFrom)); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QString name = APicture ? u'[' + found.captured() + u']' : found.captured();
            source.At.insert(name, AFrom + found.capturedStart());
            if (OutsideCells(chain))
                source.OutsideCells.insert(name);
        }
    };
    TRichHtmlTagReader reader(html);
    TRichHtmlTag tag;
    qsizetype from = 0;
    while (reader.Next(tag)) {
        note(from, tag.Start, false);
        from = tag.End;
        if (!tag.NameKnown || tag.Name.isEmpty() || tag.Kind == TRichHtmlTag::Declaration)
            continue;
        const TRichHtmlElement &element = TRichHtmlElement::Named(tag.Name);
        if (tag.Kind == TRichHtmlTag::Close) {
            const int found = chain.Find(tag.Name);
            for (int i = std::max(0, found); found >= 0 && i < chain.Size(); ++i)
                if (chain.At(i).Kind != hkInlines) {
                    source.LineTags << tag.Start;
                    break;
                }
            if (found >= 0)
                chain.PopTo(found);
            continue;
        }
        if (element.Kind() != hkInlines || tag.Name == QLatin1String("br"))
            source.LineTags << tag.Start;
        if (element.Id == TRichHtmlId::Void) {
            if (tag.Name == QLatin1String("img"))
                note(tag.Start, tag.End, true);
            continue;
        }
        TRichHtmlOpen open;
        open.Name = tag.Name;
        open.Id = element.Id;
        open.Kind = element.Kind();
        chain.Open(chain.Place(element.Id), open, element.Display);
        if (tag.SelfClosed)
            chain.PopTo(chain.Size() - 1);
    }
    note(from, html.size(), false);
    return source;
}

// Compares what the bounded HTML shows with what the HTML shows. What only
// the bounded HTML shows (text the HTML hides) counts for nothing, nor
// where Qt puts text in a table outside any cell. Texts in the order the
// HTML holds them are in their order (in broken tables Qt may show them
// otherwise, by where its cursor went back after a table). Texts that stand
// apart only by inline elements may share a line (after a block ends, Qt
// starts a new line for the text in each inline element opened in the one
// before).
inline TFaults Compare(const QString &AHtml, const QList<TShown> &AWhole, const QList<TShown> &ABounded)
{
    const TSource source = ReadSource(AHtml);
    TFaults faults;
    QSet<QString> boundedItems;
    for (const TShown &shown : ABounded)
        boundedItems << shown.Item;
    QSet<QString> placed;
    QList<TShown> common;
    for (const TShown &shown : AWhole) {
        if (!boundedItems.contains(shown.Item)) {
            faults.Lost << shown.Item;
        } else if (!source.OutsideCells.contains(shown.Item)) {
            common << shown;
            placed << shown.Item;
        }
    }
    QList<TShown> inBounded;
    for (const TShown &shown : ABounded)
        if (placed.contains(shown.Item)) {
            inBounded << shown;
            placed.remove(shown.Item);
        }
    // In the order the HTML holds them.
    QList<TShown> inSource = common;
    std::stable_sort(inSource.begin(), inSource.end(), [&](const TShown &A, const TShown &B) {
        return source.At.value(A.Item) < source.At.value(B.Item);
    });
    const auto sameOrder = [](const QList<TShown> &A, const QList<TShown> &B) {
        for (qsizetype i = 0; i < A.size() && i < B.size(); ++i)
            if (A.at(i).Item != B.at(i).Item)
                return i;
        return qsizetype(-1);
    };
    const qsizetype moved = sameOrder(common, inBounded);
    if (moved >= 0) {
        const QString where = inBounded.at(moved).Item + QStringLiteral(" where ") + common.at(moved).Item
                              + QStringLiteral(" was");
        (sameOrder(inSource, inBounded) >= 0 ? faults.Moved : faults.InTheirOrder) = where;
    }
    if (moved < 0)
        for (qsizetype i = 1; i < common.size(); ++i)
            if (common.at(i - 1).Line != common.at(i).Line && inBounded.at(i - 1).Line == inBounded.at(i).Line
                && !common.at(i - 1).BesideIn(common.at(i))
                && source.LineTagBetween(common.at(i - 1).Item, common.at(i).Item)) {
                faults.Joined = common.at(i - 1).Item + u' ' + common.at(i).Item;
                break;
            }
    return faults;
}

// What was shown, a blank between words on a line, a bar between lines.
inline QString ShownText(const QList<TShown> &AShown)
{
    QString text;
    for (qsizetype i = 0; i < AShown.size(); ++i) {
        if (i > 0)
            text += AShown.at(i).Line != AShown.at(i - 1).Line ? QStringLiteral(" | ") : QStringLiteral(" ");
        text += AShown.at(i).Item;
    }
    return text;
}

// What Qt shows of the HTML bounded, against what it shows of the HTML.
inline TFaults Check(const QString &AHtml)
{
    return Compare(AHtml, Shown(AHtml), Shown(TRichHtmlNesting::Bounded(AHtml)));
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
// ATokens, when given, stand for the pieces between the runs.
inline QString Soup(QRandomGenerator &ARandom, const QStringList &ATokens = {})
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
        else if (!ATokens.isEmpty())
            html += ATokens.at(ARandom.bounded(int(ATokens.size())));
        else
            html += QLatin1String(Tokens[ARandom.bounded(int(std::size(Tokens)))]);
    }
    return html;
}

} // namespace RichHtmlSoup
