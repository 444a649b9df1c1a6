#pragma once

// The options the tip of the day reads and writes; the options store answers
// them.
class ITipsOptions
{
public:
    virtual ~ITipsOptions() = default;
    virtual int GetCurrTipIndex() = 0;
    virtual void SetCurrTipIndex(int AValue) = 0;
    virtual bool GetShowTipsAtStartup() = 0;
    virtual void SetShowTipsAtStartup(bool AValue) = 0;
};
