/*
 * The one static instance below is what TVxDBFileBase asks for its closing options, and each
 * getter reads TOptions::Sole() on every call, so later changes in the options store take effect
 * without registering again. Register also routes the password generator's option loading and
 * saving to the store, and Unregister clears all three hooks again.
 */
#include "datafile/options/StoreDataFileOptions.h"

#include "datafile/services/RecordEditingServices.h"
#include "foundation/options/KwPasswordGeneratorOptions.h"
#include "foundation/options/Options.h"

namespace {
TStoreDataFileOptions g_StoreDataFileOptions;
} // namespace

bool TStoreDataFileOptions::GetAutoBackup()
{
    return TOptions::Sole()->GetAutoBackup();
}

bool TStoreDataFileOptions::GetEncryptFileConfirmation()
{
    return TOptions::Sole()->GetEncryptFileConfirmation();
}

void TStoreDataFileOptions::Register()
{
    TOptions *options = TOptions::Sole();
    TVxDBFileBase::SetOptions(&g_StoreDataFileOptions);
    // The lambdas capture nothing and look up TOptions::Sole() each time they run.
    SetPasswordGeneratorOptionsLoadProc(
        [](TkwPasswordGeneratorOptions &AOptions) { TOptions::Sole()->GetPasswordGeneratorOptions(AOptions); },
        options);
    SetPasswordGeneratorOptionsSaveProc(
        [](TkwPasswordGeneratorOptions &AOptions) { TOptions::Sole()->SetPasswordGeneratorOptions(AOptions); },
        options);
}

void TStoreDataFileOptions::Unregister()
{
    SetPasswordGeneratorOptionsLoadProc({}, nullptr);
    SetPasswordGeneratorOptionsSaveProc({}, nullptr);
    TVxDBFileBase::SetOptions(nullptr);
}
