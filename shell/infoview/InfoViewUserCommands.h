#pragma once

// What the main window's access, assignment and view commands ask of a
// record-list page in network mode; a list page implements it beside
// TInfoViewBaseForm (a page without it answers as a public list of its own
// records).
class IInfoViewUserCommands
{
public:
    virtual ~IInfoViewUserCommands() = default;
    // The selected records become public (0) or private (1).
    virtual void SetInfoAccess(int AAccess) = 0;
    // The selected records are assigned to the user with that key.
    virtual void SetInfoModifier(int AUserID) = 0;
    // Whether the focused record is private.
    virtual bool CurrInfoIsPrivate() = 0;
    // Whether the focused record is assigned to the user with that key.
    virtual bool ModifierOfCurrInfoIs(int AUserID) = 0;
    // Whether the page shows its search panel.
    virtual bool ShowsSearchPanel() = 0;
};
