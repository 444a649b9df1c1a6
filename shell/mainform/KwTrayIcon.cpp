/*
 * Chooses the tray icon implementation. A creator set through SetCreator wins. Otherwise the
 * Qt-based icon is used when the desktop reports a system tray, and else a class that only keeps
 * identity, hint and enabled state and shows nothing.
 */
#include "shell/mainform/KwTrayIcon.h"

#include "shell/mainform/KwSystemTrayIcon.h"

#include <QtWidgets/QSystemTrayIcon>

namespace {

// Where the desktop has no notification area: keeps its settings, shows
// nothing.
class TkwNullTrayIcon : public IkwTrayIcon
{
public:
    QString Identity() const override { return FIdentity; }
    void SetIdentity(const QString &AValue) override { FIdentity = AValue; }
    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool AValue) override { FEnabled = AValue; }
    QString Hint() const override { return FHint; }
    void SetHint(const QString &AValue) override { FHint = AValue; }
    void SetPopupMenu(QMenu * /*AMenu*/) override {}
    bool SupportsBalloonTips() const override { return false; }
    void ShowBalloonTip(const QString &, const QString &, int, TBalloonIcon) override {}
    void HideBalloonTip() override {}
    bool Available() const override { return false; }
    void SetOnClick(TClickHandler /*AHandler*/) override {}

private:
    QString FIdentity;
    QString FHint;
    bool FEnabled = false;
};

// A function-local static, so it is built on first use and SetCreator works even before any other
// static of this file exists.
TkwTrayIcon::TCreator &Creator()
{
    static TkwTrayIcon::TCreator creator;
    return creator;
}

} // namespace

std::unique_ptr<IkwTrayIcon> TkwTrayIcon::Create(QObject *AOwner)
{
    // An empty std::function tests false, so resetting the creator to {} returns to the desktop's
    // choice.
    if (Creator())
        return Creator()(AOwner);
    if (QSystemTrayIcon::isSystemTrayAvailable())
        return std::make_unique<TkwSystemTrayIcon>(AOwner);
    return std::make_unique<TkwNullTrayIcon>();
}

void TkwTrayIcon::SetCreator(TCreator ACreator)
{
    Creator() = std::move(ACreator);
}
