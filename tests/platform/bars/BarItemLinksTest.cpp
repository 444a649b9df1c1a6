/*
 * Checks the bar helpers against real Qt widgets. TBarItemLinks adds, finds and deletes the
 * actions of a menu or toolbar, and TBarMRUListItem keeps recent paths as menu entries. TBarCombo
 * gives every toolbar its own combo box showing one shared list and choice, and TBarSplitButton
 * makes a toolbar button with a drop-down menu. Texts flattens a widget's actions into captions,
 * so each test compares a whole layout at once. Each test builds its own widgets and shares no
 * state with the others.
 */
#include "platform/bars/BarCombo.h"
#include "platform/bars/BarItemLinks.h"
#include "platform/bars/BarMRUListItem.h"
#include "platform/bars/BarSplitButton.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

// Returns the captions in the widget's action order, with "|" for each separator; e.g. a menu of
// Open, a separator and Exit gives {"Open", "|", "Exit"}.
QStringList Texts(const QWidget &AWidget)
{
    QStringList result;
    for (QAction *action : AWidget.actions())
        result << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return result;
}

} // namespace

TEST(BarItemLinksTest, ItemsAreInsertedAndRemovedAfterASeparator)
{
    QMenu menu;
    QAction open(QStringLiteral("Open"));
    QAction exit(QStringLiteral("Exit"));
    TBarItemLinks links(&menu);
    links.Add(&open);
    // The returned separator is the anchor that InsertAfter, ItemsAfter and RemoveAfter work from
    // below.
    QAction *quickActions = links.AddSeparator();
    links.AddSeparator();
    links.Add(&exit, true);  // after a separator: no second one
    EXPECT_EQ(Texts(menu), (QStringList{"Open", "|", "|", "Exit"}));

    // The quick actions go right after their separator, then away again.
    auto *copy = new QAction(QStringLiteral("Copy Name"), &menu);
    auto *visit = new QAction(QStringLiteral("Visit"), &menu);
    links.InsertAfter(quickActions, {copy, visit});
    EXPECT_EQ(Texts(menu), (QStringList{"Open", "|", "Copy Name", "Visit", "|", "Exit"}));
    EXPECT_EQ(links.ItemsAfter(quickActions), (QList<QAction *>{copy, visit}));
    // RemoveAfter returns how many actions it took out; with false they stay alive and keep their
    // parent.
    EXPECT_EQ(links.RemoveAfter(quickActions, false), 2);
    EXPECT_EQ(copy->parent(), &menu);  // kept
    links.InsertAfter(quickActions, {copy, visit});
    // QPointer turns null when the action is deleted, where a plain pointer would dangle.
    QPointer<QAction> guardCopy(copy);
    EXPECT_EQ(links.RemoveAfter(quickActions, true), 2);
    EXPECT_TRUE(guardCopy.isNull());
    EXPECT_EQ(Texts(menu), (QStringList{"Open", "|", "|", "Exit"}));
}

TEST(BarItemLinksTest, FreeingAnItemRemovesEveryLinkDeletingALinkKeepsTheItem)
{
    QMenu menu;
    QToolBar bar;
    // These actions have no parent, so the Delete(…, true) and Clear(true) calls of the links are
    // what free them.
    auto *save = new QAction(QStringLiteral("Save"));
    auto *print = new QAction(QStringLiteral("Print"));
    TBarItemLinks menuLinks(&menu);
    TBarItemLinks barLinks(&bar);
    for (QAction *action : {save, print}) {
        menuLinks.Add(action);
        barLinks.Add(action);
    }
    EXPECT_EQ(barLinks.IndexOf(print), 1);
    barLinks.Delete(0, false);  // the link only
    EXPECT_EQ(barLinks.IndexOf(save), -1);
    EXPECT_EQ(menuLinks.IndexOf(save), 0);
    // Freeing print also drops its link in barLinks, which then holds nothing because save's link
    // there was already deleted.
    menuLinks.Delete(menuLinks.IndexOf(print), true);  // the item: gone everywhere
    EXPECT_EQ(barLinks.Count(), 0);
    EXPECT_EQ(menuLinks.Count(), 1);
    menuLinks.Delete(5, true);  // outside: nothing
    menuLinks.Clear(true);
    EXPECT_EQ(menuLinks.Count(), 0);
    EXPECT_EQ(menuLinks.Item(0), nullptr);
}

TEST(BarMRUListItemTest, RecentEntriesShowNewestFirstWithinTheMaximum)
{
    QMenu file;
    QAction open(QStringLiteral("Open"));
    QAction exit(QStringLiteral("Exit"));
    file.addAction(&open);
    // Created between Open and Exit, the list puts its separator at that spot and its entries
    // after it.
    TBarMRUListItem recent(&file, nullptr, QStringLiteral("mruliRecentFiles"));
    file.addAction(&exit);
    EXPECT_EQ(Texts(file), (QStringList{"Open", "|", "Exit"}));
    EXPECT_FALSE(file.actions().at(1)->isVisible());  // no entries: no separator

    recent.SetMaxItemCount(3);
    // Newest first, a repeat moves to the front and the oldest falls off at the maximum of 3: a;
    // b,a; c&d,b,a; a,c&d,b; e,a,c&d.
    for (const char *path : {"/a.vktw", "/b.vktw", "/c&d.vktw", "/a.vktw", "/e.vktw"})
        recent.Add(QString::fromLatin1(path));
    recent.Add(QString());  // ignored
    EXPECT_EQ(recent.Items(), (QStringList{"/e.vktw", "/a.vktw", "/c&d.vktw"}));
    // Captions get an "&N " mnemonic prefix, and a "&" in the path is doubled so it shows as
    // itself.
    EXPECT_EQ(Texts(file), (QStringList{"Open", "|", "&1 /e.vktw", "&2 /a.vktw", "&3 /c&&d.vktw", "Exit"}));
    EXPECT_TRUE(file.actions().at(1)->isVisible());
    EXPECT_EQ(recent.Item(3), QString());

    recent.Remove(QStringLiteral("/a.vktw"));
    EXPECT_EQ(recent.Count(), 2);
    // Lowering the maximum trims the oldest entries: e, c&d becomes e.
    recent.SetMaxItemCount(1);
    EXPECT_EQ(recent.Items(), QStringList{"/e.vktw"});

    QSignalSpy clicked(&recent, &TBarMRUListItem::ItemClicked);
    recent.ItemActions().first()->trigger();
    EXPECT_EQ(clicked.count(), 0);  // told after the menu closed
    // Processing events delivers the deferred ItemClicked, carrying the entry's path.
    QCoreApplication::processEvents();
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first().first().toString(), QStringLiteral("/e.vktw"));

    recent.Clear();
    EXPECT_EQ(Texts(file), (QStringList{"Open", "|", "Exit"}));
}

TEST(BarComboTest, EveryToolbarShowsTheSameItemsAndChoice)
{
    QToolBar first;
    QToolBar second;
    TBarCombo combo(nullptr, QStringLiteral("cbView"));
    combo.SetItems({QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")});
    first.addAction(&combo);
    second.addAction(&combo);
    auto *box1 = qobject_cast<QComboBox *>(first.widgetForAction(&combo));
    auto *box2 = qobject_cast<QComboBox *>(second.widgetForAction(&combo));
    ASSERT_TRUE(box1 && box2);
    EXPECT_EQ(box1->count(), 3);
    // Fresh items come with no choice, so each box shows index -1.
    EXPECT_EQ(box1->currentIndex(), -1);

    QSignalSpy changed(&combo, &TBarCombo::Changed);
    combo.SetItemIndex(1);
    EXPECT_EQ(box2->currentText(), QStringLiteral("Week"));
    box1->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, so the test emits it the way a user's pick
    // would.
    emit box1->activated(2);  // as the user chooses
    EXPECT_EQ(combo.Text(), QStringLiteral("Month"));
    EXPECT_EQ(box2->currentIndex(), 2);
    // One Changed comes from SetItemIndex(1) and one from the pick in box1.
    EXPECT_EQ(changed.count(), 2);
    combo.SetItemIndex(9);  // outside: ignored
    EXPECT_EQ(combo.ItemIndex(), 2);
    combo.SetItems({QStringLiteral("Day")});
    // New items reset the choice to none and also reach the boxes already shown.
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(box1->count(), 1);
}

TEST(BarSplitButtonTest, TheToolbarButtonRunsTheCommandAndDropsDownItsMenu)
{
    QToolBar bar;
    QAction newContact(QStringLiteral("New"));
    QMenu more;
    more.addAction(QStringLiteral("New Group"));
    QToolButton *button = TBarSplitButton::Add(&bar, &newContact, &more);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(button->defaultAction(), &newContact);
    EXPECT_EQ(newContact.menu<QMenu *>(), &more);
    // Without an action no button is made.
    EXPECT_EQ(TBarSplitButton::Add(&bar, nullptr, &more), nullptr);
}
