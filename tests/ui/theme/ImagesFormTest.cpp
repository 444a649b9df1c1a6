/*
 * Builds the main image form and the editor's image form and checks that the fixed indexes handed
 * out by TImagesStore and TSchedulerImagesStore name the expected icons. It also checks that the
 * form is TImagesForm::Current while it lives. Names are checked in every case; whether each index
 * holds a loaded picture is checked only when the icon theme is installed.
 */
#include "foundation/widgets/ImagesStore.h"
#include "platform/graphics/ImageList.h"
#include "ui/theme/ImagesForm.h"
#include "ui/KwCreateForm.h"
#include "ui/theme/KwIconTheme.h"
#include "ui/theme/KwImagesForm.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ImagesFormTest, EveryFixedIndexFindsItsPicture)
{
    std::unique_ptr<TImagesForm> form(CreateForm<TImagesForm>());
    // Creating the form registers it as the current one, which the last check undoes by destroying
    // it.
    EXPECT_EQ(TImagesForm::Current(), form.get());
    const TImageList &small = *form->ilSmallMain;
    EXPECT_EQ(small.Count(), 80);
    EXPECT_EQ(small.Name(TImagesStore::ImageIndexOfCopy()), QStringLiteral("edit-copy"));
    EXPECT_EQ(small.Name(TImagesStore::ImageIndexOfRecycleBin()), QStringLiteral("user-trash"));
    EXPECT_EQ(small.Name(TImagesStore::ImageIndexOfDiaryIconKind(dikRain)), QStringLiteral("weather-showers"));
    EXPECT_EQ(small.Name(TImagesStore::ImageIndexOfHighestPriority()), QStringLiteral("arrow-up-double"));
    EXPECT_EQ(small.Name(70), QStringLiteral("mail-attachment"));
    // An unknown name gives -1 rather than an error.
    EXPECT_EQ(small.IndexOfName(QStringLiteral("no-such-picture")), -1);
    EXPECT_FALSE(small.HasImage(TImagesStore::ImageIndexOfNormalPriority()));
    EXPECT_EQ(form->ilNavBarImages->Count(), 12);
    EXPECT_EQ(form->ilNavBarSmallImages->Count(), 12);
    EXPECT_EQ(form->ilScheduler->Name(TSchedulerImagesStore::ImageIndexOfCalendarAttachmentFlag()),
              QStringLiteral("mail-attachment"));

    std::unique_ptr<TkwImagesForm> editorImages(CreateForm<TkwImagesForm>());
    EXPECT_EQ(editorImages->ilFace->Name(13), QStringLiteral("face-smile"));

    // The picture checks need the theme's icon files; without them the test skips here, so the
    // reset and the Current check at the end also run only with the theme.
    if (!TkwIconTheme::ThemeInstalled())
        GTEST_SKIP() << "the Oxygen icon theme is not installed (scripts/install-deps.sh installs it)";
    for (int index = 0; index < small.Count(); ++index)
        EXPECT_TRUE(small.HasImage(index)) << index << " " << small.Name(index).toStdString();
    for (int index = 0; index < editorImages->ilFace->Count(); ++index)
        EXPECT_TRUE(editorImages->ilFace->HasImage(index)) << index;
    // Destroying the form sets TImagesForm::Current back to null.
    form.reset();
    EXPECT_EQ(TImagesForm::Current(), nullptr);
}
