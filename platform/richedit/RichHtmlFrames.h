#pragma once

#include <QtCore/QList>

class TRichHtmlChain;

// How deep the frames are that Qt's HTML importer (QTextHtmlImporter) makes
// of the tables it reads, followed from above. The importer puts each
// table at its cursor, one frame deeper than the cursor stands (a table for
// the page puts none); the cursor goes into a cell as the cell comes and,
// when a table ends, back into the current cell of the table it keeps as
// the one around. In broken tables that is not where the table stood: the
// table around has no current cell left (the cursor then stays where it
// was, deep inside), or is another table altogether (tables that are not
// shown end the importer's table all the same). So the cursor is taken to
// go back up only where the table's own cell holds it and nothing
// unsettled that table's cells; anywhere else it keeps the deeper place.
class TRichHtmlFrames
{
public:
    // The depth the frame of a table opened now gets at most.
    int NextTableDepth(bool ARootFrame) const { return ARootFrame ? FCursor : FCursor + 1; }

    // The element at AIndex of the output's chain opens, or closes (those
    // after it have closed).
    void Opened(const TRichHtmlChain &AChain, int AIndex);
    void Closing(const TRichHtmlChain &AChain, int AIndex);

private:
    struct TTable
    {
        int Serial;
        int Depth;
        // Cells or rows not its own ended while it was the importer's
        // table: its current cell is not known.
        bool Unsettled;
    };

    QList<TTable> FTables;   // the importer's tables, innermost last
    int FCursor = 0;         // frames around the importer's cursor, at most
};
