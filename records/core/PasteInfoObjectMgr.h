#pragma once

#include "platform/core/NullValues.h"

class TDomainObject;

// Prepares a user's record that the record clipboard is about to paste: new
// creation and modification times, folders that still exist (or the folder
// pasted into), a parent that still stands in a tree, and the default place
// in the tree's order.
class TPasteInfoObjectMgr
{
public:
    // The one instance, made on the first call with ACreate; freed when the
    // program ends.
    static TPasteInfoObjectMgr *Sole(bool ACreate = true);

    // The folder pasted records go into; the null ID when none.
    int DefaultFolderID() const { return FDefaultFolderID; }
    void SetDefaultFolderID(int AValue) { FDefaultFolderID = AValue; }

    // For TDomainClipboard::Paste; objects that are no records pass unchanged.
    void BeforePaste(TDomainObject *ADomainObject);

private:
    int FDefaultFolderID = NullID;
};
