#pragma once

#include <QtCore/QString>

#include <functional>

// What the data-file layer needs of the global search page, which lies above
// it: the default grid layout of its result list (a grid view setting as XML
// text), written into a new file's first settings row and into every new
// user's settings row. The search page registers its provider while the
// program starts; until then (and after it withdrew) the layout is empty, a
// new row stores NULL and the reader of the layout uses its own default.
class TGlobalSearchGridDefaults
{
public:
    using TDefaultGridViewSettingProvider = std::function<QString()>;

    TGlobalSearchGridDefaults() = delete;

    // The registered provider's answer, asked anew every time; empty without one.
    static QString GetDefaultGridViewSetting();
    // An empty function withdraws the provider.
    static void RegisterDefaultGridViewSettingProvider(TDefaultGridViewSettingProvider AProvider);
};
