#pragma once

#include <QtCore/QtGlobal>

#include <vector>

// What happened to the visible rows of a data set between two moments, told
// as one narrow change when there is one: rows inserted or removed in one
// place, one row moved (its values may have changed too), or one row whose
// values changed in place. Anything else is a whole change.
struct TVisibleRowsChange
{
    enum TKind { vrcNone, vrcInserted, vrcRemoved, vrcMoved, vrcChanged, vrcWhole };
    TKind Kind = vrcNone;
    // Inserted: the first new row's index now; Removed: the first row's former
    // index; Moved: the former index; Changed: the index.
    int Index = -1;
    // Inserted, Removed: how many rows. Moved: the row's index now.
    int Other = 0;
};

// One row put in (Delta 1) or taken out (Delta -1) at visible index Pos.
struct TVisibleRowEdit
{
    int Pos = -1;
    int Delta = 0;
    quint32 Slot = 0;
};

// Compares the visible rows (slot numbers in their order) before and after;
// AChangedSlots are the rows whose values were replaced meanwhile (in any
// order, repeats allowed). Linear in the number of rows.
class TVisibleRowsDiff
{
public:
    static TVisibleRowsChange Compare(const std::vector<quint32> &ABefore, const std::vector<quint32> &AAfter,
                                      const std::vector<quint32> &AChangedSlots);
    // The same answer as Compare, told from the rows put in and taken out
    // (AEdits, in their order) instead of the rows before, for the shapes
    // that need no look at them: nothing, one row in, one row out, one row
    // taken out and put back. False for any other shape.
    static bool FromEdits(const std::vector<quint32> &AAfter, const std::vector<TVisibleRowEdit> &AEdits,
                          const std::vector<quint32> &AChangedSlots, TVisibleRowsChange &AChange);
};
