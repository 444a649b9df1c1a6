/*
 * Keeps the user's order and visibility of the navigation groups as two comma-separated strings in
 * the shared options object, with one entry per group kind in kind order. Constructing the object
 * loads both strings, and the setters change only this copy. Save writes all twelve entries back
 * and saves the options. Next and previous step a group's position by one and then search the
 * positions for the kind that holds the new one.
 */
#include "shell/workpage/NavigationPaneOptions.h"

#include "foundation/options/Options.h"

#include <QtCore/QStringList>

TNavigationPaneOptions::TNavigationPaneOptions()
{
    Load();
}

void TNavigationPaneOptions::Load()
{
    TOptions *options = TOptions::Sole();
    const QStringList indexes = options->GetNavBarPanelIndexInfo().split(QLatin1Char(','));
    bool indexesRead = indexes.size() == CPanelCount;
    // The loop stops at the first entry that is not an integer, which leaves indexesRead false. A
    // partly bad list such as "11,10,x,..." therefore falls back to the default as a whole.
    for (int kind = 0; indexesRead && kind < CPanelCount; ++kind)
        FNavBarPanelIndexArray[kind] = indexes.at(kind).toInt(&indexesRead);
    if (!indexesRead) {
        // This is the default order: kind 0 gets position 11, which is the top group, and kind 11
        // gets position 0.
        for (int kind = 0; kind < CPanelCount; ++kind)
            FNavBarPanelIndexArray[kind] = CPanelCount - 1 - kind;
    }

    const QStringList flags = options->GetNavBarPanelVisibleInfo().split(QLatin1Char(','));
    const bool flagsRead = flags.size() == CPanelCount;
    for (int kind = 0; kind < CPanelCount; ++kind) {
        const bool offered = TVxUtils::GetNavBarPanelActive(static_cast<TNavBarPanelKind>(kind));
        // Only the exact text "1" counts as shown; "true" or " 1" hides the group. A group the
        // edition does not offer is false whatever was stored.
        FNavBarPanelVisibleArray[kind] = offered && (!flagsRead || flags.at(kind) == QLatin1String("1"));
    }
}

void TNavigationPaneOptions::Save()
{
    QStringList indexes;
    QStringList flags;
    // All twelve kinds are written, including groups the edition does not offer, so their stored
    // positions survive a save.
    for (int kind = 0; kind < CPanelCount; ++kind) {
        indexes << QString::number(FNavBarPanelIndexArray[kind]);
        flags << QString::fromLatin1(FNavBarPanelVisibleArray[kind] ? "1" : "0");
    }
    TOptions *options = TOptions::Sole();
    options->SetNavBarPanelIndexInfo(indexes.join(QLatin1Char(',')));
    options->SetNavBarPanelVisibleInfo(flags.join(QLatin1Char(',')));
    options->Save();
}

bool TNavigationPaneOptions::GetNavBarPanelKindByPanelIndex(int APanelIndex, TNavBarPanelKind &APanel) const
{
    for (int kind = 0; kind < CPanelCount; ++kind) {
        // With duplicate positions the lowest kind wins. APanel is left unchanged when no kind
        // matches.
        if (FNavBarPanelIndexArray[kind] == APanelIndex) {
            APanel = static_cast<TNavBarPanelKind>(kind);
            return true;
        }
    }
    return false;
}

bool TNavigationPaneOptions::GetNextNavBarPanelKind(TNavBarPanelKind &APanel) const
{
    // Positions count from the bottom, so the next group is one lower. From position 0 the search
    // is for -1, which finds nothing and returns false.
    return GetNavBarPanelKindByPanelIndex(GetNavBarPanelIndex(APanel) - 1, APanel);
}

bool TNavigationPaneOptions::GetPrevNavBarPanelKind(TNavBarPanelKind &APanel) const
{
    return GetNavBarPanelKindByPanelIndex(GetNavBarPanelIndex(APanel) + 1, APanel);
}
