#include "datafile/RecordEditingServices.h"

#include "foundation/MsgBoxUtils.h"
#include "foundation/VxRSStore.h"
#include "platform/core/Format.h"

namespace {

IVxOpPrompts *g_OpPrompts = nullptr;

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

TDiaryUtils::TIsWeatherIconKindFunc &WeatherIconKindFunc()
{
    static TDiaryUtils::TIsWeatherIconKindFunc func;
    return func;
}

} // namespace

void TVxOpPrompts::Register(IVxOpPrompts *APrompts)
{
    g_OpPrompts = APrompts;
}

IVxOpPrompts *TVxOpPrompts::Registered()
{
    return g_OpPrompts;
}

void TVxOpPrompts::PromptChangeSYSDBAPassword()
{
    if (g_OpPrompts)
        g_OpPrompts->PromptChangeSYSDBAPassword();
}

void TVxOpPrompts::PromptRemoteAccess()
{
    if (g_OpPrompts)
        g_OpPrompts->PromptRemoteAccess();
}

bool IVxOpPrompts::ConfirmDeleteRecord(const QString &AName)
{
    return TVxOpPrompts::AskDeleteRecord(AName);
}

bool IVxOpPrompts::ConfirmDeleteRecords()
{
    return TVxOpPrompts::AskDeleteRecords();
}

bool TVxOpPrompts::ConfirmDeleteRecord(const QString &AName)
{
    return g_OpPrompts ? g_OpPrompts->ConfirmDeleteRecord(AName) : AskDeleteRecord(AName);
}

bool TVxOpPrompts::ConfirmDeleteRecords()
{
    return g_OpPrompts ? g_OpPrompts->ConfirmDeleteRecords() : AskDeleteRecords();
}

bool TVxOpPrompts::AskDeleteRecord(const QString &AName)
{
    return TMsgBoxUtils::ShowYesNo(Format(TVxRSStore::Sole()->QueryDeleteFmt(), {AName}), mbrYes);
}

bool TVxOpPrompts::AskDeleteRecords()
{
    return TMsgBoxUtils::ShowYesNo(TVxRSStore::Sole()->QueryDeleteSelectedRecords(), mbrYes);
}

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

void TDiaryUtils::SetIsWeatherIconKindFunc(const TIsWeatherIconKindFunc &AFunc)
{
    WeatherIconKindFunc() = AFunc;
}

bool TDiaryUtils::IsWeatherIconKind(int AIconKind)
{
    const TIsWeatherIconKindFunc &func = WeatherIconKindFunc();
    return func ? func(AIconKind) : false;
}
