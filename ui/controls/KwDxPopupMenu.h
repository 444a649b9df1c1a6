#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <QtWidgets/QMenu>

// A pop-up menu that pages and navigators are given: it shows the linked
// menu of the main window instead of a menu of its own. The linked menu is
// not owned; when it is destroyed the link is cleared.
class TkwDxPopupMenu : public QObject
{
    Q_OBJECT

public:
    explicit TkwDxPopupMenu(QObject *AOwner = nullptr, const QString &AName = QString());

    QMenu *DxPopupMenu() const { return FMenu; }
    void SetDxPopupMenu(QMenu *AMenu);
    // Pops the linked menu up at the screen point; nothing without one.
    void Popup(int AX, int AY);

private:
    QPointer<QMenu> FMenu;
};
