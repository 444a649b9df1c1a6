#include "platform/graphics/ImageList.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

namespace {

QIcon SolidIcon(const QColor &AColor)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(AColor);
    return QIcon(pixmap);
}

} // namespace

TEST(ImageListTest, SlotsKeepTheirIndexesAndMissingOnesHaveNoPicture)
{
    TImageList list;
    int changes = 0;
    QObject::connect(&list, &TImageList::Changed, [&] { ++changes; });
    EXPECT_EQ(list.Add(SolidIcon(Qt::red), QStringLiteral("red")), 0);
    EXPECT_EQ(list.Add(QIcon(), QStringLiteral("absent")), 1);  // a name the theme lacks
    EXPECT_EQ(list.Add(SolidIcon(Qt::blue), QStringLiteral("blue")), 2);
    EXPECT_EQ(changes, 3);

    EXPECT_TRUE(list.HasImage(0));
    EXPECT_FALSE(list.HasImage(1));
    EXPECT_TRUE(list.HasImage(2));
    EXPECT_EQ(list.IndexOfName(QStringLiteral("blue")), 2);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("green")), -1);
    EXPECT_EQ(list.IndexOfName(QString()), -1);
    for (int index : {-1, 3, 100})
        EXPECT_TRUE(list.Icon(index).isNull()) << index;
    EXPECT_TRUE(list.Pixmap(1).isNull());
    EXPECT_EQ(list.Pixmap(2).toImage().pixelColor(8, 8), QColor(Qt::blue));

    list.Replace(1, SolidIcon(Qt::green));
    EXPECT_TRUE(list.HasImage(1));
    list.Replace(7, SolidIcon(Qt::green));  // outside: nothing
    EXPECT_EQ(list.Count(), 3);
}

TEST(ImageListTest, DrawsGreyedWhenDisabled)
{
    TImageList list;
    list.Add(SolidIcon(Qt::red));
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        list.Draw(&painter, 2, 2, 0, true);
        list.Draw(&painter, 2, 2, 5, true);  // no picture: nothing drawn
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    QImage greyed(20, 20, QImage::Format_ARGB32);
    greyed.fill(Qt::white);
    {
        QPainter painter(&greyed);
        list.Draw(&painter, 2, 2, 0, false);
    }
    EXPECT_NE(greyed.pixelColor(10, 10), QColor(Qt::red));
}
