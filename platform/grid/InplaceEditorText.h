#pragma once

class QWidget;

// What the in-place box of a grid (a cell of a table or a card, a value of
// a vertical grid, a cell of a tree list) was filled with, and whether the
// person has typed over it since: his text stays in the box until the box
// closes. The view fills the box again whenever its record's values change
// (a save of the record made elsewhere taken in, another field of the row
// written); a delegate fills it only while it reads as it was filled. A text
// typed back to what the box was filled with is no change.
class TcxInplaceEditorText
{
public:
    TcxInplaceEditorText() = delete;

    // The box reads as it was filled, or was never filled: a fill loses
    // nothing the person typed. Boxes of other kinds than a line, a spin box
    // (dates and numbers) or a drop-down list are always filled.
    static bool MayFill(const QWidget *ABox);
    // The box was filled: what it reads now is its value.
    static void Filled(QWidget *ABox);
};
