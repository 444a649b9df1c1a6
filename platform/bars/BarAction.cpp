#include "platform/bars/BarAction.h"

#include "platform/bars/BarActionList.h"
#include "platform/graphics/ImageList.h"

#include <QtCore/QEvent>

TBarAction::TBarAction(TBarActionList *AList, const QString &AName)
    : QAction(AList)
    , FList(AList)
{
    setObjectName(AName);
    if (FList)
        FList->AddAction(this);
}

TBarAction::TBarAction(QObject *AOwner, const QString &AName)
    : QAction(AOwner)
{
    setObjectName(AName);
}

TBarAction::~TBarAction()
{
    if (FList)
        FList->RemoveAction(this);
}

void TBarAction::SetList(TBarActionList *AList)
{
    if (AList == FList)
        return;
    if (FList)
        FList->RemoveAction(this);
    FList = AList;
    if (FList) {
        FList->AddAction(this);
        if (FGroupIndex > 0)
            FList->GroupIndexChanged(this);
        RefreshImage();
    }
}

void TBarAction::SetGroupIndex(int AValue)
{
    if (AValue == FGroupIndex)
        return;
    FGroupIndex = AValue;
    if (FList)
        FList->GroupIndexChanged(this);
    else if (AValue > 0)
        setCheckable(true);
}

void TBarAction::SetImageIndex(int AValue)
{
    FImageIndex = AValue;
    RefreshImage();
}

void TBarAction::RefreshImage()
{
    const TImageList *images = FList ? FList->Images() : nullptr;
    setIcon(images ? images->Icon(FImageIndex) : QIcon());
}

void TBarAction::Update()
{
    if (FList && FList->OnUpdate && FList->OnUpdate(this))
        return;
    if (OnUpdate)
        OnUpdate(this);
}

bool TBarAction::Execute()
{
    Update();
    if (!isEnabled())
        return false;
    trigger();
    return true;
}

bool TBarAction::event(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::Shortcut) {
        Update();
        if (!isEnabled() || !isVisible())
            return true;  // the command became unavailable: the key does nothing
    }
    return QAction::event(AEvent);
}
