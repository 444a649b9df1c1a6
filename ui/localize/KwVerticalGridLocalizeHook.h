#pragma once

#include "foundation/i18n/KwLocalizeHook.h"

// Translates the rows of a vertical grid: each row's caption under its name;
// a template gets a field's row only when its caption is not just the field
// name. The tree inside the grid shows the record's values and is never
// translated. The window layer registers it when it starts.
class TkwVerticalGridLocalizeHook : public IkwLocalizeHook
{
public:
    bool Handles(QObject *AComponent) const override;
    void Localize(QObject *AComponent, const TkwSectionReader &AReader) override;
    void Generate(QObject *AComponent, TkwSectionWriter &AWriter) override;
};
