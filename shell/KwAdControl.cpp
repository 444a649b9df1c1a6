/*
 * Rotates text ads in a clickable status-bar label. The ads live in three parallel lists (text,
 * address, seconds), indexed by FCurrent, which is -1 while no ad is shown. A timer fires every 10
 * seconds and runs only once there are at least two ads. Tick adds 10 to the time shown and moves
 * on once the ad's seconds are reached, so display times round up to a multiple of 10. Hovering
 * switches the colour and underline. A left-button release inside the label opens the current
 * address only when IsOpenableURL accepts it.
 */
#include "shell/KwAdControl.h"

#include "foundation/ShellUtils.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>

#include <algorithm>

namespace {
constexpr int CAdRotationSeconds = 10;
} // namespace

TkwAdControl::TkwAdControl(QWidget *AParent)
    : QLabel(AParent)
    , FTimer(new QTimer(this))
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    FTimer->setInterval(CAdRotationSeconds * 1000);
    connect(FTimer, &QTimer::timeout, this, &TkwAdControl::Tick);
}

TkwAdControl::~TkwAdControl() = default;

void TkwAdControl::AddAds(const QStringList &AAdTexts, const QStringList &AAdURLs,
                          const QList<int> &AAdDisplaySecondsArray)
{
    // The shortest list bounds the loop: 3 texts, 2 addresses and 3 second counts add at most 2
    // ads.
    const qsizetype count = std::min({AAdTexts.size(), AAdURLs.size(), AAdDisplaySecondsArray.size()});
    for (qsizetype i = 0; i < count; ++i) {
        // A blank or whitespace-only text is skipped together with its address and seconds, which
        // keeps the three lists aligned.
        if (AAdTexts.at(i).trimmed().isEmpty())
            continue;
        FTexts << AAdTexts.at(i);
        FURLs << AAdURLs.at(i);
        FSeconds << AAdDisplaySecondsArray.at(i);
    }
    // The first ad is shown only when nothing was shown before; later appends leave the current ad
    // in place.
    if (FCurrent < 0 && HasAd())
        ShowAd(0);
    // A single ad never rotates, so the timer starts only once a second ad is present.
    if (FTexts.size() > 1 && !FTimer->isActive())
        FTimer->start();
}

void TkwAdControl::SetAd(const QString &AAdText, const QString &AAdURL, int ADisplaySeconds)
{
    FTexts.clear();
    FURLs.clear();
    FSeconds.clear();
    // Going back to -1 lets AddAds show the new ad at once.
    FCurrent = -1;
    FTimer->stop();
    clear();
    AddAds({AAdText}, {AAdURL}, {ADisplaySeconds});
}

QString TkwAdControl::CurrentURL() const
{
    return FCurrent >= 0 && FCurrent < FURLs.size() ? FURLs.at(FCurrent) : QString();
}

int TkwAdControl::GetBestWidth(const QFont &AFont) const
{
    const QFontMetrics metrics(AFont);
    int widest = 0;
    for (const QString &text : FTexts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest + 24;
}

void TkwAdControl::SetColors(const QColor &ANormalColor, const QColor &AHoverColor)
{
    FNormalColor = ANormalColor;
    FHoverColor = AHoverColor;
    ApplyColor(underMouse());
}

void TkwAdControl::ShowNextAd()
{
    // Wraps to the first ad after the last one: with 3 ads, index 2 goes to 0.
    if (HasAd())
        ShowAd((FCurrent + 1) % static_cast<int>(FTexts.size()));
}

bool TkwAdControl::IsOpenableURL(const QString &AURL)
{
    const QUrl url(AURL.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only absolute http or https addresses with a host pass; anything else gets no tooltip and is
    // not opened.
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void TkwAdControl::ShowAd(int AIndex)
{
    FCurrent = AIndex;
    FShownSeconds = 0;
    setText(FTexts.at(AIndex));
    setToolTip(IsOpenableURL(FURLs.at(AIndex)) ? FURLs.at(AIndex).trimmed() : QString());
}

void TkwAdControl::Tick()
{
    if (!HasAd())
        return;
    FShownSeconds += CAdRotationSeconds;
    // An ad with 25 seconds stays for three ticks (10, 20, 30); a value of 0 or less moves on at
    // the first tick.
    if (FShownSeconds >= FSeconds.value(FCurrent))
        ShowNextAd();
}

void TkwAdControl::ApplyColor(bool AHover)
{
    QPalette palette = this->palette();
    const QColor color = AHover ? FHoverColor : FNormalColor;
    // An invalid colour, as the normal colour is until SetColors is called, leaves the palette's
    // text colour unchanged.
    if (color.isValid())
        palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
    QFont font = this->font();
    font.setUnderline(AHover);
    setFont(font);
}

void TkwAdControl::enterEvent(QEnterEvent *AEvent)
{
    ApplyColor(true);
    QLabel::enterEvent(AEvent);
}

void TkwAdControl::leaveEvent(QEvent *AEvent)
{
    ApplyColor(false);
    QLabel::leaveEvent(AEvent);
}

void TkwAdControl::mouseReleaseEvent(QMouseEvent *AEvent)
{
    QLabel::mouseReleaseEvent(AEvent);
    // A release outside the label, after a press that was dragged off it, opens nothing.
    if (AEvent->button() != Qt::LeftButton || !rect().contains(AEvent->position().toPoint()))
        return;
    const QString url = CurrentURL().trimmed();
    if (IsOpenableURL(url))
        TShellUtils::OpenURL(url);
}
