#pragma once

// Two labelled items on today (Tuesday 5 March 2024), the red one selected,
// the green one with a picture, for the tests of how the views look.
#include "SchedulerTestFixture.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/ImageList.h"

#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

namespace SchedulerLooksFixture {

using namespace SchedulerTestFixture;

// A picture of one colour, easy to find among the pixels.
inline QColor PictureColor()
{
    return QColor(0, 0, 255);
}

inline QColor GreenLabel()
{
    return QColor(0x80, 0xE0, 0x80);
}

inline QColor RedLabel()
{
    return QColor(0xFF, 0x60, 0x60);
}

struct TLooksFixture : TSchedulerFixture
{
    TImageList Images{nullptr, 16, 16};
    TcxSchedulerEvent *Red = nullptr;
    TcxSchedulerEvent *Green = nullptr;

    TLooksFixture()
    {
        QPixmap picture(16, 16);
        picture.fill(PictureColor());
        Images.Add(QIcon(picture), QStringLiteral("attachment"));
        Scheduler->SetEventImages(&Images);
        Scheduler->OnInitEventImages = [this](TcxScheduler *, TcxSchedulerEvent *AEvent, TcxSchedulerEventImages &AImages) {
            if (AEvent == Green)
                AImages.ImageIndexes = {0};
        };
        Red = Add(QStringLiteral("Red"), D(2024, 3, 5, 10), D(2024, 3, 5, 11, 30));
        Red->SetLabelColor(TColorText::FromQColor(RedLabel()));
        Green = Add(QStringLiteral("Green"), D(2024, 3, 5, 14), D(2024, 3, 5, 15, 30));
        Green->SetLabelColor(TColorText::FromQColor(GreenLabel()));
        Scheduler->SelectEvent(Red);
    }

    void Show(TcxSchedulerViewMode AMode)
    {
        Scheduler->GoToDate(Today(), AMode);
        Scheduler->SetTimeSelection(Today() + 9.0 / 24, Today() + 9.5 / 24);
        QApplication::processEvents();
    }
};

// How many pixels of a rectangle have the colour (within a small distance).
inline int CountColor(const QImage &AImage, const QRect &ARect, const QColor &AColor, int ATolerance = 8)
{
    int count = 0;
    const QRect rect = ARect.intersected(AImage.rect());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = AImage.pixelColor(x, y);
            if (std::abs(c.red() - AColor.red()) <= ATolerance && std::abs(c.green() - AColor.green()) <= ATolerance
                && std::abs(c.blue() - AColor.blue()) <= ATolerance)
                ++count;
        }
    return count;
}

// The share of a rectangle's pixels in the colour.
inline double ShareOfColor(const QImage &AImage, const QRect &ARect, const QColor &AColor)
{
    const QRect rect = ARect.intersected(AImage.rect());
    if (rect.isEmpty())
        return 0;
    return static_cast<double>(CountColor(AImage, rect, AColor)) / (rect.width() * rect.height());
}

} // namespace SchedulerLooksFixture
