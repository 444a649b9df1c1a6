// The menu of a desktop-note window.
#include "editors/stickynotes/DesktopStickyNoteForm.h"

#include "editors/stickynotes/DesktopWindowSystem.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteSettings.h"
#include "records/notes/StickyNoteUtils.h"
#include "ui/colorpicker/KwColorPicker.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

void TDesktopStickyNoteForm::CreateActions()
{
    // Each action is a child of the window and carries an object name so it can be found by that
    // name. The checked state of checkable actions is set by UpdateMenuChecks when the menu opens.
    const auto make = [this](const char *AName, const QString &AText, bool ACheckable,
                             void (TDesktopStickyNoteForm::*ARun)()) {
        auto *action = new QAction(AText, this);
        action->setObjectName(QString::fromLatin1(AName));
        action->setCheckable(ACheckable);
        // The lambda ignores the triggered flag and calls the given member function, so one helper
        // serves every command whatever its checkable state.
        connect(action, &QAction::triggered, this, [this, ARun] { (this->*ARun)(); });
        return action;
    };
    actProperties = make("actProperties", QStringLiteral("&Edit"), false, &TDesktopStickyNoteForm::EditNote);
    actDelete = make("actDelete", QStringLiteral("&Delete"), false, &TDesktopStickyNoteForm::DeleteNote);
    actNew = make("actNew", QStringLiteral("&New Desktop Note"), false, &TDesktopStickyNoteForm::NewNote);
    actShowOnDesktop =
        make("actShowOnDesktop", QStringLiteral("&Show on desktop"), true, &TDesktopStickyNoteForm::ToggleShowOnDesktop);
    actAutosize = make("actAutosize", QStringLiteral("&Autosize"), true, &TDesktopStickyNoteForm::ToggleAutosize);
    actFont = make("actFont", QStringLiteral("&Font..."), false, &TDesktopStickyNoteForm::ChooseFont);
    actGradientBackground = make("actGradientBackground", QStringLiteral("&Use gradient background"), true,
                                 &TDesktopStickyNoteForm::ToggleGradientBackground);
    actAlwaysOnTop = make("actAlwaysOnTop", QStringLiteral("Always &on top"), true, &TDesktopStickyNoteForm::ToggleAlwaysOnTop);
}

void TDesktopStickyNoteForm::CreateMenu()
{
    // The menu is a child of the window and goes with it; the submenus below are children of
    // pmMain.
    pmMain = new QMenu(this);
    pmMain->setObjectName(QStringLiteral("pmMain"));
    pmMain->addAction(actProperties);
    pmMain->addAction(actDelete);
    pmMain->addAction(actNew);
    pmMain->addSeparator();
    pmMain->addAction(actFont);

    siBackColor = new QMenu(QStringLiteral("&Background Color"), pmMain);
    siBackColor->setObjectName(QStringLiteral("siBackColor"));
    ciBackColor = new QWidgetAction(siBackColor);
    ciBackColor->setObjectName(QStringLiteral("ciBackColor"));
    // The picker is made without a parent; setDefaultWidget hands its ownership to the widget
    // action.
    FColorPicker = new TkwColorPicker;
    FColorPicker->setObjectName(QStringLiteral("ColorPicker"));
    ciBackColor->setDefaultWidget(FColorPicker);
    siBackColor->addAction(ciBackColor);
    pmMain->addMenu(siBackColor);
    connect(FColorPicker, &TkwColorPicker::Changed, this, [this] {
        const TColor color = FColorPicker->SelectedColor();
        // The colour is stored once the open menus are closed.
        siBackColor->close();
        pmMain->close();
        // The colour is captured by value before the menus close. The zero-delay timer runs
        // SetBackColor from the event loop after this handler has returned, and the window as
        // context drops the call if the window is destroyed first.
        QTimer::singleShot(0, this, [this, color] { SetBackColor(color); });
    });

    siTransparency = new QMenu(QStringLiteral("&Transparency"), pmMain);
    siTransparency->setObjectName(QStringLiteral("siTransparency"));
    pmMain->addMenu(siTransparency);
    // The checks are read again each time the submenu opens, since the note may have been replaced
    // since the last time.
    connect(siTransparency, &QMenu::aboutToShow, this, [this] { UpdateTransparencyChecks(); });
    RebuildTransparencyMenu();

    pmMain->addSeparator();
    pmMain->addAction(actGradientBackground);
    pmMain->addAction(actShowOnDesktop);
    pmMain->addAction(actAlwaysOnTop);
    pmMain->addAction(actAutosize);
    connect(pmMain, &QMenu::aboutToShow, this, [this] { UpdateMenuChecks(); });
}

void TDesktopStickyNoteForm::RebuildColorPicker()
{
    FColorPicker->SetSelectedColor(FStickyNote->SettingsObj()->BackColor());
}

void TDesktopStickyNoteForm::RebuildTransparencyMenu()
{
    // The utility adds the transparency items and calls back with the chosen value. Each item's
    // data is what UpdateTransparencyChecks compares with the note's transparency.
    TStickyNoteUtils::AddFormTransparencyMenuItems(siTransparency,
                                                   [this](int ATransparency) { SetTransparency(ATransparency); });
    UpdateTransparencyChecks();
}

void TDesktopStickyNoteForm::UpdateTransparencyChecks()
{
    const int transparency = FStickyNote->SettingsObj()->FormTransparency();
    // An item is checked only when its data equals the stored transparency. When no item has that
    // value, none is checked.
    for (QAction *action : siTransparency->actions())
        action->setChecked(action->data().toInt() == transparency);
}

void TDesktopStickyNoteForm::UpdateMenuChecks()
{
    // The bounds are stored before anything else, so the fresh copy of the note that a menu
    // command reads from the database has the window's current position and size.
    SaveStickyNoteFormSettings();
    const TStickyNoteSettings *settings = FStickyNote->SettingsObj();
    actShowOnDesktop->setChecked(FStickyNote->ShowOnDesktop());
    // Autosize is always shown unchecked. It is hidden once the note already sizes itself to its
    // text.
    actAutosize->setChecked(false);
    actAutosize->setVisible(!FStickyNote->AutoSize());
    actGradientBackground->setChecked(settings->FormUseGradientBackground());
    actAlwaysOnTop->setChecked(settings->AlwaysOnTop());
    // What the windowing system cannot do is not offered; the stored
    // values stay as they are.
    actAlwaysOnTop->setVisible(TDesktopWindowSystem::OffersStayOnTop());
    // The whole transparency submenu is hidden through its menu action.
    siTransparency->menuAction()->setVisible(TDesktopWindowSystem::OffersTransparency());
    UpdateTransparencyChecks();
    RebuildColorPicker();
}

void TDesktopStickyNoteForm::ShowMenuAt(const QPoint &AGlobalPos)
{
    // popup returns at once. UpdateMenuChecks then runs from aboutToShow and stores the bounds a
    // second time.
    SaveStickyNoteFormSettings();
    pmMain->popup(AGlobalPos);
}
