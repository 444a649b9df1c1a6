/*
 * A clickable, underlined label that cycles through ad texts, each with a URL and a display time
 * held in three parallel lists. A timer ticks every CRotationSeconds, counts down the current ad's
 * seconds and then shows the queued or next ad. Hovering holds the current ad and switches to the
 * hover color. A left click opens the URL when it is an http or https address with a host, and the
 * label's width follows its text.
 */
#include "shell/mainform/KwAdControl.h"

#include "foundation/i18n/KwMenuFont.h"
#include "foundation/system/ShellUtils.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>

#include <algorithm>

namespace {
// The text starts this far in; the label is this much wider than the text.
constexpr int CAdTextIndent = 8;
constexpr int CAdExtraWidth = 9;
// Room added to the widest ad text by GetBestWidth.
constexpr int CAdBestWidthMargin = 24;
} // namespace

TkwAdControl::TkwAdControl(QWidget *AParent)
    : QLabel(AParent)
    , FTimer(new QTimer(this))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContentsMargins(CAdTextIndent, 0, 0, 0);
    QFont font = TkwMenuFont::Font();
    font.setUnderline(true);
    setFont(font);
    // The hover color stays invalid until set; while hovering, ApplyColor then leaves the palette
    // as it is.
    FNormalColor = palette().color(QPalette::WindowText);
    // The timer is not started here; SetAds starts it and SetAd stops it.
    FTimer->setInterval(CRotationSeconds * 1000);
    connect(FTimer, &QTimer::timeout, this, &TkwAdControl::Rotate);
    CaptionChanged();
}

TkwAdControl::~TkwAdControl() = default;

void TkwAdControl::Append(const QStringList &AAdTexts, const QStringList &AAdURLs,
                          const QList<int> &AAdDisplaySecondsArray, bool AKeepSeconds)
{
    // Only as many entries as the shortest list are taken, and blank texts are skipped, so the
    // three lists stay parallel. Seconds of 0 or less become CDefaultAdDisplaySeconds unless
    // AKeepSeconds is set. With SetAds a 0 stays 0, and that ad moves on at the next tick.
    const qsizetype count = std::min({AAdTexts.size(), AAdURLs.size(), AAdDisplaySecondsArray.size()});
    for (qsizetype i = 0; i < count; ++i) {
        if (AAdTexts.at(i).trimmed().isEmpty())
            continue;
        const int seconds = AAdDisplaySecondsArray.at(i);
        FAdTexts << AAdTexts.at(i);
        FAdURLs << AAdURLs.at(i);
        FAdDisplaySecondsArray << (AKeepSeconds || seconds > 0 ? seconds : CDefaultAdDisplaySeconds);
    }
}

void TkwAdControl::SetAds(const QStringList &AAdTexts, const QStringList &AAdURLs,
                          const QList<int> &AAdDisplaySecondsArray)
{
    FAdTexts.clear();
    FAdURLs.clear();
    FAdDisplaySecondsArray.clear();
    // -1 means no ad is queued to come next.
    FNextAdIndexToBeDisplayed = -1;
    Append(AAdTexts, AAdURLs, AAdDisplaySecondsArray, true);
    // On an empty list, index 0 shows an empty label.
    ShowAd(0);
    FTimer->start();
}

void TkwAdControl::AddAds(const QStringList &AAdTexts, const QStringList &AAdURLs,
                          const QList<int> &AAdDisplaySecondsArray)
{
    const int first = AdCount();
    Append(AAdTexts, AAdURLs, AAdDisplaySecondsArray, false);
    if (AdCount() == first)
        return;
    // An empty label shows the first new ad at once. Otherwise that ad is queued to come next,
    // unless one is already queued.
    if (text().trimmed().isEmpty())
        ShowAd(first);
    else if (FNextAdIndexToBeDisplayed < 0)
        FNextAdIndexToBeDisplayed = first;
}

void TkwAdControl::SetAd(const QString &AAdText, const QString &AAdURL, int ADisplaySeconds)
{
    // One ad with rotation off until SetAds starts the timer again; its seconds follow the default
    // rule.
    FTimer->stop();
    FAdTexts.clear();
    FAdURLs.clear();
    FAdDisplaySecondsArray.clear();
    FNextAdIndexToBeDisplayed = -1;
    Append({AAdText}, {AAdURL}, {ADisplaySeconds}, false);
    ShowAd(0);
}

int TkwAdControl::CurrentIndex() const
{
    // ShowAd stores any index, so an index out of range is reported as -1.
    return FCurrAdIndex >= 0 && FCurrAdIndex < AdCount() ? FCurrAdIndex : -1;
}

QString TkwAdControl::CurrentURL() const
{
    const int index = CurrentIndex();
    return index >= 0 ? FAdURLs.at(index) : QString();
}

bool TkwAdControl::RotationActive() const
{
    return FTimer->isActive();
}

int TkwAdControl::GetBestWidth(const QFont &AFont) const
{
    if (!HasAd())
        return 0;
    const QFontMetrics metrics(AFont);
    int widest = 0;
    for (const QString &adText : FAdTexts)
        widest = std::max(widest, metrics.horizontalAdvance(adText));
    // Measured in the given font, not the label's.
    return widest + CAdBestWidthMargin;
}

void TkwAdControl::SetNormalColor(const QColor &AColor)
{
    FNormalColor = AColor;
    ApplyColor();
}

void TkwAdControl::SetHoverColor(const QColor &AColor)
{
    FHoverColor = AColor;
    ApplyColor();
}

void TkwAdControl::SetColors(const QColor &ANormalColor, const QColor &AHoverColor)
{
    FNormalColor = ANormalColor;
    FHoverColor = AHoverColor;
    ApplyColor();
}

void TkwAdControl::Rotate()
{
    // An ad of 3 × CRotationSeconds stays for three ticks. The countdown keeps running while the
    // pointer hovers, but the change waits until the pointer leaves.
    if (FCurrAdDisplaySeconds > 0)
        FCurrAdDisplaySeconds -= CRotationSeconds;
    if (FCurrAdDisplaySeconds > 0 || FHovering)
        return;
    // An ad queued by AddAds is shown once, ahead of the plain next index.
    if (FNextAdIndexToBeDisplayed >= 0) {
        const int next = FNextAdIndexToBeDisplayed;
        FNextAdIndexToBeDisplayed = -1;
        ShowAd(next);
    } else {
        ShowNextAd();
    }
}

void TkwAdControl::ShowNextAd()
{
    if (!HasAd())
        return;
    const int next = FCurrAdIndex + 1;
    // Past the end, and from an out-of-range index, the list wraps to 0.
    ShowAd(next >= 0 && next < AdCount() ? next : 0);
}

bool TkwAdControl::IsOpenableURL(const QString &AURL)
{
    // StrictMode rejects malformed text. Any other scheme, or no host, means the URL is neither
    // opened nor shown as a tooltip.
    const QUrl url(AURL.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void TkwAdControl::ShowAd(int AIndex)
{
    FCurrAdIndex = AIndex;
    const bool valid = AIndex >= 0 && AIndex < AdCount();
    // An invalid index shows an empty label but still gets the default seconds, so rotation goes
    // on from it.
    FCurrAdDisplaySeconds = valid ? FAdDisplaySecondsArray.at(AIndex) : CDefaultAdDisplaySeconds;
    setText(valid ? FAdTexts.at(AIndex) : QString());
    setToolTip(valid && IsOpenableURL(FAdURLs.at(AIndex)) ? FAdURLs.at(AIndex).trimmed() : QString());
    CaptionChanged();
    update();
}

void TkwAdControl::CaptionChanged()
{
    if (text().trimmed().isEmpty()) {
        // With no text, the width limits are lifted, the width collapses to 0 and the cursor is
        // reset.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        resize(0, height());
        unsetCursor();
        return;
    }
    // Measured with the label's own font, which is why a font change in changeEvent recomputes it.
    const int width = fontMetrics().horizontalAdvance(text()) + CAdExtraWidth;
    setMinimumWidth(0);
    setMaximumWidth(width);
    resize(width, height());
    setCursor(Qt::PointingHandCursor);
}

void TkwAdControl::SetHovering(bool AHovering)
{
    FHovering = AHovering;
    ApplyColor();
}

void TkwAdControl::ApplyColor()
{
    const QColor color = FHovering ? FHoverColor : FNormalColor;
    if (!color.isValid())
        return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

void TkwAdControl::enterEvent(QEnterEvent *AEvent)
{
    SetHovering(true);
    QLabel::enterEvent(AEvent);
}

void TkwAdControl::leaveEvent(QEvent *AEvent)
{
    SetHovering(false);
    QLabel::leaveEvent(AEvent);
}

void TkwAdControl::changeEvent(QEvent *AEvent)
{
    QLabel::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange)
        CaptionChanged();
}

void TkwAdControl::mouseReleaseEvent(QMouseEvent *AEvent)
{
    QLabel::mouseReleaseEvent(AEvent);
    // Only a left-button release inside the label counts, so releasing after dragging off does
    // nothing.
    if (AEvent->button() != Qt::LeftButton || !rect().contains(AEvent->position().toPoint()))
        return;
    if (text().trimmed().isEmpty())
        return;
    const QString url = CurrentURL().trimmed();
    // The URL is checked again here, because the stored URL may be any text.
    if (IsOpenableURL(url))
        TShellUtils::OpenURLOrTell(url, window());
}
