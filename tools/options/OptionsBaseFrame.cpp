/*
 * Gives every options page the same tree image and a check that accepts anything, so each page
 * overrides only what it needs.
 */
#include "tools/options/OptionsBaseFrame.h"

#include "foundation/widgets/ImagesStore.h"

TOptionsBaseFrame::TOptionsBaseFrame(QWidget *AOwner)
    : TkwBaseFrame(AOwner)
{
}

TOptionsBaseFrame::~TOptionsBaseFrame() = default;

int TOptionsBaseFrame::GetImageIndex() const
{
    return TImagesStore::ImageIndexOfOptionsSubType();
}

void TOptionsBaseFrame::CheckData(const TShowOptionsFrameProc &AShowOptionsFrameProc)
{
    Q_UNUSED(AShowOptionsFrameProc);
}
