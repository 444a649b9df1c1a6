#pragma once

// Options of the open and save dialogs, one bit per option.
enum TOpenOption : unsigned {
    ofHideReadOnly = 1u << 0,     // no read-only box (Qt's dialogs never show one)
    ofPathMustExist = 1u << 1,    // the folder must exist (Qt's dialogs require it)
    ofFileMustExist = 1u << 2,    // open: the file must exist
    ofEnableSizing = 1u << 3,     // resizable (Qt's dialogs always are)
    ofAllowMultiSelect = 1u << 4, // open: several files may be chosen
    ofOverwritePrompt = 1u << 5,  // save: ask before overwriting a file
};
using TOpenOptions = unsigned;
