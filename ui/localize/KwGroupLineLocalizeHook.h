#pragma once

#include "foundation/i18n/KwLocalizeHook.h"

// Translates the caption of a group line, keyed by the line's name. The
// window layer registers it when it starts.
class TkwGroupLineLocalizeHook : public IkwLocalizeHook
{
public:
    bool Handles(QObject *AComponent) const override;
    void Localize(QObject *AComponent, const TkwSectionReader &AReader) override;
    void Generate(QObject *AComponent, TkwSectionWriter &AWriter) override;
};
