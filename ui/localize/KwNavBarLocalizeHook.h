#pragma once

#include "foundation/i18n/KwLocalizeHook.h"

// Translates the groups of a navigation pane: each group's caption, keyed by
// the group's name. The window layer registers it when it starts.
class TkwNavBarLocalizeHook : public IkwLocalizeHook
{
public:
    bool Handles(QObject *AComponent) const override;
    void Localize(QObject *AComponent, const TkwSectionReader &AReader) override;
    void Generate(QObject *AComponent, TkwSectionWriter &AWriter) override;
};
