#pragma once

#include <QtCore/QString>

class TStringList;

// Integers kept in the object slot of string-list items. The slot holds the
// number itself (never a pointer to it), so the list must not own its objects:
// storing one in a list that does raises EListError, and the list stays as it
// was.
class TStringsUtils
{
public:
    TStringsUtils() = delete;

    // Adds S with AObject in its object slot; returns the index of the new item.
    static int AddObject(TStringList &AStrings, const QString &S, int AObject);
    // The integer of an item; -1 for a negative index. An index past the end
    // raises the list's index error.
    static int GetObject(const TStringList &AStrings, int AIndex);
    static void SetObject(TStringList &AStrings, int AIndex, int AObject);
    // The index of the first item holding AObject; -1 when none does.
    static int IndexOfObject(const TStringList &AStrings, int AObject);
};
