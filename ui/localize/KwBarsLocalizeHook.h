#pragma once

#include "foundation/i18n/KwLocalizeHook.h"

// Translates what the toolbar stand-in brings beyond actions and menus:
// a toolbar's caption (the name it shows when it floats and in the
// toolbars' menu), keyed by the toolbar's name. The window layer registers
// it when it starts.
class TkwBarsLocalizeHook : public IkwLocalizeHook
{
public:
    bool Handles(QObject *AComponent) const override;
    void Localize(QObject *AComponent, const TkwSectionReader &AReader) override;
    void Generate(QObject *AComponent, TkwSectionWriter &AWriter) override;
};
