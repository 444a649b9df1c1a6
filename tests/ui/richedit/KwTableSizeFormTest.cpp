/*
 * Checks two editor widgets built through CreateForm. The first is the table size form, whose
 * column and row spin boxes start at 3 and clamp entered values to 1 to 100. The second is the
 * image picker, which lays the face images of TkwImagesForm out in rows of ten cells. The picker's
 * expected geometry is derived from the image list's own size and count.
 */
#include "ui/richedit/KwTableSizeForm.h"

#include "tests/ui/UiTestSupport.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwImagePicker.h"
#include "ui/theme/KwImagesForm.h"

#include <QtCore/QDir>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

#include <memory>

namespace KwTableSizeFormTestRows {

TEST(KwTableSizeFormTest, StartsAtThreeByThreeWithinOneToAHundred)
{
    std::unique_ptr<TkwTableSizeForm> form(CreateForm<TkwTableSizeForm>());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("New Table"));
    EXPECT_EQ(form->GetColCount(), 3);
    EXPECT_EQ(form->GetRowCount(), 3);
    // The spin boxes clamp out-of-range values themselves: 0 reads back as 1 and 500 as 100.
    form->edtColCount->setValue(0);
    form->edtRowCount->setValue(500);
    EXPECT_EQ(form->GetColCount(), 1);
    EXPECT_EQ(form->GetRowCount(), 100);
    // Only when this variable names a folder is the shown form grabbed into tablesize.png there;
    // otherwise nothing is written.
    if (qEnvironmentVariableIsSet("QAB_SCREENSHOTS")) {
        form->show();
        form->grab().save(QDir(qEnvironmentVariable("QAB_SCREENSHOTS")).filePath(QStringLiteral("tablesize.png")));
    }
}

TEST(KwImagePickerTest, CellsOfTenPicturesARow)
{
    std::unique_ptr<TkwImagesForm> images(CreateForm<TkwImagesForm>());
    TkwImagePicker picker;
    picker.SetImages(images->ilFace);
    const int count = images->ilFace->Count();
    // Rows round up, so for example 17 pictures give (17 + 9) / 10 = 2 rows.
    EXPECT_EQ(picker.RowCount(), (count + 9) / 10);
    // Each cell is the picture plus 6 pixels each way; the size hint adds a 4-pixel border, 2 on
    // each side, which is why the points below start at offset 2.
    const QSize cell(images->ilFace->Width() + 6, images->ilFace->Height() + 6);
    EXPECT_EQ(picker.sizeHint(), QSize(4 + 10 * cell.width(), 4 + picker.RowCount() * cell.height()));
    picker.resize(picker.sizeHint());
    EXPECT_EQ(picker.ImageIndexAt(QPoint(3, 3)), 0);
    // Fourth cell of the second row: index 1 * 10 + 3 = 13.
    EXPECT_EQ(picker.ImageIndexAt(QPoint(2 + cell.width() * 3 + 1, 2 + cell.height() + 1)), 13);
    // Beyond the last picture of the last row: none.
    EXPECT_EQ(picker.ImageIndexAt(QPoint(2 + cell.width() * 9 + 1, 2 + cell.height() + 1)), -1);
}

} // namespace KwTableSizeFormTestRows
