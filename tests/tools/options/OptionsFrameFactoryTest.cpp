#include "tools/options/OptionsFrameFactory.h"

#include "foundation/ImagesStore.h"
#include "tools/options/OptionsBaseFrame.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

TEST(OptionsFrameFactoryTest, EveryPageIsMadeInItsHostWithATitle)
{
    QWidget host;
    for (int subType = ostGeneral; subType <= ostNetworkEdition; ++subType) {
        SCOPED_TRACE(subType);
        TOptionsBaseFrame *frame = CreateOptionsFrame(TOptionsSubType(subType), &host);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->parentWidget(), &host);
        EXPECT_FALSE(frame->GetTitle().isEmpty());
        EXPECT_EQ(frame->GetImageIndex(), TImagesStore::ImageIndexOfOptionsSubType());
    }
}
