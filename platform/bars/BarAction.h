#pragma once

#include <QtCore/QString>
#include <QtGui/QAction>

#include <functional>

class TBarActionList;

// A named command of the program's menus, toolbars and pop-up menus: a
// QAction with what the command set keeps beside its text and shortcut.
//
// - Category: the family of the command; the main window shows or hides
//   commands by it.
// - Tag: a number the owner gives it (an index, a kind, a class).
// - GroupIndex: commands of one list with the same group index above 0 are
//   a radio group: they are checkable and at most one of them is checked.
// - ImageIndex: the picture of the command in its list's images (-1: none).
//
// Its state (enabled, checked, visible) is brought up to date by the idle
// update pass of its list (TBarActionList), and once more right before a
// shortcut fires, so that a shortcut never runs a command that has become
// unavailable since the last pass.
class TBarAction : public QAction
{
    Q_OBJECT
    Q_PROPERTY(QString category READ Category WRITE SetCategory)
    Q_PROPERTY(qintptr tag READ Tag WRITE SetTag)
    Q_PROPERTY(int groupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(int imageIndex READ ImageIndex WRITE SetImageIndex)

public:
    // AList owns the action (it may be nullptr: a free action without a
    // list, owned by AOwner).
    explicit TBarAction(TBarActionList *AList, const QString &AName = QString());
    TBarAction(QObject *AOwner, const QString &AName);
    ~TBarAction() override;

    TBarActionList *List() const { return FList; }
    // Moves the action into another list (nullptr: none) without changing
    // its owner: an action owned by a menu item can still be one of a
    // window's commands, and leaves the list when it is freed.
    void SetList(TBarActionList *AList);

    QString Category() const { return FCategory; }
    void SetCategory(const QString &AValue) { FCategory = AValue; }
    qintptr Tag() const { return FTag; }
    void SetTag(qintptr AValue) { FTag = AValue; }
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int AValue);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int AValue);
    // Takes the picture of ImageIndex from the list's images again.
    void RefreshImage();

    // Brings the state up to date: the list's update handler first; unless
    // it answers that it handled the action, the action's own handler.
    void Update();
    // Runs the command when it is enabled after an update; false when not.
    bool Execute();

    // The action's own update handler (nothing when empty).
    std::function<void(TBarAction *AAction)> OnUpdate;

protected:
    bool event(QEvent *AEvent) override;

private:
    friend class TBarActionList;
    TBarActionList *FList = nullptr;
    QString FCategory;
    qintptr FTag = 0;
    int FGroupIndex = 0;
    int FImageIndex = -1;
};
