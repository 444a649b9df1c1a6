#pragma once

#include "datafile/services/VxOpPrompts.h"

#include <functional>

class TObject;
// The password generator's options record; the record editors define it.
class TkwPasswordGeneratorOptions;

// What the data-file layer uses of the record editors (the confirmation
// prompts are TVxOpPrompts, which this layer holds itself). The editors
// register their implementations when they start; until then nothing is
// shown and every answer is the default. (The desktop sticky-note manager, an observer
// of the data file, comes with the editors; the sticky-note mapper is the
// records layer's.)

// Reads or writes the password generator's options (a method of the options
// store, which is its object).
using TPasswordGeneratorOptionsProc = std::function<void(TkwPasswordGeneratorOptions &AOptions)>;

struct TPasswordGeneratorOptionsProcInfo
{
    TPasswordGeneratorOptionsProc Proc;
    TObject *OptionsObject = nullptr;
};

// The options store sets both when it starts and clears them (empty
// procedure, no object) when it ends.
void SetPasswordGeneratorOptionsLoadProc(const TPasswordGeneratorOptionsProc &AProc, TObject *AOptionsObject);
void SetPasswordGeneratorOptionsSaveProc(const TPasswordGeneratorOptionsProc &AProc, TObject *AOptionsObject);
const TPasswordGeneratorOptionsProcInfo &PasswordGeneratorOptionsLoadProc();
const TPasswordGeneratorOptionsProcInfo &PasswordGeneratorOptionsSaveProc();
