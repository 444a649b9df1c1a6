/*
 * Shows one sticky note as a frameless desktop window that draws the note's text over its colours
 * and lets the user move, resize and change it by mouse, keys and menu. The form holds its own
 * copy of the note; each command loads a fresh copy from the store, changes and saves it, and the
 * notification that follows comes through DomainUpdated to StickyNoteChanged, which replaces the
 * copy and reapplies the settings. Bounds are written by SaveStickyNoteFormSettings after a short
 * pause following a move or resize, at the end of a drag and before each command; FApplying and
 * FDragging keep the code's own moves from starting that pause.
 */
#include "editors/stickynotes/DesktopStickyNoteForm.h"

#include "datafile/services/VxOpPrompts.h"
#include "editors/EditInfoBaseForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/stickynotes/DesktopStickyNoteGeometry.h"
#include "editors/stickynotes/DesktopStickyNoteManager.h"
#include "editors/stickynotes/DesktopWindowSystem.h"
#include "foundation/widgets/GraphicsUtils.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "platform/core/Exception.h"
#include "platform/graphics/Font.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteFormBounds.h"
#include "records/notes/StickyNoteMapper.h"
#include "records/notes/StickyNoteSettings.h"
#include "ui/KwCreateForm.h"
#include "ui/dialogs/KwFontDialog.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtGui/QtEvents>
#include <QtWidgets/QApplication>

namespace {

// Logs notes whose save failed with a standard exception.
Q_LOGGING_CATEGORY(lcDesktopStickyNoteForm, "qab.editors.desktopnote")

// How long after the last move or resize the bounds are stored.
constexpr int CSaveBoundsDelay = 600;

const TInfoObjectClass &StickyNoteClass()
{
    return static_cast<const TInfoObjectClass &>(TStickyNote::ClassType());
}

std::unique_ptr<TStickyNote> CopyOf(TStickyNote *ANote)
{
    // The clone is handed to the result only when it really is a sticky note; otherwise copy
    // deletes it and an empty pointer comes back.
    std::unique_ptr<TDomainObject> copy = ANote->Clone(false);
    std::unique_ptr<TStickyNote> note(dynamic_cast<TStickyNote *>(copy.get()));
    if (note)
        copy.release();
    return note;
}

bool Translucent()
{
    // True where the window system shows transparency through a translucent background, which
    // paintEvent then draws at the note's alpha.
    return TDesktopWindowSystem::Answers().Transparency == TDesktopWindowTransparency::TranslucentBackground;
}

} // namespace

TDesktopStickyNoteForm *TDesktopStickyNoteForm::ShowDesktopStickyNote(TStickyNote *ANote)
{
    TDesktopStickyNoteForm *form = CreateForm<TDesktopStickyNoteForm>(ANote);
    TDesktopWindowSystem::SkipTaskbarAndPager(form);
    form->show();
    TDesktopWindowSystem::SkipTaskbarAndPager(form);
    // Stacking follows the show: only a visible window is raised or lowered by ApplyStacking.
    form->ApplyStacking();
    return form;
}

TDesktopStickyNoteForm::TDesktopStickyNoteForm(TStickyNote *ANote)
    : TkwBaseForm(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , FStickyNote(CopyOf(ANote))
{
    // A form never exists without its copy of the note, so later calls use FStickyNote without
    // checks.
    if (!FStickyNote)
        throw Exception(QStringLiteral("A desktop note window needs a note."));
    setObjectName(QStringLiteral("DesktopStickyNoteForm"));
    // The window appears without taking the focus from the window in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Wayland has no window opacity: the window itself is translucent and
    // paints its background at the alpha (set before the first show).
    if (Translucent())
        setAttribute(Qt::WA_TranslucentBackground);
    setMinimumSize(10, 10);
    setMouseTracking(true);
    setWindowTitle(FStickyNote->GetDisplayName());
    CreateActions();
    CreateMenu();
    FSaveBoundsTimer.setSingleShot(true);
    FSaveBoundsTimer.setInterval(CSaveBoundsDelay);
    // The timer is single-shot and restarted on each move or resize, so only the last one of a
    // burst is stored.
    connect(&FSaveBoundsTimer, &QTimer::timeout, this, [this] { SaveStickyNoteFormSettings(); });

    TStickyNoteFormBounds *bounds = FStickyNote->FormBoundsObj();
    // FApplying keeps this resize from being taken as the user's.
    FApplying = true;
    resize(qMax(bounds->Width(), 10), qMax(bounds->Height(), 10));
    FApplying = false;
    RebuildColorPicker();
    ApplySettings();
    // Registers for changes to sticky notes; PrepareToFree removes the registration.
    TDomainNotificationMgr::Sole().UpdateNotification(this, TStickyNote::ClassType(), true);
}

TDesktopStickyNoteForm::~TDesktopStickyNoteForm()
{
    PrepareToFree();
}

void TDesktopStickyNoteForm::PrepareToFree()
{
    // Runs once, from the destructor or before it; FClosing lets closeEvent accept from now on,
    // and the bounds are stored one last time.
    if (FPrepared)
        return;
    FPrepared = true;
    FClosing = true;
    FSaveBoundsTimer.stop();
    TDomainNotificationMgr::Sole().UpdateNotification(this, TStickyNote::ClassType(), false);
    SaveStickyNoteFormSettings();
}

int TDesktopStickyNoteForm::GetStickyNoteID() const
{
    return FStickyNote->GetKey();
}

// --- bounds ---------------------------------------------------------------

void TDesktopStickyNoteForm::SaveStickyNoteFormSettings()
{
    // A pending delayed save is cancelled, since this save covers it.
    FSaveBoundsTimer.stop();
    TStickyNoteFormBounds *bounds = FStickyNote->FormBoundsObj();
    const QRect rect = geometry();
    // A position only where the windowing system reports one, and once the
    // window has been placed.
    const bool takePosition = TDesktopWindowSystem::PlacesWindows() && !FStickyNote->NeedSetPosition();
    // Without a position to take, the stored left and top are kept and only the size can change.
    const int left = takePosition ? rect.x() : bounds->Left();
    const int top = takePosition ? rect.y() : bounds->Top();
    // Bounds equal to the stored ones are not written again.
    if (left == bounds->Left() && top == bounds->Top() && rect.width() == bounds->Width() &&
        rect.height() == bounds->Height())
        return;
    bounds->SetLeft(left);
    bounds->SetTop(top);
    bounds->SetWidth(rect.width());
    bounds->SetHeight(rect.height());
    TStickyNoteMapper::SaveFormBounds(FStickyNote.get());
}

void TDesktopStickyNoteForm::SetFormPosition()
{
    TStickyNoteFormBounds *bounds = FStickyNote->FormBoundsObj();
    QScreen *screen = QGuiApplication::primaryScreen();
    // With a desktop 3840 wide, a stored width of 5000 becomes 3840 and a width of 0 becomes the
    // minimum of 10.
    const QRect desktop = screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
    // No larger than the desktop, whatever a damaged or foreign row holds.
    const QSize size(qBound(minimumWidth(), bounds->Width(), qMax(desktop.width(), minimumWidth())),
                     qBound(minimumHeight(), bounds->Height(), qMax(desktop.height(), minimumHeight())));
    // FApplying keeps the resulting move and resize events from starting the delayed save.
    FApplying = true;
    // Where the window system places windows, or the note has not been placed yet, only the size
    // is applied.
    if (!TDesktopWindowSystem::PlacesWindows() || FStickyNote->NeedSetPosition()) {
        if (this->size() != size)
            resize(size);
    } else {
        // KeepOnDesktop adjusts the stored rectangle against the desktop; the geometry is set only
        // when it differs.
        const QRect rect = TDesktopStickyNoteGeometry::KeepOnDesktop(QRect(QPoint(bounds->Left(), bounds->Top()), size),
                                                                     desktop, TDesktopStickyNoteGeometry::SystemMetrics());
        if (geometry() != rect)
            setGeometry(rect);
    }
    FApplying = false;
}

void TDesktopStickyNoteForm::EnsureItVisible()
{
    if (!TDesktopWindowSystem::PlacesWindows()) {
        // The compositor decides where windows stand: ask for attention.
        raise();
        activateWindow();
        return;
    }
    // The work area comes from the screen under the window's centre, else the primary screen, else
    // a 1024 by 768 rectangle.
    QScreen *target = QGuiApplication::screenAt(geometry().center());
    if (!target)
        target = QGuiApplication::primaryScreen();
    const QRect workArea = target ? target->availableGeometry() : QRect(0, 0, 1024, 768);
    FApplying = true;
    setGeometry(TDesktopStickyNoteGeometry::EnsureInWorkArea(geometry(), workArea));
    FApplying = false;
    raise();
    // The moved bounds are stored at once, not after the delay.
    SaveStickyNoteFormSettings();
}

int TDesktopStickyNoteForm::AlphaValue() const
{
    // The transparency setting turned into an alpha, used as a fraction of 255 both for window
    // opacity and for painting.
    return TDesktopStickyNoteGeometry::AlphaOfTransparency(FStickyNote->SettingsObj()->FormTransparency());
}

// --- settings -------------------------------------------------------------

void TDesktopStickyNoteForm::ApplySettings()
{
    // Bounds first, then font, opacity, title and stacking, all from the current copy of the note.
    SetFormPosition();
    TFont font;
    FStickyNote->FontAssignTo(font);
    setFont(font.ToQFont());
    const TDesktopWindowTransparency transparency = TDesktopWindowSystem::Answers().Transparency;
    // Only where the window system offers window opacity is the alpha applied to the whole window;
    // with a translucent background paintEvent applies it, and otherwise the window is opaque.
    const double opacity =
        transparency == TDesktopWindowTransparency::WindowOpacity ? AlphaValue() / 255.0 : 1.0;
    if (!qFuzzyCompare(windowOpacity(), opacity))
        setWindowOpacity(opacity);
    setWindowTitle(FStickyNote->GetDisplayName());
    ApplyStacking();
    update();
}

void TDesktopStickyNoteForm::ApplyStacking()
{
    // The note's always-on-top setting counts only where the window system offers staying on top.
    const bool onTop = TDesktopWindowSystem::OffersStayOnTop() && FStickyNote->SettingsObj()->AlwaysOnTop();
    // A shown window changes its flags through its handle: setting the
    // widget's flags would hide and show it again.
    if (QWindow *handle = windowHandle(); handle && isVisible()) {
        if (handle->flags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
            handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
    } else if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    }
    // A hidden window keeps the flag only; a shown one is also raised above or lowered below other
    // windows.
    if (!isVisible())
        return;
    if (onTop)
        raise();
    else
        lower();
}

bool TDesktopStickyNoteForm::StaysOnTop() const
{
    // Read from the same place ApplyStacking writes to: the window handle once shown, else the
    // widget's flags.
    if (QWindow *handle = windowHandle(); handle && isVisible())
        return handle->flags().testFlag(Qt::WindowStaysOnTopHint);
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TDesktopStickyNoteForm::StickyNoteChanged(TStickyNote *ANote)
{
    // Changes to other notes are ignored, as is a note that cannot be copied.
    if (!ANote || ANote->GetKey() != GetStickyNoteID())
        return;
    std::unique_ptr<TStickyNote> fresh = CopyOf(ANote);
    if (!fresh)
        return;
    // What the user did to the window so far is stored first, so that the
    // stored bounds and the window agree.
    SaveStickyNoteFormSettings();
    TStickyNoteFormBounds *to = fresh->FormBoundsObj();
    const TStickyNoteFormBounds *from = FStickyNote->FormBoundsObj();
    // The fresh copy takes the window's position unless the note still waits to be placed, and its
    // size unless the fresh note sizes itself; with AutoSize on, width and height come from the
    // stored note.
    if (!FStickyNote->NeedSetPosition()) {
        to->SetLeft(from->Left());
        to->SetTop(from->Top());
    }
    if (!fresh->AutoSize()) {
        to->SetWidth(from->Width());
        to->SetHeight(from->Height());
    }
    FStickyNote = std::move(fresh);
    RebuildColorPicker();
    ApplySettings();
}

void TDesktopStickyNoteForm::DomainUpdated(TDomainObject *AObject)
{
    auto *note = dynamic_cast<TStickyNote *>(AObject);
    // Ignored once the form is being let go, for other notes and for a note no longer shown on the
    // desktop.
    if (!note || FPrepared || note->GetKey() != GetStickyNoteID() || !note->ShowOnDesktop())
        return;
    StickyNoteChanged(note);
}

void TDesktopStickyNoteForm::AppLanguageChanged()
{
    // The transparency menu is rebuilt for the new language and the settings applied again, title
    // included.
    RebuildTransparencyMenu();
    ApplySettings();
}

// --- painting -------------------------------------------------------------

void TDesktopStickyNoteForm::paintEvent(QPaintEvent *AEvent)
{
    (void)AEvent;
    // Where transparency is window opacity or absent, the note is painted straight onto the
    // window.
    QPainter painter(this);
    if (!Translucent()) {
        PaintNote(painter);
        return;
    }
    // The note is drawn opaque first and then laid on the cleared window at
    // its alpha, so that overlapping strokes do not add up.
    QImage layer(size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    // The layer has the window's pixel size and scale, so it lies exactly over the window.
    layer.setDevicePixelRatio(devicePixelRatio());
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        PaintNote(layerPainter);
    }
    // Source mode clears the window to transparent; SourceOver then lays the layer on at the
    // note's alpha, so an alpha of 128 gives an opacity of about 0.5.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(AlphaValue() / 255.0);
    painter.drawImage(QPoint(0, 0), layer);
}

void TDesktopStickyNoteForm::PaintNote(QPainter &APainter) const
{
    const TStickyNoteSettings *settings = FStickyNote->SettingsObj();
    const QColor back = TColorText::ToQColor(settings->BackColor());
    // The back colour first, then an optional gradient towards white over it, then the content
    // wrapped inside the window with a 2 pixel inset at left and top.
    APainter.fillRect(rect(), back);
    if (settings->FormUseGradientBackground())
        TGraphicsUtils::DrawGradient(&APainter, back, QColor(255, 255, 255), 64, rect(), gdFromTopToBottom);
    TFont font;
    FStickyNote->FontAssignTo(font);
    APainter.setFont(font.ToQFont());
    APainter.setPen(font.ToQColor());
    APainter.setBrush(Qt::NoBrush);
    APainter.drawText(rect().adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      FStickyNote->Content());
}

// --- mouse and keys -------------------------------------------------------

Qt::Edges TDesktopStickyNoteForm::EdgesAt(const QPoint &APos) const
{
    // Which edges the point lies on, for resizing; an empty result means the inside of the note.
    return TDesktopStickyNoteGeometry::HitTest(APos, size(), TDesktopStickyNoteGeometry::SystemMetrics());
}

namespace {

Qt::CursorShape CursorOfEdges(Qt::Edges AEdges)
{
    const bool left = AEdges.testFlag(Qt::LeftEdge);
    const bool right = AEdges.testFlag(Qt::RightEdge);
    const bool top = AEdges.testFlag(Qt::TopEdge);
    const bool bottom = AEdges.testFlag(Qt::BottomEdge);
    // Corners first: top left and bottom right share one diagonal cursor, top right and bottom
    // left the other; a single edge gives a horizontal or vertical one.
    if ((top && left) || (bottom && right))
        return Qt::SizeFDiagCursor;
    if ((top && right) || (bottom && left))
        return Qt::SizeBDiagCursor;
    if (left || right)
        return Qt::SizeHorCursor;
    if (top || bottom)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

} // namespace

void TDesktopStickyNoteForm::mousePressEvent(QMouseEvent *AEvent)
{
    // Only the left button starts a move or resize; other buttons go to the base form.
    if (AEvent->button() != Qt::LeftButton) {
        TkwBaseForm::mousePressEvent(AEvent);
        return;
    }
    FPressed = true;
    FDragging = false;
    FPressGlobalPos = AEvent->globalPosition().toPoint();
    FPressGeometry = geometry();
    FPressEdges = EdgesAt(AEvent->position().toPoint());
    // On an edge the window system is asked to resize; if it takes over, FPressed is cleared and
    // no move events are handled here, else FDragging makes the form resize itself.
    if (FPressEdges) {
        QWindow *handle = windowHandle();
        if (handle && handle->startSystemResize(FPressEdges))
            FPressed = false;
        else
            FDragging = true;  // sized by us
    }
    AEvent->accept();
}

void TDesktopStickyNoteForm::mouseMoveEvent(QMouseEvent *AEvent)
{
    // Without a pressed button only the cursor follows the edge under the mouse.
    if (!FPressed) {
        setCursor(CursorOfEdges(EdgesAt(AEvent->position().toPoint())));
        return;
    }
    const QPoint delta = AEvent->globalPosition().toPoint() - FPressGlobalPos;
    if (!FDragging) {
        // A move starts only past the drag distance, and the window system is offered it first.
        if (delta.manhattanLength() < QApplication::startDragDistance())
            return;
        QWindow *handle = windowHandle();
        if (handle && handle->startSystemMove()) {
            FPressed = false;
            return;
        }
        FDragging = true;  // moved by us
    }
    // Every event starts again from the geometry at the press, so the result depends only on the
    // total distance from the press.
    QRect rect = FPressGeometry;
    if (!FPressEdges) {
        rect.translate(delta);
    } else {
        // Each dragged edge stops where the minimum size is reached: with left 100, right 199 and
        // a minimum width of 10, a delta of 95 sets left to 190, leaving 10 pixels.
        if (FPressEdges.testFlag(Qt::LeftEdge))
            rect.setLeft(qMin(rect.left() + delta.x(), rect.right() - minimumWidth() + 1));
        if (FPressEdges.testFlag(Qt::RightEdge))
            rect.setRight(qMax(rect.right() + delta.x(), rect.left() + minimumWidth() - 1));
        if (FPressEdges.testFlag(Qt::TopEdge))
            rect.setTop(qMin(rect.top() + delta.y(), rect.bottom() - minimumHeight() + 1));
        if (FPressEdges.testFlag(Qt::BottomEdge))
            rect.setBottom(qMax(rect.bottom() + delta.y(), rect.top() + minimumHeight() - 1));
    }
    setGeometry(rect);
}

void TDesktopStickyNoteForm::mouseReleaseEvent(QMouseEvent *AEvent)
{
    // A right click on the inside opens the menu; on an edge it does nothing.
    if (AEvent->button() == Qt::RightButton) {
        if (!EdgesAt(AEvent->position().toPoint()))
            ShowMenuAt(AEvent->globalPosition().toPoint());
        return;
    }
    if (AEvent->button() == Qt::LeftButton) {
        // Only a drag done by the form is stored here: moveEvent and resizeEvent skip the timer
        // while FDragging is set, whereas a move by the window system starts it.
        const bool dragged = FDragging;
        FPressed = false;
        FDragging = false;
        if (dragged)
            SaveStickyNoteFormSettings();
    }
}

void TDesktopStickyNoteForm::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    // A double click on the inside opens the editor and ends any pending press.
    if (AEvent->button() == Qt::LeftButton && !EdgesAt(AEvent->position().toPoint())) {
        FPressed = false;
        FDragging = false;
        EditNote();
    }
}

void TDesktopStickyNoteForm::keyPressEvent(QKeyEvent *AEvent)
{
    // Enter edits; the menu key and Shift+F10 open the menu at the window's centre.
    switch (AEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EditNote();
        return;
    case Qt::Key_Menu:
        ShowMenuAt(mapToGlobal(QPoint(width() / 2, height() / 2)));
        return;
    case Qt::Key_Escape:
        // A note stays on the desktop (a dialog would hide itself).
        AEvent->ignore();
        return;
    default:
        break;
    }
    if (AEvent->key() == Qt::Key_F10 && AEvent->modifiers() == Qt::ShiftModifier) {
        ShowMenuAt(mapToGlobal(QPoint(width() / 2, height() / 2)));
        return;
    }
    TkwBaseForm::keyPressEvent(AEvent);
}

void TDesktopStickyNoteForm::closeEvent(QCloseEvent *AEvent)
{
    // FClosing is set by PrepareToFree, after which closing is allowed.
    if (FClosing) {
        AEvent->accept();
        return;
    }
    // Closing the window (the window manager's close) takes the note off
    // the desktop, as "Show on desktop" does; it stays in the list.
    AEvent->ignore();
    // Only a close from the window system toggles the note, and only after the event has returned,
    // since the save in ToggleShowOnDesktop may let this window go.
    if (AEvent->spontaneous())
        QTimer::singleShot(0, this, [this] { ToggleShowOnDesktop(); });
}

void TDesktopStickyNoteForm::moveEvent(QMoveEvent *AEvent)
{
    TkwBaseForm::moveEvent(AEvent);
    // Each move restarts the single-shot timer, so of a move followed by another 300 ms later,
    // only the second is stored, 600 ms after it.
    if (isVisible() && !FApplying && !FDragging)
        FSaveBoundsTimer.start();
}

void TDesktopStickyNoteForm::resizeEvent(QResizeEvent *AEvent)
{
    TkwBaseForm::resizeEvent(AEvent);
    // Repainted so the text wraps to the new width.
    update();
    if (isVisible() && !FApplying && !FDragging)
        FSaveBoundsTimer.start();
}

// --- commands -------------------------------------------------------------

void TDesktopStickyNoteForm::ChangeNote(const std::function<void(TStickyNote *)> &AChange)
{
    // The window's bounds are stored first, so the copy loaded below carries the window's current
    // bounds.
    SaveStickyNoteFormSettings();
    const int key = GetStickyNoteID();
    try {
        // The change is made on a copy loaded from the store, not on FStickyNote, which is
        // replaced only through the notification.
        std::unique_ptr<TStickyNote> fresh = TDomainObject::New<TStickyNote>(key, false);
        if (fresh->IsNew())
            return;  // gone meanwhile
        AChange(fresh.get());
        // Every observer follows the save; this window may be let go in it.
        fresh->Save();
    } catch (const EAbort &) {
    } catch (const Exception &AError) {
        // An EAbort passes silently; other errors are shown as a warning and the note stays
        // unsaved.
        TMsgBoxUtils::ShowWarning(AError.Message());
    } catch (const std::exception &AError) {
        qCWarning(lcDesktopStickyNoteForm) << "A desktop note was not saved:" << AError.what();
        TMsgBoxUtils::ShowWarning(QString::fromLocal8Bit(AError.what()));
    }
}

void TDesktopStickyNoteForm::EditNote()
{
    SaveStickyNoteFormSettings();
    // Nothing happens without a registered editor for sticky notes.
    if (!TEditInfoBaseForm::FindEditInfoFormClass(StickyNoteClass()))
        return;
    TEditInfoBaseForm::ExecuteForEdit(nullptr, StickyNoteClass(), GetStickyNoteID(), NullID);
}

void TDesktopStickyNoteForm::DeleteNote()
{
    const int key = GetStickyNoteID();
    // The note's open editor asks about its unsaved changes first (Cancel
    // keeps the note); the question then names the note as it is stored.
    if (!TEditInfoFormRegistry::Sole()->CloseInfosQuery(StickyNoteClass().InfoTypeID(), {key}))
        return;
    // The note is read again by key; one gone from the store or marked deleted is not asked about.
    const std::unique_ptr<TStickyNote> stored = TDomainObject::New<TStickyNote>(key, false);
    if (stored->IsNew() || stored->DeletedFlag()
        || !TVxOpPrompts::ConfirmDeleteInStickyNoteForm(stored->GetDisplayName(), this))
        return;
    if (TDesktopStickyNoteManager *manager = TDesktopStickyNoteManager::Sole()) {
        manager->DeleteDesktopStickyNote(key);
        return;
    }
    TDesktopStickyNoteManager::DeleteStickyNote(key);
}

void TDesktopStickyNoteForm::NewNote()
{
    if (!TEditInfoBaseForm::FindEditInfoFormClass(StickyNoteClass()))
        return;
    TEditInfoBaseForm::ExecuteForNew(nullptr, StickyNoteClass(), NullID, nullptr);
}

void TDesktopStickyNoteForm::ToggleShowOnDesktop()
{
    // Each toggle reads the current value from the freshly loaded note, not from this form's copy.
    ChangeNote([](TStickyNote *ANote) { ANote->SetShowOnDesktop(!ANote->ShowOnDesktop()); });
}

void TDesktopStickyNoteForm::ToggleAutosize()
{
    ChangeNote([](TStickyNote *ANote) { ANote->SetAutoSize(!ANote->AutoSize()); });
}

void TDesktopStickyNoteForm::ChooseFont()
{
    // Bounds are stored before the modal dialog; a cancelled dialog changes nothing.
    SaveStickyNoteFormSettings();
    TFont font;
    FStickyNote->FontAssignTo(font);
    TkwFontDialog dialog(this);
    dialog.SetStartFont(font.ToQFont());
    if (!dialog.Execute())
        return;
    font.AssignQFont(dialog.selectedFont());
    // The font is captured by value, so the change does not depend on the dialog.
    ChangeNote([font](TStickyNote *ANote) { ANote->SetFont(font); });
}

void TDesktopStickyNoteForm::ToggleGradientBackground()
{
    ChangeNote([](TStickyNote *ANote) {
        TStickyNoteSettings *settings = ANote->SettingsObj();
        settings->SetFormUseGradientBackground(!settings->FormUseGradientBackground());
    });
}

void TDesktopStickyNoteForm::ToggleAlwaysOnTop()
{
    ChangeNote([](TStickyNote *ANote) {
        TStickyNoteSettings *settings = ANote->SettingsObj();
        settings->SetAlwaysOnTop(!settings->AlwaysOnTop());
    });
}

void TDesktopStickyNoteForm::SetTransparency(int ATransparency)
{
    ChangeNote([ATransparency](TStickyNote *ANote) { ANote->SettingsObj()->SetFormTransparency(ATransparency); });
}

void TDesktopStickyNoteForm::SetBackColor(int AColor)
{
    ChangeNote([AColor](TStickyNote *ANote) { ANote->SettingsObj()->SetBackColor(AColor); });
}
