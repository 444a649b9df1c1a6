/*
 * Declares the tray icon built on QSystemTrayIcon; the Qt icon belongs to the owner given at
 * construction, while this object deletes it and guards every use against its loss.
 */
#pragma once

#include "shell/mainform/KwTrayIcon.h"

#include <QtCore/QPointer>

class QSystemTrayIcon;

// The tray icon over the desktop's notification area (QSystemTrayIcon),
// with the program's picture.
class TkwSystemTrayIcon : public IkwTrayIcon
{
public:
    explicit TkwSystemTrayIcon(QObject *AOwner);
    ~TkwSystemTrayIcon() override;

    QSystemTrayIcon *Icon() const { return FIcon; }

    QString Identity() const override { return FIdentity; }
    void SetIdentity(const QString &AValue) override { FIdentity = AValue; }
    bool Enabled() const override;
    void SetEnabled(bool AValue) override;
    QString Hint() const override;
    void SetHint(const QString &AValue) override;
    void SetPopupMenu(QMenu *AMenu) override;
    bool SupportsBalloonTips() const override;
    void ShowBalloonTip(const QString &ATitle, const QString &AText, int ASeconds, TBalloonIcon AIcon) override;
    // Qt offers no call to withdraw a message, so hiding does nothing.
    void HideBalloonTip() override {}
    bool Available() const override { return true; }
    void SetOnClick(TClickHandler AHandler) override;

private:
    // Null once the Qt icon is destroyed by its owner, which the member functions check.
    QPointer<QSystemTrayIcon> FIcon;
    QString FIdentity;
    TClickHandler FOnClick;
};
