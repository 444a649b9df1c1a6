/*
 * Thin helpers over a toolbar's bar links: clearing, deleting, finding and showing items, and
 * removing or restoring the accelerator marks in button captions. StripHotKey and UnStripHotKey
 * share one walk that visits only the buttons showing text. UnStripHotKey restores each caption
 * from the item's own text, so it brings the marks back after StripHotKey.
 */
#include "foundation/widgets/KwDxBarUtils.h"

#include "foundation/text/StrUtils.h"
#include "platform/bars/BarItemLinks.h"

#include <QtGui/QAction>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace {

// The tool buttons of the links that show a caption, with their items.
template <typename F>
void ForEachCaptionButton(TBarItemLinks &ALinks, F AProc)
{
    // Links whose owner is not a QToolBar are skipped, because the buttons are found through the
    // bar.
    auto *bar = qobject_cast<QToolBar *>(ALinks.Owner());
    if (!bar)
        return;
    ALinks.BeginUpdate();
    for (int i = 0; i < ALinks.Count(); ++i) {
        QAction *item = ALinks.Item(i);
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(item));
        if (!button || item->isSeparator())
            continue;
        const Qt::ToolButtonStyle style = button->toolButtonStyle();
        // An icon-only button still counts when its icon is null, since it then shows its caption.
        if (style != Qt::ToolButtonIconOnly || button->icon().isNull())
            AProc(button, item);
    }
    ALinks.EndUpdate();
}

} // namespace

void TkwDxBarUtils::Clear(TBarItemLinks &ALinks, bool AFreeItems)
{
    ALinks.Clear(AFreeItems);
}

void TkwDxBarUtils::Delete(TBarItemLinks &ALinks, int AIndex, bool AFreeItem)
{
    ALinks.BeginUpdate();
    ALinks.Delete(AIndex, AFreeItem);
    ALinks.EndUpdate();
}

int TkwDxBarUtils::IndexOf(const TBarItemLinks &ALinks, QAction *AItem)
{
    return ALinks.IndexOf(AItem);
}

bool TkwDxBarUtils::GetVisible(QAction *AItem)
{
    return AItem && AItem->isVisible();
}

void TkwDxBarUtils::SetVisible(QAction *AItem, bool AVisible)
{
    if (AItem)
        AItem->setVisible(AVisible);
}

void TkwDxBarUtils::StripHotKey(TBarItemLinks &ALinks)
{
    ForEachCaptionButton(ALinks, [](QToolButton *AButton, QAction *AItem) {
        AButton->setText(TStrUtils::StripHotkey(AItem->text()));
    });
}

void TkwDxBarUtils::UnStripHotKey(TBarItemLinks &ALinks)
{
    ForEachCaptionButton(ALinks, [](QToolButton *AButton, QAction *AItem) {
        // Setting a button's text leaves its action's text as it was, so the action still holds
        // the marks to restore.
        if (AButton->defaultAction() == AItem)
            AButton->setText(AItem->text());
    });
}
