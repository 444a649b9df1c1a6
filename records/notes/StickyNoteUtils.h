#pragma once

#include <QtCore/QString>

#include <functional>

class QMenu;
class TStringList;

// The transparency choices of the desktop-note windows: opaque, then 10% to
// 90% transparent in steps of ten.
class TStickyNoteUtils
{
public:
    TStickyNoteUtils() = delete;

    // Called with the chosen transparency.
    using TTransparencyClicked = std::function<void(int ATransparency)>;

    // Empties the menu and adds one checkable item per choice ("Opaque",
    // "10% Transparent" ...), whose data is its value, calling AOnClick.
    static void AddFormTransparencyMenuItems(QMenu *AParent, const TTransparencyClicked &AOnClick);
    // Fills the list with the same captions in lower case, in the order of
    // the values.
    static void FillFormTransparencyList(TStringList &AStrings);
    // The value at an index of such a list; 0 outside the list.
    static int GetFormTransparency(const TStringList &AStrings, int AIndex);
    // The index of a value in such a list; -1 when it is not one of the choices.
    static int ItemIndexOfFormTransparency(const TStringList &AStrings, int AFormTransparency);

private:
    static QString Caption(int ATransparency);
};
