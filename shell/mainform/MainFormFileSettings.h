#pragma once

#include "datafile/services/WorkPageKind.h"

class TBarActionList;

// What the main window reads from the open file's settings of the logged-in
// user when the file has opened.
class TMainFormFileSettings
{
public:
    TMainFormFileSettings() = delete;

    // The page shown first: its kind and, for a record list, the record
    // type's ID (the null ID when no record type of the file has the
    // settings' GUID).
    static void GetStartupWorkPage(TWorkPageKind &AWorkPageKind, int &AInfoTypeID);
    // The commands that follow the file: the diary's view, hidden passwords,
    // and synchronisation only for a file with one user.
    static void ApplyFileCommandStates(TBarActionList &AActions);
};
