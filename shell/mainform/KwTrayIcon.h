#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

class QMenu;
class QObject;

// The program's icon in the desktop's notification area (tiMain). Where
// the desktop offers no such area (and under the offscreen platform) the
// icon is a stand-in that shows nothing and has no balloons.
class IkwTrayIcon
{
public:
    enum TBalloonIcon { biNone, biInformation, biWarning, biError };
    enum TMouseButton { mbLeft, mbRight };
    using TClickHandler = std::function<void(TMouseButton AButton)>;

    virtual ~IkwTrayIcon() = default;
    // The instance identity of the program (its single-instance GUID).
    virtual QString Identity() const = 0;
    virtual void SetIdentity(const QString &AValue) = 0;
    // Shown in the notification area while enabled.
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool AValue) = 0;
    // The tool tip: the application title.
    virtual QString Hint() const = 0;
    virtual void SetHint(const QString &AValue) = 0;
    // The menu of a right click (not owned; nullptr: none).
    virtual void SetPopupMenu(QMenu *AMenu) = 0;
    // Whether balloon messages can show.
    virtual bool SupportsBalloonTips() const = 0;
    // Shows a balloon for ASeconds; nothing without balloons.
    virtual void ShowBalloonTip(const QString &ATitle, const QString &AText, int ASeconds, TBalloonIcon AIcon) = 0;
    // Hides a balloon that shows, where the desktop allows it.
    virtual void HideBalloonTip() = 0;
    // Whether the icon shows in a notification area: only then may the
    // window hide itself in the tray (else it stays on the task bar).
    virtual bool Available() const = 0;
    // Told of each click on the icon: the left button, or the right one
    // (whose menu, when one is set, the icon shows itself).
    virtual void SetOnClick(TClickHandler AHandler) = 0;
};

class TkwTrayIcon
{
public:
    TkwTrayIcon() = delete;

    using TCreator = std::function<std::unique_ptr<IkwTrayIcon>(QObject *AOwner)>;

    // The desktop's tray icon when it has a notification area, else the
    // stand-in; a creator set with SetCreator makes it instead.
    static std::unique_ptr<IkwTrayIcon> Create(QObject *AOwner);
    // An empty creator goes back to the desktop's.
    static void SetCreator(TCreator ACreator);
};
