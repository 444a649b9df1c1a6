#include "platform/navbar/NavBarGroup.h"

#include "platform/navbar/NavBar.h"

TNavBarGroup::TNavBarGroup(TNavBar *ANavBar, const QString &AName)
    : QObject(ANavBar)
    , FNavBar(ANavBar)
{
    setObjectName(AName);
}

TNavBarGroup::~TNavBarGroup() = default;

void TNavBarGroup::SetCaption(const QString &AValue)
{
    if (FCaption == AValue)
        return;
    FCaption = AValue;
    FNavBar->GroupChanged(this);
}

void TNavBarGroup::SetLargeImageIndex(int AValue)
{
    FLargeImageIndex = AValue;
    FNavBar->GroupChanged(this);
}

void TNavBarGroup::SetSmallImageIndex(int AValue)
{
    FSmallImageIndex = AValue;
    FNavBar->GroupChanged(this);
}

void TNavBarGroup::SetVisible(bool AValue)
{
    if (FVisible == AValue)
        return;
    FVisible = AValue;
    FNavBar->GroupVisibilityChanged(this);
}

int TNavBarGroup::Index() const
{
    return FNavBar->IndexOfGroup(const_cast<TNavBarGroup *>(this));
}

void TNavBarGroup::SetIndex(int AValue)
{
    FNavBar->MoveGroup(this, AValue);
}

bool TNavBarGroup::Active() const
{
    return FNavBar->ActiveGroup() == this;
}

void TNavBarGroup::SetControl(QWidget *AControl)
{
    FNavBar->SetGroupControl(this, AControl);
}
