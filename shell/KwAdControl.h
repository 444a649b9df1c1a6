#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtWidgets/QLabel>

class QTimer;

// A link-like label of the status bar that shows ads one at a time: each ad
// is a text (shown as plain text), an address and how many seconds it shows
// before the next one takes its place (checked every 10 seconds). A click
// opens the shown ad's address in the browser when it is an http or https
// address; any other address is not opened.
class TkwAdControl : public QLabel
{
    Q_OBJECT

public:
    explicit TkwAdControl(QWidget *AParent = nullptr);
    ~TkwAdControl() override;

    // Appends ads (three parallel lists; the shortest one counts).
    void AddAds(const QStringList &AAdTexts, const QStringList &AAdURLs, const QList<int> &AAdDisplaySecondsArray);
    // Only this ad.
    void SetAd(const QString &AAdText, const QString &AAdURL, int ADisplaySeconds);
    bool HasAd() const { return !FTexts.isEmpty(); }
    int AdCount() const { return static_cast<int>(FTexts.size()); }
    QString CurrentURL() const;
    // The widest ad text in AFont plus 24 pixels.
    int GetBestWidth(const QFont &AFont) const;
    void SetColors(const QColor &ANormalColor, const QColor &AHoverColor);
    // The next ad (what the rotation timer does).
    void ShowNextAd();
    // Whether an address may be opened from an ad.
    static bool IsOpenableURL(const QString &AURL);

protected:
    void enterEvent(QEnterEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    void ShowAd(int AIndex);
    void ApplyColor(bool AHover);
    void Tick();

    QStringList FTexts;
    QStringList FURLs;
    QList<int> FSeconds;
    int FCurrent = -1;
    int FShownSeconds = 0;
    QColor FNormalColor;
    QColor FHoverColor = Qt::red;
    QTimer *FTimer = nullptr;
};
