#pragma once

#include "datafile/VxUtils.h"

#include <array>

// The user's order and choice of the twelve groups of the navigation pane,
// kept in the options file ([View] NavBarPanelIndexInfo and
// NavBarPanelVisibleInfo). A group's position counts from the bottom of the
// pane: 11 is the top group, 0 the bottom one. A snapshot: made (loaded),
// read or changed, saved, freed.
class TNavigationPaneOptions
{
public:
    static constexpr int CPanelCount = 12;

    // Loads the stored choice. A stored order that is not twelve integers
    // gives the default order (Today at the top, Recycle Bin at the
    // bottom), taken as a whole; a stored visibility that is not twelve
    // flags shows every group the edition offers. A group the edition does
    // not offer never shows.
    TNavigationPaneOptions();

    // Writes both keys to the options store and saves it.
    void Save();

    int GetNavBarPanelIndex(TNavBarPanelKind APanel) const { return FNavBarPanelIndexArray[APanel]; }
    void SetNavBarPanelIndex(TNavBarPanelKind APanel, int AIndex) { FNavBarPanelIndexArray[APanel] = AIndex; }
    bool GetNavBarPanelVisible(TNavBarPanelKind APanel) const { return FNavBarPanelVisibleArray[APanel]; }
    void SetNavBarPanelVisible(TNavBarPanelKind APanel, bool AVisible) { FNavBarPanelVisibleArray[APanel] = AVisible; }

    // The first kind, in kind order, at that position; false when none is.
    bool GetNavBarPanelKindByPanelIndex(int APanelIndex, TNavBarPanelKind &APanel) const;
    // The group below APanel (one position lower); false when none is.
    bool GetNextNavBarPanelKind(TNavBarPanelKind &APanel) const;
    // The group above APanel (one position higher); false when none is.
    bool GetPrevNavBarPanelKind(TNavBarPanelKind &APanel) const;

private:
    void Load();

    std::array<int, CPanelCount> FNavBarPanelIndexArray{};
    std::array<bool, CPanelCount> FNavBarPanelVisibleArray{};
};
