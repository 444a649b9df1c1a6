#pragma once

#include "ui/forms/KwBaseDataModule.h"

#include <QtCore/QPointer>

#include <memory>

class QAction;
class QMenu;
class QWidget;
class TImageList;

// The program-wide context menu of text editors: Undo | Cut, Copy, Paste,
// Delete | Select All, for every line edit, text edit and spin box of the
// program that has no menu of its own (its context-menu policy is Qt's
// default). An in-place editor of a list whose list has a menu of its own
// leaves the click to that list's menu. A control marked with the property
// "kwNoEditPopupMenu" keeps Qt's handling.
//
// One instance for the process, made when the program starts (Create) and
// freed at its end (Free); it watches the application's context-menu events
// (right button or the menu key) while its hook switch is on.
class THookEditPopupMenu : public TkwBaseDataModule
{
    Q_OBJECT

public:
    // The one instance; made (and translated) on the first call.
    static THookEditPopupMenu *Create();
    // The instance, or nullptr before Create and after Free.
    static THookEditPopupMenu *Sole();
    static void Free();

    // Use Create: the one instance is made there.
    explicit THookEditPopupMenu(QObject *AOwner = nullptr);
    ~THookEditPopupMenu() override;

    bool HookOn() const { return FHookOn; }
    void SetHookOn(bool AValue) { FHookOn = AValue; }

    // The control the actions work on: the one the menu was last shown for,
    // else the focused control.
    QWidget *Target() const;
    void SetTarget(QWidget *ATarget) { FTarget = ATarget; }
    // The menu (for tests and translation).
    QMenu *Menu() const { return FMenu.get(); }
    // Brings the actions' enabled states up to date for the target.
    void UpdateActions();
    // Whether the menu would be shown for a context-menu request on the
    // widget, and for which editor (the spin box of its inner line edit,
    // the text edit of its viewport); nullptr when not.
    static QWidget *EditorFor(QWidget *AWidget);

    QAction *acUnDo = nullptr;
    QAction *acEditCut = nullptr;
    QAction *acEditCopy = nullptr;
    QAction *acEditPaste = nullptr;
    QAction *acEditDel = nullptr;
    QAction *acSelectAll = nullptr;
    TImageList *imgEditList = nullptr;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QAction *MakeAction(const QString &AName, const QString &AText, int AImageIndex);

    std::unique_ptr<QMenu> FMenu;
    QPointer<QWidget> FTarget;
    bool FHookOn = true;
};
