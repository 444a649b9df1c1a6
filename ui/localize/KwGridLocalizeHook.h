#pragma once

#include "foundation/i18n/KwLocalizeHook.h"

// Translates the grid's views: each item's caption under its name, and the
// band captions of a banded table view, one line each, under the view's name
// followed by ".Bands". The window layer registers it when it starts.
class TkwGridLocalizeHook : public IkwLocalizeHook
{
public:
    bool Handles(QObject *AComponent) const override;
    void Localize(QObject *AComponent, const TkwSectionReader &AReader) override;
    void Generate(QObject *AComponent, TkwSectionWriter &AWriter) override;
};
