#pragma once

#include <QtCore/QString>

#include <functional>

class TObject;
// The password generator's options record; the record editors define it.
class TkwPasswordGeneratorOptions;

// What the data-file layer uses of the record editors. The editors register
// their implementations when they start; until then nothing is shown and
// every answer is the default. (The desktop sticky-note manager, an observer
// of the data file, comes with the editors; the sticky-note mapper is the
// records layer's.)

// The prompts of the operations on server files.
class IVxOpPrompts
{
public:
    virtual ~IVxOpPrompts() = default;
    // "ChangeSYSDBAPasswordPrompt" with a do-not-show-again box, unless the
    // option ChangeSYSDBAPasswordPrompt is off; stores the option.
    virtual void PromptChangeSYSDBAPassword() = 0;
    // "RemoteAccessPrompt" with a do-not-show-again box, unless switched off.
    virtual void PromptRemoteAccess() = 0;
    // The confirmations before records are deleted from a list: true to go
    // ahead. Until the prompts with their do-not-show-again switches
    // override them, each is a plain Yes/No box with Yes as default.
    virtual bool ConfirmDeleteRecord(const QString &AName);
    virtual bool ConfirmDeleteRecords();
};

class TVxOpPrompts
{
public:
    TVxOpPrompts() = delete;
    // Not owned; nullptr withdraws it.
    static void Register(IVxOpPrompts *APrompts);
    static IVxOpPrompts *Registered();
    // Through the registered prompts; nothing is shown without them.
    static void PromptChangeSYSDBAPassword();
    static void PromptRemoteAccess();
    // "QueryDeleteFmt" with the record's name, and "QueryDeleteSelectedRecords":
    // through the registered prompts, a plain Yes/No box without them.
    static bool ConfirmDeleteRecord(const QString &AName);
    static bool ConfirmDeleteRecords();
    // The plain Yes/No question of the confirmations, Yes as default.
    static bool AskDeleteRecord(const QString &AName);
    static bool AskDeleteRecords();
};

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

class TDiaryUtils
{
public:
    TDiaryUtils() = delete;
    using TIsWeatherIconKindFunc = std::function<bool(int AIconKind)>;
    // Installed by the diary editor; an empty function withdraws it.
    static void SetIsWeatherIconKindFunc(const TIsWeatherIconKindFunc &AFunc);
    // The diary icon kind is a weather icon; false without an installed test.
    static bool IsWeatherIconKind(int AIconKind);
};
