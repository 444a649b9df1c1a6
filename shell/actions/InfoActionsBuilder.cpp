/*
 * Fills the quick-actions part of a menu. Each build first clears the links after the separator.
 * It then asks the record's actions object, per category, for the count and then for each action.
 * Each action is linked into the menu or a new sub-menu and, when the window has an "alMain" list,
 * into that list and into the window. GetActionCount always runs before the CreateAction calls of
 * its category, which the value-based actions depend on.
 */
#include "shell/actions/InfoActionsBuilder.h"

#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/bars/BarItemLinks.h"
#include "records/core/InfoObject.h"
#include "shell/actions/InfoActions.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

namespace {

// The window shows the action, so that its shortcut works everywhere in it,
// unless another of its actions already answers to that shortcut (the first
// one keeps it, as in an action list).
void InfoActionsShowInWindow(TBarActionList *AList, TBarAction *AAction)
{
    // The window is the list's parent widget; an action without a shortcut needs no place in it.
    auto *window = AList ? qobject_cast<QWidget *>(AList->parent()) : nullptr;
    if (!window || AAction->shortcut().isEmpty())
        return;
    // Every shortcut of each other action is checked, not only its first.
    for (const QAction *other : window->actions()) {
        if (other != AAction && other->shortcuts().contains(AAction->shortcut()))
            return;
    }
    window->addAction(AAction);
}

} // namespace

TBarActionList *TInfoActionsBuilder::FindMainActionList(QWidget *AMenu)
{
    for (QWidget *widget = AMenu; widget; widget = widget->parentWidget()) {
        // Only direct children are searched at each level, so a list nested deeper inside a widget
        // is not found.
        if (auto *list = widget->findChild<TBarActionList *>(QStringLiteral("alMain"), Qt::FindDirectChildrenOnly))
            return list;
    }
    return nullptr;
}

void TInfoActionsBuilder::ClearInfoActions(TBarItemLinks &AParentItem, QAction *ASepItem)
{
    const int separator = AParentItem.IndexOf(ASepItem);
    if (separator < 0) {
        qWarning("The quick actions' separator is not in the menu");
        return;
    }
    AParentItem.BeginUpdate();
    // Going from the end down keeps the lower indices valid while links are deleted.
    for (int i = AParentItem.Count() - 1; i > separator; --i) {
        QAction *item = AParentItem.Item(i);
        // A sub-menu whose parent is the menu's owner is one the build made: its link is dropped
        // without freeing, and the sub-menu is deleted itself. Other items are freed with their
        // link.
        if (QMenu *subMenu = item->menu(); subMenu && subMenu->parent() == AParentItem.Owner()) {
            AParentItem.Delete(i, false);
            delete subMenu;
        } else {
            AParentItem.Delete(i, true);
        }
    }
    AParentItem.EndUpdate();
}

void TInfoActionsBuilder::BuildInfoActions(TInfoObject *AInfoObject, TBarItemLinks &AParentItem, QAction *ASepItem)
{
    ClearInfoActions(AParentItem, ASepItem);
    // The repeated separator check stops a build into a menu where the clear already found no
    // separator.
    if (!AInfoObject || !AInfoObject->IsEffective() || AParentItem.IndexOf(ASepItem) < 0)
        return;
    const std::unique_ptr<TInfoActions> actions = TInfoActions::CreateInfoActions(AInfoObject);
    TBarActionList *mainList = FindMainActionList(AParentItem.Owner());
    AParentItem.BeginUpdate();
    // The guard ends the update even when an actions object throws part-way.
    const auto endUpdate = qScopeGuard([&AParentItem] { AParentItem.EndUpdate(); });
    for (int category = 0; category < actions->GetActionCategoryCount(); ++category) {
        const int count = actions->GetActionCount(category);
        const QString name = actions->GetActionCategoryName(category);
        QMenu *subMenu = nullptr;
        // A sub-menu is made only for a named category that has actions. With the base's empty
        // name, which the shown record types keep, actions go straight after the separator.
        if (!name.isEmpty() && count > 0) {
            subMenu = new QMenu(name, AParentItem.Owner());
            AParentItem.Add(subMenu->menuAction());
        }
        TBarItemLinks subLinks(subMenu);
        TBarItemLinks &target = subMenu ? subLinks : AParentItem;
        for (int index = 0; index < count; ++index) {
            TBarAction *action = actions->CreateAction(category, index, target.Owner());
            // A null action, such as one for an index past the count, is skipped.
            if (!action)
                continue;
            if (mainList) {
                action->SetList(mainList);
                InfoActionsShowInWindow(mainList, action);
            }
            target.Add(action);
        }
    }
}
