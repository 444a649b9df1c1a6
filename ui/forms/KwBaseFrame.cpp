#include "ui/forms/KwBaseFrame.h"

#include "foundation/i18n/KwMultiLang.h"
#include "ui/forms/KwScrollingWinControlContainerIntf.h"

#include <QtCore/QEvent>

TkwBaseFrame::TkwBaseFrame(QWidget *AOwner)
    : QWidget(AOwner)
{
}

TkwBaseFrame::TkwBaseFrame(QWidget *AOwner, QWidget *AParent)
    : QWidget(AParent ? AParent : AOwner)
    , FParentControl(AParent)
{
}

TkwBaseFrame::~TkwBaseFrame()
{
    if (IkwScrollingWinControlContainer *container = FContainer) {
        FContainer = nullptr;
        container->SetScrollingControl(nullptr);
    }
}

void TkwBaseFrame::AfterConstruction()
{
    TkwMultiLang::Sole()->Localize(this, false);
}

void TkwBaseFrame::SetContainer(IkwScrollingWinControlContainer *AContainer)
{
    FContainer = AContainer;
}

bool TkwBaseFrame::event(QEvent *AEvent)
{
    const bool result = QWidget::event(AEvent);
    // The layout was asked to arrange the children again (a child shown,
    // hidden or resized): the content height may have changed.
    if (AEvent->type() == QEvent::LayoutRequest && FContainer)
        FContainer->UpdateScrollRange();
    return result;
}
