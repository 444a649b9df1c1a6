/*
 * Prints the scheduler's active view under a bold title line onto any painter. PaintCurrentView
 * puts a pixel-sized print font on the scheduler through TPrintFontGuard and scales the painter by
 * the device's DPI over the scheduler's. It then hands the view the rectangle shrunk back to
 * screen units, minus the title band, so the view lays itself out as it would on screen. Title
 * gives the band's text from the view's first and last visible dates.
 */
#include "platform/scheduler/SchedulerPrinter.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerCustomView.h"
#include "platform/scheduler/SchedulerDates.h"

#include <QtCore/QLocale>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPaintDevice>

#include <algorithm>
#include <cmath>

namespace {

// Sets a font on the scheduler for the time of a print and puts back what
// it had (its own font or the inherited one).
class TPrintFontGuard
{
public:
    // Records whether the scheduler had a font of its own before setFont marks it with WA_SetFont,
    // so the destructor knows whether to put back the saved font or an empty QFont.
    TPrintFontGuard(TcxScheduler *AScheduler, const QFont &AFont)
        : FScheduler(AScheduler)
        , FHadOwnFont(AScheduler->testAttribute(Qt::WA_SetFont))
        , FOldFont(AScheduler->font())
    {
        FScheduler->setFont(AFont);
    }
    ~TPrintFontGuard()
    {
        FScheduler->setFont(FHadOwnFont ? FOldFont : QFont());
    }
    TPrintFontGuard(const TPrintFontGuard &) = delete;
    TPrintFontGuard &operator=(const TPrintFontGuard &) = delete;

private:
    TcxScheduler *FScheduler;
    bool FHadOwnFont;
    QFont FOldFont;
};

// Uses the default locale's long date format.
QString PrintedLongDate(TDateTime ADate)
{
    return QLocale().toString(TDateTimeConv::ToQDate(ADate), QLocale::LongFormat);
}

} // namespace

QString TcxSchedulerPrinter::Title(TcxScheduler *AScheduler)
{
    TcxSchedulerCustomView *view = AScheduler ? AScheduler->ActiveView() : nullptr;
    if (!view)
        return QString();
    const TDateTime first = view->FirstVisibleDate();
    const TDateTime last = view->LastVisibleDate();
    // A null first date gives an empty title.
    if (TcxSchedulerDates::IsNull(first))
        return QString();
    // Dates less than half a day apart count as one day and print as a single long date rather
    // than a range.
    if (TcxSchedulerDates::IsNull(last) || std::fabs(first - last) < 0.5)
        return PrintedLongDate(first);
    return PrintedLongDate(first) + QStringLiteral(" - ") + PrintedLongDate(last);
}

void TcxSchedulerPrinter::PaintCurrentView(TcxScheduler *AScheduler, QPainter &APainter, const QRect &ARect,
                                           const QFont *AFont)
{
    if (!AScheduler || !AScheduler->ActiveView() || ARect.isEmpty() || !APainter.device())
        return;
    TcxSchedulerCustomView *view = AScheduler->ActiveView();
    // Screen units: fonts in pixels of the scheduler's screen, scaled as a whole.
    const double screenDpi = std::max(1, AScheduler->logicalDpiY());
    // Example: a 600 dpi printer and a 96 dpi screen give a scale of 6.25.
    const double scale = APainter.device()->logicalDpiY() / screenDpi;
    QFont font = AFont ? *AFont : AScheduler->font();
    // A point-sized font becomes pixels of the screen, so under the painter's scale the text grows
    // with the page like everything else.
    const int pixelSize = std::max(1, QFontInfo(font).pixelSize());
    font.setPixelSize(pixelSize);
    // Restores the scheduler's font when the function returns, after the painter is restored.
    const TPrintFontGuard guard(AScheduler, font);

    APainter.save();
    APainter.translate(ARect.topLeft());
    APainter.scale(scale, scale);
    // Example: a 1250×1875 rectangle at scale 6.25 becomes 200×300 screen units for the view.
    const QSize size(static_cast<int>(ARect.width() / scale), static_cast<int>(ARect.height() / scale));
    QFont titleFont = font;
    titleFont.setBold(true);
    // Example: a 12 px font gives a 16 px title.
    titleFont.setPixelSize(pixelSize * 4 / 3);
    APainter.setFont(titleFont);
    const int titleHeight = QFontMetrics(titleFont).height() * 3 / 2;
    APainter.setPen(Qt::black);
    APainter.drawText(QRect(0, 0, size.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      Title(AScheduler));
    APainter.setFont(font);
    // The height is clamped at 0 when the title band takes the whole rectangle.
    view->PaintTo(APainter, QRect(0, titleHeight, size.width(), std::max(0, size.height() - titleHeight)));
    APainter.restore();
}
