/*
 * Keeps two static slots, one for loading and one for saving the password generator options. Each
 * slot pairs a procedure with its options object. The setters overwrite a slot whole, and the
 * getters return references, so callers see any later setting.
 */
#include "datafile/services/RecordEditingServices.h"

namespace {

TPasswordGeneratorOptionsProcInfo &LoadProcInfo()
{
    static TPasswordGeneratorOptionsProcInfo info;
    return info;
}

TPasswordGeneratorOptionsProcInfo &SaveProcInfo()
{
    static TPasswordGeneratorOptionsProcInfo info;
    return info;
}

} // namespace

void SetPasswordGeneratorOptionsLoadProc(const TPasswordGeneratorOptionsProc &AProc, TObject *AOptionsObject)
{
    LoadProcInfo() = {AProc, AOptionsObject};
}

void SetPasswordGeneratorOptionsSaveProc(const TPasswordGeneratorOptionsProc &AProc, TObject *AOptionsObject)
{
    SaveProcInfo() = {AProc, AOptionsObject};
}

const TPasswordGeneratorOptionsProcInfo &PasswordGeneratorOptionsLoadProc()
{
    return LoadProcInfo();
}

const TPasswordGeneratorOptionsProcInfo &PasswordGeneratorOptionsSaveProc()
{
    return SaveProcInfo();
}
