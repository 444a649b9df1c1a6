#pragma once

class QAction;
class TBarItemLinks;

// Helpers over the items of menus and toolbars. An item is a QAction; hiding
// it hides it on every menu and toolbar that shows it.
class TkwDxBarUtils
{
public:
    TkwDxBarUtils() = delete;

    // Inside one update of the links, from the last link to the first: frees
    // the linked item when AFreeItems is set (which removes all its links),
    // else deletes the link only.
    static void Clear(TBarItemLinks &ALinks, bool AFreeItems);
    // The same for the link at AIndex; nothing outside the links.
    static void Delete(TBarItemLinks &ALinks, int AIndex, bool AFreeItem);
    // The first link of the item; -1 when none.
    static int IndexOf(const TBarItemLinks &ALinks, QAction *AItem);

    // Whether the item is shown; false for nullptr.
    static bool GetVisible(QAction *AItem);
    // Shows or hides the item everywhere; nothing happens for nullptr.
    static void SetVisible(QAction *AItem, bool AVisible);

    // Toolbar buttons that show their caption (text only, text with
    // picture, or no picture) show it without "&" markers; UnStripHotKey
    // gives buttons bound to an action the action's caption back. Menus
    // always show their hot keys and are left as they are.
    static void StripHotKey(TBarItemLinks &ALinks);
    static void UnStripHotKey(TBarItemLinks &ALinks);
};
