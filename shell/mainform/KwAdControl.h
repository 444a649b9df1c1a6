#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtWidgets/QLabel>

class QTimer;

// A link-like label of the status bar that shows ads one at a time: each ad
// is a text (shown as plain text), an address and how many seconds it shows
// before the next one takes its place. The rotation timer ticks every 10
// seconds: a tick takes 10 seconds off the shown ad's time; once none is
// left, and the mouse is not over the ad, the next ad shows (an ad appended
// while another showed first, else the following one, wrapping round).
//
// The text is always underlined in the menu font; its colour is NormalColor
// (the window text's at first) and HoverColor (blue unless set) while the
// mouse is over it. The label is as wide as its text plus 9 pixels (the text
// starts 8 pixels in) and shows the hand cursor only over a text.
//
// A click opens the shown ad's address in the browser when it is an http or
// https address; any other address is not opened.
class TkwAdControl : public QLabel
{
    Q_OBJECT

public:
    static constexpr int CDefaultAdDisplaySeconds = 60;
    static constexpr int CRotationSeconds = 10;

    explicit TkwAdControl(QWidget *AParent = nullptr);
    ~TkwAdControl() override;

    // Replaces the ads (three parallel lists; the shortest one counts; ads
    // without a text are passed by) keeping their display times as given,
    // shows the first one and starts the rotation.
    void SetAds(const QStringList &AAdTexts, const QStringList &AAdURLs, const QList<int> &AAdDisplaySecondsArray);
    // Appends ads; a display time of 0 or less becomes 60 seconds. While an
    // ad shows, the first appended one follows it at the next rotation;
    // without a shown ad it shows at once. The rotation is not started here.
    void AddAds(const QStringList &AAdTexts, const QStringList &AAdURLs, const QList<int> &AAdDisplaySecondsArray);
    // Only this ad, without rotation (ADisplaySeconds is kept with it).
    void SetAd(const QString &AAdText, const QString &AAdURL, int ADisplaySeconds = CDefaultAdDisplaySeconds);
    bool HasAd() const { return !FAdTexts.isEmpty(); }
    int AdCount() const { return static_cast<int>(FAdTexts.size()); }
    // The shown ad's index, -1 when none shows.
    int CurrentIndex() const;
    QString CurrentURL() const;
    // Seconds the shown ad has left.
    int CurrentSecondsLeft() const { return FCurrAdDisplaySeconds; }
    bool RotationActive() const;
    // The widest ad text in AFont plus 24 pixels; 0 without ads.
    int GetBestWidth(const QFont &AFont) const;

    QColor NormalColor() const { return FNormalColor; }
    // Applies the colour at once while the mouse is away.
    void SetNormalColor(const QColor &AColor);
    QColor HoverColor() const { return FHoverColor; }
    void SetHoverColor(const QColor &AColor);
    void SetColors(const QColor &ANormalColor, const QColor &AHoverColor);
    bool Hovering() const { return FHovering; }

    // One tick of the rotation timer (see above).
    void Rotate();
    // The next ad at once, wrapping round.
    void ShowNextAd();
    // Whether an address may be opened from an ad.
    static bool IsOpenableURL(const QString &AURL);

protected:
    void enterEvent(QEnterEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;

private:
    void Append(const QStringList &AAdTexts, const QStringList &AAdURLs, const QList<int> &AAdDisplaySecondsArray,
                bool AKeepSeconds);
    void ShowAd(int AIndex);
    void CaptionChanged();
    void SetHovering(bool AHovering);
    void ApplyColor();

    QStringList FAdTexts;
    QStringList FAdURLs;
    QList<int> FAdDisplaySecondsArray;
    int FCurrAdIndex = -1;
    int FCurrAdDisplaySeconds = 0;
    int FNextAdIndexToBeDisplayed = -1;
    QColor FNormalColor;
    QColor FHoverColor = Qt::blue;
    bool FHovering = false;
    QTimer *FTimer = nullptr;
};
