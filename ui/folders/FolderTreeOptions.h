#pragma once

class TInfoObjectClass;

// The user's choices of the open data file that shape the folder trees of a
// record type.
class TFolderTreeOptions
{
public:
    TFolderTreeOptions() = delete;

    // Hidden folders (and their sub-folders) are shown.
    static bool ShowHiddenFolders(const TInfoObjectClass &AInfoClass);
    // The folders are ordered by name (else by their stored order).
    static bool SortFoldersByName(const TInfoObjectClass &AInfoClass);
};
