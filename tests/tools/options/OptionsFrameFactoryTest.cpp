/*
 * Checks that CreateOptionsFrame turns each options sub-type into its own page class, parented to
 * the host it is given, titled as its tree node reads and showing the options image. One table of
 * cases drives a single loop, and SCOPED_TRACE names the page class of any case that fails.
 */
#include "tools/options/OptionsFrameFactory.h"

#include "foundation/widgets/ImagesStore.h"
#include "tools/options/OptionsBaseFrame.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

// Each page kind gets its own page, titled as its tree node reads.
TEST(OptionsFrameFactoryTest, EveryPageIsMadeInItsHostWithItsTreeTitle)
{
    const struct
    {
        TOptionsSubType SubType;
        const char *PageClass;
        const char *Title;
    } cases[] = {
        {ostGeneral, "TGeneralOptionsFrame", "General"},
        {ostPortable, "TPortableOptionsFrame", "Portable Edition"},
        {ostToday, "TTodayOptionsFrame", "Today"},
        {ostCalendar, "TCalendarOptionsFrame", "Calendar"},
        {ostContact, "TContactOptionsFrame", "Contacts"},
        {ostContactCustomFields, "TContactCustomFieldsOptionsFrame", "Custom Fields"},
        {ostContactAddressOrder, "TContactAddressOrderOptionsFrame", "Address Layout"},
        {ostStickyNote, "TStickyNoteOptionsFrame", "Desktop Notes"},
        {ostFont, "TFontOptionsFrame", "Fonts"},
        {ostDialogs, "TDialogsOptionsFrame", "Action Confirmation"},
        {ostPrivacy, "TPrivacyOptionsFrame", "Privacy"},
        {ostNetworkEdition, "TNetworkEditionOptionsFrame", "Network Edition"},
    };
    // One host serves every case; each page made is its Qt child and is destroyed with it when the
    // test ends.
    QWidget host;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.PageClass);
        TOptionsBaseFrame *frame = CreateOptionsFrame(c.SubType, &host);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->parentWidget(), &host);
        // className() comes from the Qt meta-object, so this compares the most derived class that
        // declares Q_OBJECT.
        EXPECT_STREQ(frame->metaObject()->className(), c.PageClass);
        EXPECT_EQ(frame->GetTitle(), QString::fromUtf8(c.Title));
        // Every page is expected to show the same image, the one ImageIndexOfOptionsSubType
        // returns.
        EXPECT_EQ(frame->GetImageIndex(), TImagesStore::ImageIndexOfOptionsSubType());
    }
}
