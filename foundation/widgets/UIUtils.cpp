/*
 * Implements TUIUtils on Qt widgets and keeps process-wide state in function-local statics: the
 * main form pointer, the busy-cursor depth with a parallel stack of saved main-form cursors, and
 * one stack of detached event handlers. Most helpers walk a widget's parents only up to its window
 * (ParentInWindow), whether to select the pages that hide a control, to find a data link or to
 * find a rich-text editor. Pending edits are posted either through a data link or by sending the
 * editor a synthetic focus-out and focus-in. Code that needs QApplication first checks that the
 * application object is a GUI one, and otherwise falls back to nullptr, zero or an all-false
 * state. DoBusy and DisableEvent calls pair with the top of their stacks, so they must nest
 * strictly.
 */
#include "foundation/widgets/UIUtils.h"

#include "foundation/data/DataLinkControl.h"
#include "foundation/widgets/EventProperties.h"
#include "foundation/xml/PublishedPropItem.h"
#include "platform/core/Exception.h"

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QFocusEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBox>

#include <vector>

namespace {

// --- Process-wide state: the main form, the busy-cursor stacks and the stack
// of detached event handlers.

QPointer<QWidget> &MainFormSlot()
{
    // A QPointer clears itself when the widget is destroyed, so MainForm then falls back to
    // searching the top-level windows instead of returning a dangling pointer.
    static QPointer<QWidget> mainForm;
    return mainForm;
}

// One entry per DoBusy(true) call; Own records whether setCursor had been applied to the form
// (WA_SetCursor), so that restoring can unset the cursor rather than pin the inherited one.
struct TSavedCursor
{
    bool Own = false;  // the widget had a cursor of its own
    QCursor Cursor;
};

// The override cursors set by DoBusy (Qt keeps the cursors themselves on its
// own stack) and the main form's cursors saved by it.
int &OverrideCursorDepth()
{
    // Counts DoBusy(true) calls not yet matched, and guards DoBusy(false) so that an extra call
    // neither restores Qt's override cursor nor pops an empty MainFormCursorStack; it counts even
    // without a GUI application, keeping both stacks in step.
    static int depth = 0;
    return depth;
}

// An entry is pushed for each busy call, even without a main form, and popped only while the depth
// is above zero, so its size always equals OverrideCursorDepth.
std::vector<TSavedCursor> &MainFormCursorStack()
{
    static std::vector<TSavedCursor> stack;
    return stack;
}

// Shared by every object and event property: DisableEventOf pushes on detach and pops on restore,
// so the handler given back is the latest one detached, whichever event is being restored.
std::vector<TMethod> &DetachedEventStack()
{
    static std::vector<TMethod> stack;
    return stack;
}

// qobject_cast on the application instance yields nullptr for a QCoreApplication-only process and
// when no application exists, so widget and screen queries are skipped there.
bool HasGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// The parent within the same window; nullptr at the window.
QWidget *ParentInWindow(QWidget *AWidget)
{
    // Stopping at isWindow keeps every walk inside one window, even when that window has a parent
    // widget of its own.
    return AWidget->isWindow() ? nullptr : AWidget->parentWidget();
}

// --- Focus

void ActivatePagesHolding(QWidget *ACtrl)
{
    // chain[0] is ACtrl, and the later entries are its ancestors up to and including its window.
    std::vector<QWidget *> chain;
    for (QWidget *w = ACtrl; w; w = ParentInWindow(w))
        chain.push_back(w);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        QWidget *w = chain[i];
        // A page of a QTabWidget sits in the tab widget's internal QStackedWidget, so it is
        // switched through the tab widget to keep the tab bar in step; other stacked pages are
        // switched on the stack directly.
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()); stack && !w->isWindow()) {
            auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget());
            if (tabs && tabs->indexOf(w) >= 0) {
                if (tabs->currentWidget() != w)
                    tabs->setCurrentWidget(w);
            } else if (stack->currentWidget() != w) {
                stack->setCurrentWidget(w);
            }
        }
        // A tool box keeps each page inside a scroll area of its own.
        if (auto *toolBox = qobject_cast<QToolBox *>(w)) {
            // Only entries below the tool box (j < i) can lie inside one of its pages; the walk
            // runs from ACtrl outward, and the first entry that indexOf recognises as a page,
            // found past the scroll area between them, decides the index.
            for (std::size_t j = 0; j < i; ++j) {
                const int index = toolBox->indexOf(chain[j]);
                if (index >= 0) {
                    if (toolBox->currentIndex() != index)
                        toolBox->setCurrentIndex(index);
                    break;
                }
            }
        }
    }
}

bool CanFocus(QWidget *ACtrl)
{
    // Follows the focus-proxy chain to the widget that would actually receive the focus; its
    // policy decides, while enabled and visible are read from ACtrl itself.
    QWidget *target = ACtrl;
    while (target->focusProxy())
        target = target->focusProxy();
    return ACtrl->isEnabled() && ACtrl->isVisible() && target->focusPolicy() != Qt::NoFocus;
}

void SelectAll(QWidget *ACtrl)
{
    // A non-editable combo box has no line edit and so nothing to select.
    if (auto *combo = qobject_cast<QComboBox *>(ACtrl)) {
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
        return;
    }
    // Any widget whose meta-object lists a selectAll() method, such as a line edit, text edit or
    // spin box, is asked to select through it; other widgets are left as they are.
    if (ACtrl->metaObject()->indexOfMethod("selectAll()") >= 0)
        QMetaObject::invokeMethod(ACtrl, "selectAll", Qt::DirectConnection);
}

// --- Posting pending edits

IkwEditDataLink *FindDataLink(QWidget *ACtrl)
{
    // The nearest control in the chain that implements IkwDataLinkControl and returns a link wins;
    // one that returns nullptr does not stop the search.
    for (QWidget *w = ACtrl; w; w = ParentInWindow(w))
        if (auto *control = dynamic_cast<IkwDataLinkControl *>(w))
            if (IkwEditDataLink *link = control->GetDataLink())
                return link;
    return nullptr;
}

// ACtrl is the edit inside a compound editor (combo box, spin box, date edit).
bool IsInnerEditOf(QWidget *ACtrl, QWidget *AParent)
{
    if (auto *combo = qobject_cast<QComboBox *>(AParent))
        return combo->lineEdit() == ACtrl;
    // For a spin box, any line edit whose parent is the spin box counts as its inner edit.
    return qobject_cast<QAbstractSpinBox *>(AParent) && qobject_cast<QLineEdit *>(ACtrl);
}

// Tells a control that the user left it, as moving the focus elsewhere does,
// so that it finishes its edit. A control that keeps the focus gets it back
// at once, as after a switch to another window.
void SendExit(QWidget *ACtrl)
{
    // The reason sent is ActiveWindowFocusReason, the one Qt uses when the focus leaves because
    // the window is deactivated.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(ACtrl, &focusOut);
    // sendEvent does not move the application's focus, so a control that was focused still reports
    // hasFocus here and gets the matching FocusIn.
    if (ACtrl->hasFocus()) {
        QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(ACtrl, &focusIn);
    }
}

// --- Detached event handlers

template <typename O>
void DisableEventOf(O *AObj, const QString &AEventPropName, bool ADisabled)
{
    // Reading the handler first also checks that the event exists, before either branch changes
    // the stack, so an unknown name leaves the stack untouched.
    TMethod current;
    if (!AObj || !TkwEventProperties::Get(AObj, AEventPropName, current))
        throw EPropertyError(QStringLiteral("Property %1 does not exist").arg(AEventPropName));
    std::vector<TMethod> &stack = DetachedEventStack();
    if (ADisabled) {
        // An empty TMethod is written in the handler's place, so the event has no handler until it
        // is restored.
        stack.push_back(current);
        TkwEventProperties::Set(AObj, AEventPropName, TMethod());
    } else {
        if (stack.empty())
            throw EListError(QStringLiteral("No detached event handler to restore"));
        // The saved handler goes to AObj's AEventPropName whichever object and event it was taken
        // from; only strict nesting of the calls keeps the two the same.
        const TMethod saved = stack.back();
        stack.pop_back();
        TkwEventProperties::Set(AObj, AEventPropName, saved);
    }
}

// --- The focused text control

struct TTextControlState
{
    bool ShowsCaret = false;
    bool ReadOnly = false;
    bool HasSelection = false;
};

TTextControlState ProbeTextControl(QWidget *AWidget)
{
    if (!AWidget)
        return {};
    // When the focus sits on a scroll area's viewport, the scroll area that owns it, such as a
    // text edit, is probed instead.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(AWidget->parentWidget()); area && area->viewport() == AWidget)
        AWidget = area;
    if (auto *edit = qobject_cast<QLineEdit *>(AWidget))
        return {true, edit->isReadOnly(), edit->hasSelectedText()};
    if (auto *combo = qobject_cast<QComboBox *>(AWidget))
        return combo->lineEdit() ? ProbeTextControl(combo->lineEdit()) : TTextControlState();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(AWidget)) {
        const QLineEdit *edit = spin->findChild<QLineEdit *>();
        // A spin box counts as showing a caret even when read-only; the selection is read from its
        // line edit child when one is found.
        return {true, spin->isReadOnly(), edit && edit->hasSelectedText()};
    }
    const auto textEditState = [](auto *AEdit) -> TTextControlState {
        // A read-only text edit counts as having a caret only when its interaction flags allow
        // keyboard selection; otherwise all three fields stay false.
        const bool caret = !AEdit->isReadOnly() || AEdit->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard);
        if (!caret)
            return {};
        return {true, AEdit->isReadOnly(), AEdit->textCursor().hasSelection()};
    };
    if (auto *edit = qobject_cast<QTextEdit *>(AWidget))
        return textEditState(edit);
    if (auto *edit = qobject_cast<QPlainTextEdit *>(AWidget))
        return textEditState(edit);
    return {};
}

TTextControlState FocusedTextControl()
{
    // Any other focused widget, no focused widget, or no GUI application yields the all-false
    // state.
    return HasGuiApplication() ? ProbeTextControl(QApplication::focusWidget()) : TTextControlState();
}

// --- Edits

void PaintEdit(QWidget *AEdit, bool AButtonFace)
{
    // QApplication::palette(AEdit) is the standard palette for the widget's class, so the colour
    // taken does not depend on any earlier PaintEdit; only the Base role is replaced, and the
    // other roles keep the widget's own settings.
    const QPalette standard = QApplication::palette(AEdit);
    QPalette palette = AEdit->palette();
    palette.setColor(QPalette::Base, standard.color(AButtonFace ? QPalette::Window : QPalette::Base));
    AEdit->setPalette(palette);
}

QString WithoutMnemonics(const QString &AText)
{
    QString result;
    result.reserve(AText.size());
    // An ampersand is dropped and the next character is copied as it is, so "&&" yields one "&"
    // and a trailing "&" yields nothing; for example "&Save && close" becomes "Save & close".
    for (qsizetype i = 0; i < AText.size(); ++i) {
        if (AText[i] == QLatin1Char('&')) {
            if (++i >= AText.size())
                break;
        }
        result += AText[i];
    }
    return result;
}

} // namespace

// --- The main form

void TUIUtils::SetMainForm(QWidget *AForm)
{
    MainFormSlot() = AForm;
}

QWidget *TUIUtils::MainForm()
{
    if (QWidget *form = MainFormSlot())
        return form;
    if (!HasGuiApplication())
        return nullptr;
    // The first QMainWindow in the list that topLevelWidgets returns is taken; other top-level
    // windows are ignored.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (qobject_cast<QMainWindow *>(w))
            return w;
    return nullptr;
}

// --- Focus and pending edits

void TUIUtils::Focus(QWidget *ACtrl)
{
    if (!ACtrl)
        return;
    // Exceptions from page switching or setFocus are swallowed, so Focus never raises; pages
    // switched before a failure stay switched.
    try {
        ActivatePagesHolding(ACtrl);
        if (CanFocus(ACtrl))
            ACtrl->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        // focusing is a courtesy; a failure leaves the focus where it was
    }
}

void TUIUtils::FocusAndSelectAll(QWidget *ACtrl)
{
    if (!ACtrl)
        return;
    Focus(ACtrl);
    // Focus may have declined to focus the control; the text is selected either way.
    SelectAll(ACtrl);
}

void TUIUtils::PostEditValue(QWidget *AWinControl)
{
    if (!AWinControl)
        return;
    // A data link takes over completely: when its data set is not editing, nothing else happens
    // and no focus events are sent.
    if (IkwEditDataLink *link = FindDataLink(AWinControl)) {
        if (link->Editing())
            link->UpdateRecord();
        return;
    }
    QWidget *parent = ParentInWindow(AWinControl);
    // Example: with the focus on the line edit of an editable combo box, the combo box itself gets
    // the exit events, and the line edit gets none.
    if (parent && IsInnerEditOf(AWinControl, parent)) {
        SendExit(parent);
        return;
    }
    // Afterwards the nearest QTextEdit among the parents gets an exit too, which covers the focus
    // sitting on a text edit's viewport; only the first one found is told.
    SendExit(AWinControl);
    for (QWidget *w = parent; w; w = ParentInWindow(w))
        if (qobject_cast<QTextEdit *>(w)) {
            SendExit(w);
            break;
        }
}

void TUIUtils::PostEditValueOfActiveControl()
{
    // Without a GUI application or a focused widget nothing is posted.
    if (HasGuiApplication())
        if (QWidget *active = QApplication::focusWidget())
            PostEditValue(active);
}

void TUIUtils::DisableEvent(TObject *AObj, const QString &AEventPropName, bool ADisabled)
{
    DisableEventOf(AObj, AEventPropName, ADisabled);
}

void TUIUtils::DisableEvent(QObject *AObj, const QString &AEventPropName, bool ADisabled)
{
    DisableEventOf(AObj, AEventPropName, ADisabled);
}

// --- Busy cursor

void TUIUtils::DoBusy(bool ABusy, bool /*AProcessMessages*/)
{
    const bool gui = HasGuiApplication();
    std::vector<TSavedCursor> &mainStack = MainFormCursorStack();
    QWidget *mainForm = MainForm();
    if (ABusy) {
        // Each busy call stacks one more wait cursor on Qt's override-cursor stack, matched by one
        // restoreOverrideCursor in the false branch.
        if (gui)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ++OverrideCursorDepth();
        TSavedCursor saved;
        if (mainForm) {
            // WA_SetCursor tells whether setCursor was called on the form; without it the cursor
            // was inherited, and restoring unsets it rather than fixing the inherited one.
            saved.Own = mainForm->testAttribute(Qt::WA_SetCursor);
            saved.Cursor = mainForm->cursor();
            mainForm->setCursor(Qt::WaitCursor);
        }
        // Pushed even without a main form, so the stack keeps the height of OverrideCursorDepth.
        mainStack.push_back(saved);
        return;
    }
    // An unmatched false call returns here, before touching either stack.
    if (OverrideCursorDepth() == 0)
        return;
    --OverrideCursorDepth();
    if (gui)
        QGuiApplication::restoreOverrideCursor();
    // The depth was above zero, so the stack holds an entry; the saved cursor goes to the current
    // main form, which is another widget than the one it was saved from if the main form changed
    // in between.
    const TSavedCursor saved = mainStack.back();
    mainStack.pop_back();
    if (mainForm) {
        if (saved.Own)
            mainForm->setCursor(saved.Cursor);
        else
            mainForm->unsetCursor();
    }
}

void TUIUtils::DoBusy(TIntParaProc AProc, int AIntPara, bool AProcessMessages)
{
    DoBusyCall(TProcCaller::GetCallProcInfo(AProc, AIntPara), AProcessMessages);
}

void TUIUtils::DoBusy(TObjParaProc AProc, TObject *AObjPara, bool AProcessMessages)
{
    DoBusyCall(TProcCaller::GetCallProcInfo(AProc, AObjPara), AProcessMessages);
}

void TUIUtils::DoBusy(TVarParaProc AProc, const QVariant &AVarPara, bool AProcessMessages)
{
    DoBusyCall(TProcCaller::GetCallProcInfo(AProc, AVarPara), AProcessMessages);
}

void TUIUtils::DoBusyCall(const TCallProcInfo &ACallProcInfo, bool AProcessMessages)
{
    // If the procedure raises, the busy state is ended in the handler before rethrowing, so the
    // stacks stay balanced; a nested DoBusyCall inside the procedure adds and removes its own
    // level.
    DoBusy(true, AProcessMessages);
    try {
        TProcCaller::Call(ACallProcInfo);
    } catch (...) {
        DoBusy(false, AProcessMessages);
        throw;
    }
    DoBusy(false, AProcessMessages);
}

// --- Forms

void TUIUtils::BringToFront(QWidget *AForm)
{
    if (!AForm)
        return;
    // For a widget inside a window, that window is raised first; for a window, ParentInWindow
    // gives nullptr, so the recursion goes at most one level deep.
    if (QWidget *parent = ParentInWindow(AForm))
        BringToFront(GetFormOfControlAt(parent));
    AForm->raise();
    // Only a visible window is activated; a child widget is just raised among its siblings.
    if (AForm->isWindow() && AForm->isVisible())
        AForm->activateWindow();
}

void TUIUtils::ShowForm(QWidget *AForm)
{
    if (!AForm)
        return;
    // Clearing the minimized bit keeps any maximized or full-screen bit, so the window comes back
    // in that state, and WindowActive asks for it to be activated.
    if (AForm->isMinimized())
        AForm->setWindowState((AForm->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    AForm->show();
}

QWidget *TUIUtils::GetActualActiveForm()
{
    // The active window is a window already, so it comes back as it is, or nullptr when no window
    // is active.
    return HasGuiApplication() ? GetFormOfControlAt(QApplication::activeWindow()) : nullptr;
}

QWidget *TUIUtils::GetOwner(QWidget *AOwner, TAlternateOwner AAlternateOwner)
{
    if (AOwner)
        return AOwner;
    // With no AOwner and no main form or active window, the result is nullptr.
    return AAlternateOwner == aoMainForm ? MainForm() : GetActualActiveForm();
}

QWidget *TUIUtils::GetFormOfControlAt(QWidget *ACtrl)
{
    // Every window counts as a form, and so it is the outermost one.
    return ACtrl ? ACtrl->window() : nullptr;
}

QWidget *TUIUtils::GetFormOfComponentAt(QObject *AComponent)
{
    // qobject_cast gives nullptr for an object that is no widget, which GetFormOfControlAt turns
    // into nullptr.
    return GetFormOfControlAt(qobject_cast<QWidget *>(AComponent));
}

bool TUIUtils::EnableSysMenuItem(QWidget *AForm, TSysMenuCommand AMenuItem, bool AEnable)
{
    if (!AForm || !AForm->isWindow())
        return false;
    Qt::WindowFlags flags = AForm->windowFlags();
    if (!flags.testFlag(Qt::CustomizeWindowHint)) {
        // Spell out the buttons the window has by default before taking one away.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // Only the plain Qt::Window type gets minimize and maximize buttons added; for a
        // Qt::Dialog the masked type is Qt::Dialog, so it keeps just title, system menu and close.
        if ((flags & Qt::WindowType_Mask) == Qt::Window)
            flags |= Qt::WindowMinMaxButtonsHint;
    }
    Qt::WindowType hint = Qt::WindowCloseButtonHint;
    switch (AMenuItem) {
    case scClose: hint = Qt::WindowCloseButtonHint; break;
    case scMinimize: hint = Qt::WindowMinimizeButtonHint; break;
    case scMaximize: hint = Qt::WindowMaximizeButtonHint; break;
    // An unknown command returns false before the flags are applied, leaving the window as it was.
    default: return false;
    }
    flags.setFlag(hint, AEnable);
    // Comparing first avoids the hide and show that setWindowFlags causes when the command is
    // already in the requested state.
    if (flags != AForm->windowFlags()) {
        const bool visible = AForm->isVisible();
        AForm->setWindowFlags(flags);  // hides the window
        if (visible)
            AForm->show();
    }
    return true;
}

// --- Enabled and read-only edits

void TUIUtils::DisableControl(QWidget *AControl, bool ADisabled, bool ARecursive)
{
    if (!AControl)
        return;
    AControl->setEnabled(!ADisabled);
    if (ARecursive) {
        // findChildren searches at every depth and each descendant is set explicitly, so a false
        // ADisabled also enables a child that had been disabled on its own.
        const QList<QWidget *> children = AControl->findChildren<QWidget *>();
        for (QWidget *child : children)
            child->setEnabled(!ADisabled);
    }
}

void TUIUtils::DisableEdit(QWidget *AEdit, bool ADisabled)
{
    if (!AEdit)
        return;
    AEdit->setEnabled(!ADisabled);
    // The palette follows the same flag: a disabled edit gets the button-face base, and a
    // re-enabled one the standard base.
    PaintEdit(AEdit, ADisabled);
}

void TUIUtils::DisableEdits(const QList<QWidget *> &AEdits, bool ADisabled)
{
    for (QWidget *edit : AEdits)
        DisableEdit(edit, ADisabled);
}

void TUIUtils::SetEditCtrlReadOnly(QWidget *AEdit, bool AReadOnly)
{
    if (!AEdit)
        return;
    // A widget without a "readOnly" property is only repainted as read-only, and what the user can
    // do with it does not change.
    if (AEdit->metaObject()->indexOfProperty("readOnly") >= 0)
        AEdit->setProperty("readOnly", AReadOnly);
    PaintEdit(AEdit, AReadOnly);
}

void TUIUtils::SetEditCtrlsReadOnly(const QList<QWidget *> &AEdits, bool AReadOnly)
{
    for (QWidget *edit : AEdits)
        SetEditCtrlReadOnly(edit, AReadOnly);
}

// --- The focused control

QWidget *TUIUtils::FindActiveKwDBRichViewEdit()
{
    if (!HasGuiApplication())
        return nullptr;
    // inherits() matches class names along the meta-object chain, so subclasses of
    // TkwDBRichViewEdit are found too; the walk stops at the focused widget's window.
    for (QWidget *w = QApplication::focusWidget(); w; w = ParentInWindow(w))
        if (w->inherits("TkwDBRichViewEdit"))
            return w;
    return nullptr;
}

bool TUIUtils::HasShowingCaretWindow()
{
    return FocusedTextControl().ShowsCaret;
}

bool TUIUtils::FocusedWindowIsReadOnly()
{
    const TTextControlState state = FocusedTextControl();
    return state.ShowsCaret && state.ReadOnly;
}

TSelTextState TUIUtils::GetSelTextState()
{
    const TTextControlState state = FocusedTextControl();
    if (!state.ShowsCaret)
        return stsNoCaret;
    return state.HasSelection ? stsHasSelText : stsNoSelText;
}

bool TUIUtils::WinControlIsActive(QWidget *ACtrl)
{
    if (!ACtrl || !HasGuiApplication())
        return false;
    QWidget *focused = QApplication::focusWidget();
    // isAncestorOf holds only within one window, so a focused control inside a separate child
    // window does not make ACtrl active.
    return focused && (focused == ACtrl || ACtrl->isAncestorOf(focused));
}

// --- Sizes and positions

int TUIUtils::GetWorkAreaHeight()
{
    // Both work-area sizes are 0 when there is no GUI application or no primary screen.
    const QScreen *screen = HasGuiApplication() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->availableGeometry().height() : 0;
}

int TUIUtils::GetWorkAreaWidth()
{
    const QScreen *screen = HasGuiApplication() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->availableGeometry().width() : 0;
}

int TUIUtils::GetBestDropDownRows(int ASuggestRows)
{
    return std::clamp(ASuggestRows, 8, 64);
}

int TUIUtils::GetBestSizeOfCtrl(QWidget *ACtrl)
{
    if (!ACtrl)
        return 0;
    // The class name comes from the meta-object, so a QCheckBox matches, while a class without its
    // own meta-object reports its nearest base class that has one.
    if (!QLatin1String(ACtrl->metaObject()->className()).contains(QLatin1String("CheckBox"), Qt::CaseInsensitive))
        return ACtrl->width();
    // Mnemonic ampersands are removed before measuring, so the caption "&Active" is measured as
    // "Active", and a fixed 32 is then added.
    const QString caption = WithoutMnemonics(ACtrl->property("text").toString());
    return QFontMetrics(ACtrl->font()).horizontalAdvance(caption) + 32;
}

int TUIUtils::GetTextWidth(QPainter *ACanvas, const QFont &AFont, const QString &AText)
{
    // A null or inactive painter falls back to the font metrics of AFont alone.
    if (!ACanvas || !ACanvas->isActive())
        return QFontMetrics(AFont).horizontalAdvance(AText);
    const QFont saved = ACanvas->font();
    ACanvas->setFont(AFont);
    // The painter's font is swapped only for the measurement and restored afterwards, leaving the
    // caller's painter state as it was.
    const int width = ACanvas->fontMetrics().horizontalAdvance(AText);
    ACanvas->setFont(saved);
    return width;
}

QPoint TUIUtils::MakePoint(quint32 APoint)
{
    // Example: APoint = 20 * 65536 + 42 gives QPoint(42, 20); each coordinate lies in 0..65535, so
    // no negative value comes out.
    return QPoint(static_cast<int>(APoint & 0xFFFFu), static_cast<int>(APoint >> 16));
}

bool TUIUtils::PosAboveCtrl(const QPoint &APos, QWidget *ACtrl)
{
    if (!ACtrl)
        return false;
    const QPoint p = ACtrl->mapFromGlobal(APos);
    // The right and bottom bounds are inclusive, so for a 100-pixel-wide control a point at local
    // x = 100, one past its last pixel, still counts.
    return p.x() >= 0 && p.x() <= ACtrl->width() && p.y() >= 0 && p.y() <= ACtrl->height();
}

bool TUIUtils::PosAboveCtrl(quint32 APos, QWidget *ACtrl)
{
    return PosAboveCtrl(MakePoint(APos), ACtrl);
}

bool TUIUtils::HasScrollBar(QWidget *AWnd, bool ACheckVertBar, bool ACheckHorzBar)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(AWnd);
    if (!area)
        return false;
    // A bar whose policy is AlwaysOff never counts, even with a range to scroll; a minimum equal
    // to the maximum means there is nothing to scroll.
    const auto usable = [](const QScrollBar *ABar, Qt::ScrollBarPolicy APolicy) {
        return ABar && APolicy != Qt::ScrollBarAlwaysOff && ABar->pageStep() != 0 &&
               ABar->maximum() != ABar->minimum();
    };
    if (ACheckVertBar && usable(area->verticalScrollBar(), area->verticalScrollBarPolicy()))
        return true;
    return ACheckHorzBar && usable(area->horizontalScrollBar(), area->horizontalScrollBarPolicy());
}
