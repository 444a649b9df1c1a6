/*
 * Paint clips to the piece's rectangle and fills it with the background, then draws a frame. It
 * then places pictures from left to right, each one narrowing the content rectangle, and draws the
 * text as one elided line or as wrapped lines. A dotted focus frame comes last. BackgroundColor,
 * TextColorOn and Text supply the colours and the string. All state changes sit between save and
 * restore, so the caller's painter is left as it was.
 */
#include "platform/scheduler/SchedulerEventPainter.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/ImageList.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerEvent.h"

#include <QtCore/QLocale>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPalette>

QColor TcxSchedulerEventPainter::BackgroundColor(const TcxSchedulerEvent *AEvent, const QPalette &APalette)
{
    const TColor color = AEvent->LabelColor();
    // Both clNone and clDefault fall back to the palette's Base colour.
    if (color == TColors::clNone || color == TColors::clDefault)
        return APalette.color(QPalette::Base);
    return TColorText::ToQColor(color);
}

QColor TcxSchedulerEventPainter::TextColorOn(const QColor &ABackground)
{
    // Weighted luminance: pure blue gives 0.114, so the text is white; yellow gives 0.886, so the
    // text is black.
    const double luminance = 0.299 * ABackground.redF() + 0.587 * ABackground.greenF() + 0.114 * ABackground.blueF();
    return luminance < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

QString TcxSchedulerEventPainter::Text(const TcxSchedulerEventCell &ACell)
{
    const TcxSchedulerEvent *event = ACell.Event;
    QString text;
    // The time is left out for all-day items and for pieces with ContinuesBefore set.
    if (ACell.ShowTimes && !event->AllDayEvent() && !ACell.ContinuesBefore) {
        text = TcxSchedulerDates::TimeText(TcxSchedulerDates::MinuteOfDay(event->Start())) + QLatin1Char(' ');
    }
    text += event->Caption();
    if (!event->Location().isEmpty())
        text += QStringLiteral(" (") + event->Location() + QLatin1Char(')');
    return text;
}

void TcxSchedulerEventPainter::PaintRecurrencePicture(QPainter &APainter, const QRect &ARect, const QColor &AColor)
{
    // Two arrows chasing each other round a circle.
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing, true);
    // The pen width grows with the rectangle: at 16 px it is max(1.5, 1.78) = 1.78.
    QPen pen(AColor, std::max(1.5, ARect.width() / 9.0));
    pen.setCapStyle(Qt::RoundCap);
    APainter.setPen(pen);
    APainter.setBrush(Qt::NoBrush);
    // The circle is inset by 20% on every side, so a 16 px rectangle gives a 9.6 px circle.
    const QRectF circle = QRectF(ARect).adjusted(ARect.width() * 0.2, ARect.height() * 0.2, -ARect.width() * 0.2,
                                                 -ARect.height() * 0.2);
    // Angles are in sixteenths of a degree. The two 140° arcs start at 20° and 200° and leave 40°
    // gaps at the left and right, where the arrowheads go.
    APainter.drawArc(circle, 20 * 16, 140 * 16);
    APainter.drawArc(circle, 200 * 16, 140 * 16);
    const double head = ARect.width() * 0.22;
    APainter.setBrush(AColor);
    APainter.setPen(Qt::NoPen);
    const QPointF right(circle.right(), circle.center().y());
    QPainterPath arrow1;
    arrow1.moveTo(right + QPointF(-head, -head * 0.3));
    arrow1.lineTo(right + QPointF(head, -head * 0.3));
    arrow1.lineTo(right + QPointF(0, head * 0.9));
    arrow1.closeSubpath();
    APainter.drawPath(arrow1);
    const QPointF left(circle.left(), circle.center().y());
    QPainterPath arrow2;
    arrow2.moveTo(left + QPointF(-head, head * 0.3));
    arrow2.lineTo(left + QPointF(head, head * 0.3));
    arrow2.lineTo(left + QPointF(0, -head * 0.9));
    arrow2.closeSubpath();
    APainter.drawPath(arrow2);
    APainter.restore();
}

void TcxSchedulerEventPainter::Paint(QPainter &APainter, TcxScheduler *AScheduler, const TcxSchedulerEventCell &ACell,
                                     bool ASelected, bool AFocused)
{
    const QRect rect = ACell.Rect;
    // Pieces one pixel wide or high, or smaller, are not painted.
    if (rect.width() <= 1 || rect.height() <= 1)
        return;
    const QPalette &palette = AScheduler->palette();
    const QColor background = ASelected ? palette.color(QPalette::Highlight) : BackgroundColor(ACell.Event, palette);
    const QColor textColor = ASelected ? palette.color(QPalette::HighlightedText) : TextColorOn(background);
    APainter.save();
    // The clip keeps pictures and text inside the piece. The restore at the end removes it.
    APainter.setClipRect(rect);
    APainter.fillRect(rect, background);
    APainter.setPen(palette.color(QPalette::Dark));
    // Shrinking by one pixel keeps the one-pixel frame inside the rectangle.
    APainter.drawRect(rect.adjusted(0, 0, -1, -1));

    QRect content = rect.adjusted(3, 1, -3, -1);
    const TcxSchedulerEventImages images = AScheduler->EventImagesOf(ACell.Event);
    TImageList *list = AScheduler->EventImages();
    const int imageSize = list != nullptr ? list->Height() : 16;
    // Centres a picture in a line imageSize+2 high, or starts at the top when the content is
    // shorter. For example, a height of 30 and a size of 16 give min(30,18) = 18, and (18-16)/2 =
    // 1, so the top is content.top()+1.
    const int imageTop = content.top() + std::max(0, (std::min(content.height(), imageSize + 2) - imageSize) / 2);
    // A picture is drawn only if the width left exceeds its size. Each picture drawn takes its
    // width plus a 2 px gap from the content.
    if (images.ShowRecurrence && content.width() > imageSize) {
        PaintRecurrencePicture(APainter, QRect(content.left(), imageTop, imageSize, imageSize), textColor);
        content.setLeft(content.left() + imageSize + 2);
    }
    if (list != nullptr) {
        for (int index : images.ImageIndexes) {
            // An index without an image, or one that does not fit, is skipped, and the loop goes
            // on with the next index.
            if (!list->HasImage(index) || content.width() <= list->Width())
                continue;
            list->Draw(&APainter, content.left(), imageTop, index);
            content.setLeft(content.left() + list->Width() + 2);
        }
    }

    APainter.setPen(textColor);
    APainter.setFont(AScheduler->font());
    const QString text = Text(ACell);
    // Less than two font lines of height gives one elided line, centred vertically. Otherwise the
    // text wraps from the top.
    const bool oneLine = content.height() < 2 * APainter.fontMetrics().height();
    if (oneLine) {
        const QString elided = APainter.fontMetrics().elidedText(text, Qt::ElideRight, content.width());
        APainter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, elided);
    } else {
        APainter.drawText(content, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }
    if (AFocused) {
        QPen focusPen(textColor, 1, Qt::DotLine);
        APainter.setPen(focusPen);
        APainter.setBrush(Qt::NoBrush);
        // The focus frame sits one pixel inside the outer frame, in the text colour.
        APainter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
    APainter.restore();
}
