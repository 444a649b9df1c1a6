#pragma once

#include "datafile/dbfile/VxDBFileBase.h"

// The options of the data-file layer as the options store (TOptions) keeps
// them: AutoBackup and EncryptFileConfirmation for closing a file, and the
// password generator's options for the record editors.
class TStoreDataFileOptions : public IVxDBFileOptions
{
public:
    bool GetAutoBackup() override;
    bool GetEncryptFileConfirmation() override;

    // Installs the store's answers while the program runs (after
    // TOptions::StartUp); Unregister puts the defaults back.
    static void Register();
    static void Unregister();
};
