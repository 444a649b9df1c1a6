#include "platform/bars/BarActionList.h"

#include "platform/bars/BarAction.h"
#include "platform/bars/BarIdleUpdate.h"
#include "platform/graphics/ImageList.h"

#include <QtGui/QActionGroup>

TBarActionList::TBarActionList(QObject *AOwner, const QString &AName)
    : QObject(AOwner)
{
    setObjectName(AName);
    TBarIdleUpdate::Register(this);
}

TBarActionList::~TBarActionList()
{
    TBarIdleUpdate::Unregister(this);
    // The actions the list owns go with it; they must not call back into a
    // list that is being destroyed. Actions of other owners only leave it.
    const QList<TBarAction *> actions = FActions;
    FActions.clear();
    for (TBarAction *action : actions) {
        action->FList = nullptr;
        if (action->parent() == this)
            delete action;
    }
}

void TBarActionList::SetImages(TImageList *AImages)
{
    if (FImages == AImages)
        return;
    if (FImages)
        disconnect(FImages, nullptr, this, nullptr);
    FImages = AImages;
    if (FImages)
        connect(FImages, &TImageList::Changed, this, &TBarActionList::RefreshImages);
    RefreshImages();
}

TBarAction *TBarActionList::ActionByName(const QString &AName) const
{
    for (TBarAction *action : FActions)
        if (action->objectName() == AName)
            return action;
    return nullptr;
}

QList<TBarAction *> TBarActionList::ActionsOfCategory(const QString &ACategory) const
{
    QList<TBarAction *> result;
    for (TBarAction *action : FActions)
        if (action->Category() == ACategory)
            result.append(action);
    return result;
}

void TBarActionList::UpdateActions()
{
    if (FUpdating)
        return;
    FUpdating = true;
    struct TReset
    {
        bool &Flag;
        ~TReset() { Flag = false; }
    } reset{FUpdating};
    // A handler may free actions of the list: walk a snapshot and skip
    // what is gone.
    const QList<QPointer<TBarAction>> actions(FActions.cbegin(), FActions.cend());
    for (const QPointer<TBarAction> &action : actions)
        if (action)
            action->Update();
}

void TBarActionList::UpdateAllLists()
{
    TBarIdleUpdate::RunPass();
}

void TBarActionList::AddAction(TBarAction *AAction)
{
    if (!FActions.contains(AAction))
        FActions.append(AAction);
}

void TBarActionList::RemoveAction(TBarAction *AAction)
{
    FActions.removeAll(AAction);
}

void TBarActionList::GroupIndexChanged(TBarAction *AAction)
{
    if (QActionGroup *old = AAction->actionGroup())
        old->removeAction(AAction);
    const int index = AAction->GroupIndex();
    if (index <= 0)
        return;
    QActionGroup *&group = FGroups[index];
    if (!group) {
        group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    AAction->setCheckable(true);
    group->addAction(AAction);
}

void TBarActionList::RefreshImages()
{
    for (TBarAction *action : FActions)
        action->RefreshImage();
}
