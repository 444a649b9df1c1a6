#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "persistence/mapping/DomainObserver.h"
#include "ui/forms/KwBaseForm.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QTimer>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPainter;
class QWidgetAction;
class TkwColorPicker;
class TStickyNote;

// The desktop window of one note: a frameless top-level window without
// parent showing the note's plain text on its back colour (with a gradient
// to white when asked), at the note's transparency, shown without being
// activated and lowered. The user moves it by its body, resizes it by its
// edges, opens its menu with the right button and its editor with a double
// click. Every change from the menu is made on a fresh copy of the note
// read from the database and saved through the record layer; the window
// follows the update notification of its note and never moves for a save
// made elsewhere (an editor).
//
// Made through ShowDesktopStickyNote (the manager does); the window keeps a
// copy of the note.
class TDesktopStickyNoteForm : public TkwBaseForm, public IDomainObserver, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    // Makes the window of the note at the note's bounds and shows it without
    // activating it, kept off taskbar and pager (the note is copied).
    static TDesktopStickyNoteForm *ShowDesktopStickyNote(TStickyNote *ANote);

    explicit TDesktopStickyNoteForm(TStickyNote *ANote);
    ~TDesktopStickyNoteForm() override;

    int GetStickyNoteID() const;
    // The window's copy of the note.
    TStickyNote *StickyNote() const { return FStickyNote.get(); }

    // Copies the window's bounds into the note and stores them for the
    // logged-in user when they changed. Where the windowing system does not
    // report positions (Wayland) only the size is taken.
    void SaveStickyNoteFormSettings();
    // The note's bounds applied to the window, kept reachable on the desktop.
    void SetFormPosition();
    // Moves the window fully into the work area with a margin of 20 and
    // stores its bounds; where the windowing system places windows, only
    // asks to activate it.
    void EnsureItVisible();
    // The note's appearance applied: position, font, colours, opacity,
    // stacking, repaint.
    void ApplySettings();
    // The window's alpha (255 opaque) at the note's transparency.
    int AlphaValue() const;
    // The note is replaced by a copy of ANote, keeping the window where it
    // stands (and its size unless ANote sizes itself to its text).
    void StickyNoteChanged(TStickyNote *ANote);

    // The menu (the right button opens it); its checks are brought up to
    // date when it opens.
    QMenu *PopupMenu() const { return pmMain; }
    TkwColorPicker *ColorPicker() const { return FColorPicker; }
    QMenu *TransparencyMenu() const { return siTransparency; }
    QMenu *BackColorMenu() const { return siBackColor; }
    void UpdateMenuChecks();

    // Menu commands (also run by the menu's actions).
    void EditNote();
    void DeleteNote();
    void NewNote();
    void ToggleShowOnDesktop();
    void ToggleAutosize();
    void ChooseFont();
    void ToggleGradientBackground();
    void ToggleAlwaysOnTop();
    void SetTransparency(int ATransparency);
    void SetBackColor(int AColor);

    // IDomainObserver: the update of this window's note.
    void DomainInserted(TDomainObject *) override {}
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *) override {}
    // IAppLanguageChangedListener
    void AppLanguageChanged() override;

    // The window is let go (the manager frees it next): it stops following
    // its note and stores its bounds. The destructor does it when nobody did.
    void PrepareToFree();
    // "Always on top" as the window has it now.
    bool StaysOnTop() const;

    QAction *actProperties = nullptr;
    QAction *actDelete = nullptr;
    QAction *actNew = nullptr;
    QAction *actShowOnDesktop = nullptr;
    QAction *actAutosize = nullptr;
    QAction *actFont = nullptr;
    QAction *actGradientBackground = nullptr;
    QAction *actAlwaysOnTop = nullptr;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    void moveEvent(QMoveEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    // Background, gradient and text.
    void PaintNote(QPainter &APainter) const;
    void CreateActions();
    void CreateMenu();
    void RebuildColorPicker();
    void RebuildTransparencyMenu();
    void UpdateTransparencyChecks();
    // Runs a change on a fresh copy of the note and saves it.
    void ChangeNote(const std::function<void(TStickyNote *)> &AChange);
    void ApplyStacking();
    void ShowMenuAt(const QPoint &AGlobalPos);
    Qt::Edges EdgesAt(const QPoint &APos) const;

    std::unique_ptr<TStickyNote> FStickyNote;
    QMenu *pmMain = nullptr;
    QMenu *siBackColor = nullptr;
    QMenu *siTransparency = nullptr;
    QWidgetAction *ciBackColor = nullptr;
    TkwColorPicker *FColorPicker = nullptr;
    // A press on the window: where, on which edges, and whether the window
    // is being dragged or sized by us (the windowing system declined).
    QPoint FPressGlobalPos;
    QRect FPressGeometry;
    Qt::Edges FPressEdges;
    bool FPressed = false;
    bool FDragging = false;
    bool FClosing = false;
    bool FPrepared = false;
    bool FApplying = false;
    // Stores the bounds shortly after the user moved or sized the window.
    QTimer FSaveBoundsTimer;
};
