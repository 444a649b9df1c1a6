#pragma once

#include "records/core/InfoObjectGateway.h"

// The queries of desktop notes.
class TStickyNoteGateway : public TInfoObjectGateway
{
public:
    TStickyNoteGateway() = delete;

    // The notes the logged-in user has on his desktop: every column of the
    // notes as he sees them (his own desktop flag, appearance and window
    // bounds where he has them), live, shown on the desktop, and public or
    // last saved by him. On the open file's connection; database errors
    // reach the caller.
    static IDataSetSourcePtr FindShowOnDesktop(TkwDataSetType ADataSetType);
};
