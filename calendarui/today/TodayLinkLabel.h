#pragma once

#include <QtWidgets/QLabel>

// A link of the Today page: a bold text that is underlined while the mouse
// is over it and runs Clicked on a left click. A disabled link does
// nothing.
class TTodayLinkLabel : public QLabel
{
    Q_OBJECT

public:
    TTodayLinkLabel(const QString &AName, const QString &ACaption, QWidget *AParent);

    // The text with its "&" marks; the shown text leaves them out.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &AValue);
    // The link's font (made bold); underlined while hot.
    void SetLinkFont(const QFont &AFont);
    bool IsHot() const { return FHot; }

signals:
    void Clicked();

protected:
    void enterEvent(QEnterEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    void ApplyFont();

    QString FCaption;
    QFont FLinkFont;
    bool FHot = false;
};
