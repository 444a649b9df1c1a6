/*
 * A clickable label for the Today page. It keeps its caption with "&" marks but shows it without
 * them. It always draws in its link font made bold, adds an underline while the mouse is over it,
 * and emits Clicked on a left-button release inside itself while enabled. Every change of text or
 * font resizes it.
 */
#include "calendarui/today/TodayLinkLabel.h"

#include <QtGui/QMouseEvent>

TTodayLinkLabel::TTodayLinkLabel(const QString &AName, const QString &ACaption, QWidget *AParent)
    : QLabel(AParent)
{
    setObjectName(AName);
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    FLinkFont = font();
    SetCaption(ACaption);
    ApplyFont();
}

// A double "&&" is parked as \x01 so that removing single marks leaves it alone. For example, "New
// Tas&k" shows "New Task", and "A&&B" shows "A&B".
void TTodayLinkLabel::SetCaption(const QString &AValue)
{
    FCaption = AValue;
    QString shown = AValue;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    setText(shown);
    adjustSize();
}

void TTodayLinkLabel::SetLinkFont(const QFont &AFont)
{
    FLinkFont = AFont;
    ApplyFont();
}

// Bold and underline change the text size, so the label resizes on each hover change.
void TTodayLinkLabel::ApplyFont()
{
    QFont shown = FLinkFont;
    shown.setBold(true);
    shown.setUnderline(FHot);
    setFont(shown);
    adjustSize();
}

void TTodayLinkLabel::enterEvent(QEnterEvent *AEvent)
{
    QLabel::enterEvent(AEvent);
    FHot = true;
    ApplyFont();
}

void TTodayLinkLabel::leaveEvent(QEvent *AEvent)
{
    QLabel::leaveEvent(AEvent);
    FHot = false;
    ApplyFont();
}

// A release outside the label, after dragging off it, is not a click.
void TTodayLinkLabel::mouseReleaseEvent(QMouseEvent *AEvent)
{
    QLabel::mouseReleaseEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton && isEnabled() && rect().contains(AEvent->position().toPoint()))
        emit Clicked();
}
