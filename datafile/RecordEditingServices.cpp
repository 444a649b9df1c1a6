#include "datafile/RecordEditingServices.h"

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

TDiaryUtils::TIsWeatherIconKindFunc &WeatherIconKindFunc()
{
    static TDiaryUtils::TIsWeatherIconKindFunc func;
    return func;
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

void TDiaryUtils::SetIsWeatherIconKindFunc(const TIsWeatherIconKindFunc &AFunc)
{
    WeatherIconKindFunc() = AFunc;
}

bool TDiaryUtils::IsWeatherIconKind(int AIconKind)
{
    const TIsWeatherIconKindFunc &func = WeatherIconKindFunc();
    return func ? func(AIconKind) : false;
}
