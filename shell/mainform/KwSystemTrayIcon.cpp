/*
 * Implements the tray icon on top of QSystemTrayIcon. The constructor makes the Qt icon under the
 * given owner, gives it the window icon (or a theme icon), and turns its activations into left or
 * right clicks for the handler set with SetOnClick. The other members pass straight through to the
 * Qt icon and do nothing once it is gone. Balloons map their icon kind to Qt's message icon and
 * their seconds to milliseconds.
 */
#include "shell/mainform/KwSystemTrayIcon.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSystemTrayIcon>

namespace {
// biNone, and any value the switch does not name, falls through to NoIcon.
QSystemTrayIcon::MessageIcon MessageIconOf(IkwTrayIcon::TBalloonIcon AIcon)
{
    switch (AIcon) {
    case IkwTrayIcon::biInformation:
        return QSystemTrayIcon::Information;
    case IkwTrayIcon::biWarning:
        return QSystemTrayIcon::Warning;
    case IkwTrayIcon::biError:
        return QSystemTrayIcon::Critical;
    case IkwTrayIcon::biNone:
        break;
    }
    return QSystemTrayIcon::NoIcon;
}
} // namespace

TkwSystemTrayIcon::TkwSystemTrayIcon(QObject *AOwner)
    : FIcon(new QSystemTrayIcon(AOwner))
{
    FIcon->setObjectName(QStringLiteral("tiMain"));
    // An application without a window icon would otherwise get an empty tray entry, so a themed
    // address-book icon is tried instead.
    QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("x-office-address-book"));
    FIcon->setIcon(icon);
    // FOnClick is read when the activation arrives, so a handler set after construction still gets
    // clicks. Trigger is the left click and Context the right one; other reasons, such as a double
    // or middle click, are dropped.
    QObject::connect(FIcon, &QSystemTrayIcon::activated, FIcon, [this](QSystemTrayIcon::ActivationReason AReason) {
        if (!FOnClick)
            return;
        if (AReason == QSystemTrayIcon::Trigger)
            FOnClick(mbLeft);
        else if (AReason == QSystemTrayIcon::Context)
            FOnClick(mbRight);
    });
}

void TkwSystemTrayIcon::SetOnClick(TClickHandler AHandler)
{
    FOnClick = std::move(AHandler);
}

TkwSystemTrayIcon::~TkwSystemTrayIcon()
{
    // QPointer turns null if the owner already deleted the icon, and deleting nullptr does
    // nothing.
    delete FIcon.data();
}

bool TkwSystemTrayIcon::Enabled() const
{
    // Enabled means visible: setVisible both shows the icon and records the state.
    return FIcon && FIcon->isVisible();
}

void TkwSystemTrayIcon::SetEnabled(bool AValue)
{
    if (FIcon)
        FIcon->setVisible(AValue);
}

QString TkwSystemTrayIcon::Hint() const
{
    return FIcon ? FIcon->toolTip() : QString();
}

void TkwSystemTrayIcon::SetHint(const QString &AValue)
{
    if (FIcon)
        FIcon->setToolTip(AValue);
}

void TkwSystemTrayIcon::SetPopupMenu(QMenu *AMenu)
{
    if (FIcon)
        FIcon->setContextMenu(AMenu);
}

bool TkwSystemTrayIcon::SupportsBalloonTips() const
{
    return QSystemTrayIcon::supportsMessages();
}

void TkwSystemTrayIcon::ShowBalloonTip(const QString &ATitle, const QString &AText, int ASeconds, TBalloonIcon AIcon)
{
    // Seconds become milliseconds for Qt (5 becomes 5000), and nothing shows where the desktop
    // cannot display messages.
    if (FIcon && SupportsBalloonTips())
        FIcon->showMessage(ATitle, AText, MessageIconOf(AIcon), ASeconds * 1000);
}
