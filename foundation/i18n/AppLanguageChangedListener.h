#pragma once

// Implemented by forms, frames, data modules, controls and managers that build
// texts the translation engine's component walk cannot reach (menus made at
// run time, captions put together from catalogue texts). Called after the
// user-interface language changed.
class IAppLanguageChangedListener
{
public:
    virtual ~IAppLanguageChangedListener() = default;
    virtual void AppLanguageChanged() = 0;
};
