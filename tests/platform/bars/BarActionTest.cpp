#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/bars/BarIdleUpdate.h"
#include "platform/graphics/ImageList.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QShortcutEvent>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

QIcon SolidIcon(const QColor &AColor)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(AColor);
    return QIcon(pixmap);
}

// Waits, handling events, until the condition holds or a generous deadline
// passes; answers the condition.
template <typename F>
bool WaitFor(F ACondition, int AMilliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!ACondition() && timer.elapsed() < AMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ACondition();
}

} // namespace

TEST(BarActionTest, NamedActionsCarryCategoryTagAndPicture)
{
    TImageList images;
    images.Add(SolidIcon(Qt::red), QStringLiteral("red"));
    images.Add(SolidIcon(Qt::blue), QStringLiteral("blue"));
    TBarActionList list(nullptr, QStringLiteral("alMain"));
    auto *copy = new TBarAction(&list, QStringLiteral("actEditCopy"));
    copy->SetCategory(QStringLiteral("Edit"));
    copy->SetTag(42);
    copy->SetImageIndex(1);
    auto *open = new TBarAction(&list, QStringLiteral("actFileOpen"));
    open->SetCategory(QStringLiteral("File"));
    open->SetImageIndex(0);

    EXPECT_TRUE(copy->icon().isNull());  // no images yet
    list.SetImages(&images);
    EXPECT_FALSE(copy->icon().isNull());
    EXPECT_EQ(copy->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));

    EXPECT_EQ(list.ActionByName(QStringLiteral("actFileOpen")), open);
    EXPECT_EQ(list.ActionByName(QStringLiteral("actNone")), nullptr);
    EXPECT_EQ(list.ActionsOfCategory(QStringLiteral("Edit")), QList<TBarAction *>{copy});
    EXPECT_EQ(copy->Tag(), 42);

    copy->SetImageIndex(7);  // missing index: no picture
    EXPECT_TRUE(copy->icon().isNull());
    images.Replace(0, SolidIcon(Qt::green));  // the list follows its images
    EXPECT_EQ(open->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green));

    delete open;
    EXPECT_EQ(list.Count(), 1);
}

TEST(BarActionTest, ActionsOfOneGroupIndexAreARadioGroup)
{
    TBarActionList list;
    auto *left = new TBarAction(&list, QStringLiteral("actLeft"));
    auto *right = new TBarAction(&list, QStringLiteral("actRight"));
    auto *other = new TBarAction(&list, QStringLiteral("actOther"));
    left->SetGroupIndex(3);
    right->SetGroupIndex(3);
    other->SetGroupIndex(4);
    EXPECT_TRUE(left->isCheckable());
    left->setChecked(true);
    other->setChecked(true);
    right->setChecked(true);
    EXPECT_FALSE(left->isChecked());
    EXPECT_TRUE(right->isChecked());
    EXPECT_TRUE(other->isChecked());  // another group
    right->SetGroupIndex(0);          // leaves the group
    left->setChecked(true);
    EXPECT_TRUE(right->isChecked());
}

TEST(BarActionTest, ListHandlerComesFirstAndMayHandleAnAction)
{
    TBarActionList list;
    auto *a = new TBarAction(&list, QStringLiteral("actA"));
    auto *b = new TBarAction(&list, QStringLiteral("actB"));
    QStringList calls;
    list.OnUpdate = [&](TBarAction *AAction) {
        calls << QStringLiteral("list:") + AAction->objectName();
        return AAction == a;  // the list handles a itself
    };
    a->OnUpdate = [&](TBarAction *) { calls << QStringLiteral("own:actA"); };
    b->OnUpdate = [&](TBarAction *AAction) {
        calls << QStringLiteral("own:actB");
        AAction->setEnabled(false);
    };
    list.UpdateActions();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("list:actA"), QStringLiteral("list:actB"), QStringLiteral("own:actB")}));
    EXPECT_FALSE(b->isEnabled());
}

TEST(BarActionTest, IdlePassRunsOnItsTimerAndBeforeAMenuShows)
{
    TBarActionList list;
    auto *action = new TBarAction(&list, QStringLiteral("actCount"));
    int updates = 0;
    action->OnUpdate = [&](TBarAction *) { ++updates; };

    EXPECT_TRUE(WaitFor([&] { return updates >= 2; }));

    TBarIdleUpdate::SetTimerActive(false);
    QCoreApplication::processEvents();
    updates = 0;
    QMenu menu;
    menu.addAction(action);
    menu.popup(QPoint(10, 10));
    EXPECT_GE(updates, 1);  // before the menu painted
    menu.hide();

    // A list that does not update automatically is left out of the pass.
    list.SetAutoUpdate(false);
    updates = 0;
    TBarActionList::UpdateAllLists();
    EXPECT_EQ(updates, 0);
    TBarIdleUpdate::SetTimerActive(true);
}

TEST(BarActionTest, AShortcutOfACommandThatBecameUnavailableDoesNothing)
{
    TBarActionList list;
    auto *action = new TBarAction(&list, QStringLiteral("actDelete"));
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    bool available = true;
    action->OnUpdate = [&](TBarAction *AAction) { AAction->setEnabled(available); };
    QSignalSpy triggered(action, &QAction::triggered);

    QShortcutEvent first(action->shortcut(), 0);
    QCoreApplication::sendEvent(action, &first);
    EXPECT_EQ(triggered.count(), 1);

    available = false;  // the idle pass has not run since
    QShortcutEvent second(action->shortcut(), 0);
    QCoreApplication::sendEvent(action, &second);
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_FALSE(action->Execute());
    EXPECT_EQ(triggered.count(), 1);
}

TEST(BarActionTest, AHandlerMayFreeActionsDuringThePass)
{
    auto *list = new TBarActionList;
    auto *first = new TBarAction(list, QStringLiteral("actFirst"));
    auto *second = new TBarAction(list, QStringLiteral("actSecond"));
    int secondUpdates = 0;
    second->OnUpdate = [&](TBarAction *) { ++secondUpdates; };
    first->OnUpdate = [&](TBarAction *) { delete second; };
    list->UpdateActions();
    EXPECT_EQ(secondUpdates, 0);
    EXPECT_EQ(list->Count(), 1);
    // The last list may go from inside the program-wide pass.
    first->OnUpdate = [&](TBarAction *) { delete list; };
    EXPECT_NO_FATAL_FAILURE(TBarActionList::UpdateAllLists());
    QCoreApplication::processEvents();
}

TEST(BarActionTest, AnActionOwnedElsewhereJoinsAListAndLeavesItWhenFreed)
{
    TImageList images;
    images.Add(SolidIcon(Qt::red), QStringLiteral("red"));
    QObject owner;
    auto *action = new TBarAction(&owner, QString());
    action->SetImageIndex(0);
    EXPECT_TRUE(action->icon().isNull());  // no list, no pictures
    {
        TBarActionList list;
        list.SetImages(&images);
        action->SetList(&list);
        EXPECT_EQ(list.Actions(), QList<TBarAction *>{action});
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_EQ(action->parent(), &owner);

        // Freed by its owner: it leaves the list.
        auto *second = new TBarAction(&owner, QString());
        second->SetList(&list);
        delete second;
        EXPECT_EQ(list.Count(), 1);
    }
    // The list went first: the action lives on, in no list.
    EXPECT_EQ(action->List(), nullptr);
    EXPECT_EQ(owner.children().size(), 1);
}
