#pragma once

class QAction;

// Helpers over toolbar and menu items. An item is a QAction: hiding it hides
// it on every toolbar and menu that shows it.
class TkwDxBarUtils
{
public:
    TkwDxBarUtils() = delete;

    // Whether the item is shown; false for nullptr.
    static bool GetVisible(QAction *AItem);
    // Shows or hides the item everywhere; nothing happens for nullptr.
    static void SetVisible(QAction *AItem, bool AVisible);
};
