#pragma once

#include "platform/graphics/ImageList.h"
#include "platform/navbar/NavBarGroup.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;
class TNavBarGrip;

// A navigation pane: a column of groups, each with a button; the active
// group's caption heads the pane and its control fills it.
//
// Buttons: the first MaxVisibleGroups visible groups show as large buttons
// (caption and large picture) one below the other; the remaining visible
// groups show as small picture buttons in the overflow row at the bottom,
// which also holds the button of the pane's customisation menu. Dragging the
// grip above the buttons shows more or fewer large buttons.
//
// Changing the active group asks OnActiveGroupChanging first; an answer of
// false keeps the active group (a button click then changes nothing).
// After a change ActiveGroupChanged tells the new group.
class TNavBar : public QWidget
{
    Q_OBJECT

public:
    explicit TNavBar(QWidget *AParent = nullptr);
    ~TNavBar() override;

    // --- Groups, in pane order
    TNavBarGroup *AddGroup(const QString &AName, const QString &ACaption = QString());
    // Frees the group and its control.
    void DeleteGroup(TNavBarGroup *AGroup);
    int GroupCount() const { return static_cast<int>(FGroups.size()); }
    TNavBarGroup *Group(int AIndex) const;
    int IndexOfGroup(TNavBarGroup *AGroup) const;
    // The group with that name; nullptr when none.
    TNavBarGroup *GroupByName(const QString &AName) const;
    // Moves a group to position AIndex (clamped to the list).
    void MoveGroup(TNavBarGroup *AGroup, int AIndex);
    // The visible groups in pane order.
    QList<TNavBarGroup *> VisibleGroups() const;

    // --- The active group
    TNavBarGroup *ActiveGroup() const { return FActiveGroup; }
    // Makes a visible group active unless OnActiveGroupChanging refuses;
    // true when it is the active group afterwards.
    bool SetActiveGroup(TNavBarGroup *AGroup);
    // Answers false to refuse the change to ANewGroup.
    std::function<bool(TNavBarGroup *ANewGroup)> OnActiveGroupChanging;

    // --- Buttons
    // How many visible groups show as large buttons; -1: all of them.
    int MaxVisibleGroups() const { return FMaxVisibleGroups; }
    void SetMaxVisibleGroups(int AValue);
    // The number of large buttons shown now.
    int LargeButtonCount() const;
    void ShowMoreButtons();
    void ShowFewerButtons();

    // Not owned.
    void SetLargeImages(TImageList *AImages);
    void SetSmallImages(TImageList *AImages);
    TImageList *LargeImages() const { return FLargeImages; }
    TImageList *SmallImages() const { return FSmallImages; }

    // The button of a group (large or small); nullptr for a hidden group.
    QToolButton *ButtonOf(TNavBarGroup *AGroup) const;
    // The header that shows the active group's caption.
    QLabel *Header() const { return FHeader; }

    // Called by TNavBarGroup.
    void GroupChanged(TNavBarGroup *AGroup);
    void GroupVisibilityChanged(TNavBarGroup *AGroup);
    void SetGroupControl(TNavBarGroup *AGroup, QWidget *AControl);

signals:
    void ActiveGroupChanged(TNavBarGroup *AGroup);
    // The order, visibility or number of large buttons changed.
    void LayoutChanged();
    // The user asked for the customisation menu (its button, or a right
    // click on the button area), at that screen point.
    void CustomizationMenuRequested(const QPoint &AGlobalPos);

protected:
    void contextMenuEvent(QContextMenuEvent *AEvent) override;

private:
    void RebuildButtons();
    void UpdateHeader();
    void ShowActiveControl();
    void ActivateFirstVisible();

    QList<TNavBarGroup *> FGroups;
    QPointer<TNavBarGroup> FActiveGroup;
    int FMaxVisibleGroups = -1;
    QPointer<TImageList> FLargeImages;
    QPointer<TImageList> FSmallImages;

    QLabel *FHeader = nullptr;
    QStackedWidget *FStack = nullptr;
    QWidget *FEmptyPage = nullptr;
    TNavBarGrip *FGrip = nullptr;
    QWidget *FLargeArea = nullptr;
    QVBoxLayout *FLargeLayout = nullptr;
    QWidget *FOverflowRow = nullptr;
    QHBoxLayout *FOverflowLayout = nullptr;
    QToolButton *FMenuButton = nullptr;
    QList<QPair<TNavBarGroup *, QToolButton *>> FButtons;
    bool FChanging = false;
};
