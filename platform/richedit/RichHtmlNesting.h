#pragma once

#include <QtCore/QString>

class QTextCursor;

// How deeply rich text read as HTML (stored documents, pasted HTML) may
// nest. A compressed document of a few bytes can hold thousands of levels;
// Qt's HTML reader takes time with the square of the depth, its layout
// doubles its time with each level of tables in tables, and its HTML writer
// goes down the tables by recursion. Each kind of element is bounded on its
// own, well over what a person builds: content beyond a bound stays where
// the deepest allowed level holds it, only the nesting beyond the bound
// goes, and every text, picture, link and character format stays.
class TRichHtmlNesting
{
public:
    TRichHtmlNesting() = delete;

    // Tables in tables (text frames count as tables: the HTML holds them as
    // tables).
    static constexpr int MaxTables = 8;
    // Lists in lists (ul, ol).
    static constexpr int MaxLists = 16;
    // Blocks in blocks: div, blockquote, p, li, headings, pre, dl and the
    // like.
    static constexpr int MaxBlocks = 64;
    // Inline elements in each other: b, i, u, span, a, font and any element
    // the reader does not know.
    static constexpr int MaxInlines = 64;

    // The HTML as it is when Qt's reader nests it within the bounds.
    // Otherwise every element beyond a bound is left out (its close tag
    // too): a table with its rows and cells, whose contents then follow each
    // other, each row on a line of its own. Where a block, row or table left
    // out begins or ends, the text shown next starts a line (after a cell,
    // a blank keeps it apart), and nothing Qt shows is left inside an
    // element it does not show. What Qt does not show (head, title, style,
    // script and what they hold) is bounded only by its depth, and an
    // element that holds nothing is kept however deep.
    // ATablesAround: the tables the HTML goes into (a paste into a cell),
    // counted against the bound.
    static QString Bounded(const QString &AHtml, int ATablesAround = 0);

    // The tables and text frames around the cursor's position.
    static int TablesAround(const QTextCursor &ACursor);
};
