/*
 * Replaces Qt's own context menus of text editors with one shared edit menu. An application-wide
 * event filter catches each context-menu event, EditorFor picks the editor the widget stands for,
 * and the menu pops up for it. Just before the menu shows, UpdateActions enables the actions from
 * the editor's state (selection, read-only, password echo, undo, clipboard), and each action sends
 * its edit command through TkwEditCommands to Target. The one instance lives in g_instance, set by
 * Create and cleared by Free or by the destructor.
 */
#include "ui/controls/HookEditPopupMenu.h"

#include "platform/graphics/ImageList.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwEditCommands.h"
#include "ui/theme/KwIconTheme.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace {

// The one instance: Sole returns it, and Create makes it only while it is null.
THookEditPopupMenu *g_instance = nullptr;

// Widget property; when it is true, EditorFor refuses the widget and Qt's own handling stays.
const char *const CNoEditPopupMenu = "kwNoEditPopupMenu";

// The line edit that carries a spin box's text.
QLineEdit *LineEditOf(QWidget *AEditor)
{
    // A spin box's text lives in a child QLineEdit, found with findChild; any other widget gives
    // nullptr.
    if (auto *edit = qobject_cast<QLineEdit *>(AEditor))
        return edit;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(AEditor))
        return spin->findChild<QLineEdit *>();
    return nullptr;
}

struct TEditorState
{
    bool ReadOnly = false;
    bool Password = false;
    bool HasSelection = false;
    bool CanUndo = false;
};

TEditorState StateOf(QWidget *AEditor)
{
    TEditorState state;
    // An editable combo is judged by its line edit. A non-editable combo has none, falls through
    // every branch and gets the all-false state.
    if (auto *combo = qobject_cast<QComboBox *>(AEditor))
        AEditor = combo->lineEdit();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(AEditor)) {
        const QLineEdit *edit = LineEditOf(spin);
        state.ReadOnly = spin->isReadOnly();
        state.HasSelection = edit && edit->hasSelectedText();
        // Undo counts only where the text can change, so a read-only editor keeps Undo off even
        // when it has undo history.
        state.CanUndo = edit && edit->isUndoAvailable() && !spin->isReadOnly();
    } else if (auto *edit = qobject_cast<QLineEdit *>(AEditor)) {
        state.ReadOnly = edit->isReadOnly();
        // Every echo mode except Normal counts as hidden text, which turns Copy, Cut and Delete
        // off.
        state.Password = edit->echoMode() != QLineEdit::Normal;
        state.HasSelection = edit->hasSelectedText();
        state.CanUndo = edit->isUndoAvailable() && !edit->isReadOnly();
    } else if (auto *text = qobject_cast<QTextEdit *>(AEditor)) {
        state.ReadOnly = text->isReadOnly();
        state.HasSelection = text->textCursor().hasSelection();
        state.CanUndo = text->document()->isUndoAvailable() && !text->isReadOnly();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(AEditor)) {
        state.ReadOnly = plain->isReadOnly();
        state.HasSelection = plain->textCursor().hasSelection();
        state.CanUndo = plain->document()->isUndoAvailable() && !plain->isReadOnly();
    }
    return state;
}

bool ClipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// The item view whose in-place editor AEditor is; nullptr for any other.
QAbstractItemView *ViewOfInPlaceEditor(QWidget *AEditor)
{
    QWidget *parent = AEditor->parentWidget();
    // Looks at most two levels up (parent and grandparent, such as a viewport and its view) and
    // stops at a window.
    for (int depth = 0; parent && depth < 2 && !parent->isWindow(); ++depth, parent = parent->parentWidget())
        if (auto *view = qobject_cast<QAbstractItemView *>(parent))
            return view;
    return nullptr;
}

} // namespace

THookEditPopupMenu::THookEditPopupMenu(QObject *AOwner)
    : TkwBaseDataModule(AOwner)
{
    setObjectName(QStringLiteral("HookEditPopupMenu"));
    // The icon indices given to MakeAction below follow the order of this list: 0 for undo through
    // 5 for select all.
    imgEditList = new TImageList(this, 16, 16);
    imgEditList->setObjectName(QStringLiteral("imgEditList"));
    TkwIconTheme::Fill(*imgEditList,
                       {"edit-undo", "edit-cut", "edit-copy", "edit-paste", "edit-delete", "edit-select-all"});
    acUnDo = MakeAction(QStringLiteral("acUnDo"), QStringLiteral("&Undo"), 0);
    acEditCut = MakeAction(QStringLiteral("acEditCut"), QStringLiteral("Cu&t"), 1);
    acEditCopy = MakeAction(QStringLiteral("acEditCopy"), QStringLiteral("&Copy"), 2);
    acEditPaste = MakeAction(QStringLiteral("acEditPaste"), QStringLiteral("&Paste"), 3);
    acEditDel = MakeAction(QStringLiteral("acEditDel"), QStringLiteral("&Delete"), 4);
    acSelectAll = MakeAction(QStringLiteral("acSelectAll"), QStringLiteral("Select &All"), 5);

    const std::pair<QAction *, TkwEditCommand> commands[] = {{acUnDo, ecUndo},        {acEditCut, ecCut},
                                                             {acEditCopy, ecCopy},    {acEditPaste, ecPaste},
                                                             {acEditDel, ecClear},    {acSelectAll, ecSelectAll}};
    for (const auto &[action, command] : commands) {
        // A copy, so the lambda captures a plain variable by value; a structured binding name
        // cannot be captured before C++20.
        const TkwEditCommand c = command;
        // Target is read when the action fires, so the command goes to the editor the menu was
        // shown for.
        connect(action, &QAction::triggered, this, [this, c] { TkwEditCommands::Send(Target(), c); });
    }

    // The menu has no parent widget; the unique_ptr frees it together with this object.
    FMenu = std::make_unique<QMenu>();
    FMenu->setObjectName(QStringLiteral("pmEdit"));
    FMenu->addAction(acUnDo);
    FMenu->addSeparator();
    FMenu->addActions({acEditCut, acEditCopy, acEditPaste, acEditDel});
    FMenu->addSeparator();
    FMenu->addAction(acSelectAll);
    // Enabled states are computed just before each showing, not kept up to date in between.
    connect(FMenu.get(), &QMenu::aboutToShow, this, &THookEditPopupMenu::UpdateActions);

    // A filter on the application sees the context-menu events of every widget before the widget
    // itself gets them.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

THookEditPopupMenu::~THookEditPopupMenu()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    // Clears the instance pointer also when the object is deleted some other way than Free, so
    // Sole does not return a dangling pointer.
    if (g_instance == this)
        g_instance = nullptr;
}

THookEditPopupMenu *THookEditPopupMenu::Create()
{
    if (!g_instance)
        g_instance = CreateForm<THookEditPopupMenu>();
    return g_instance;
}

THookEditPopupMenu *THookEditPopupMenu::Sole()
{
    return g_instance;
}

void THookEditPopupMenu::Free()
{
    // Deleting nullptr does nothing, so calling Free before Create or twice has no effect.
    delete g_instance;
    g_instance = nullptr;
}

QAction *THookEditPopupMenu::MakeAction(const QString &AName, const QString &AText, int AImageIndex)
{
    auto *action = new QAction(AText, this);
    action->setObjectName(AName);
    action->setIcon(imgEditList->Icon(AImageIndex));
    return action;
}

QWidget *THookEditPopupMenu::Target() const
{
    // FTarget is a QPointer, so it reads null once its widget is destroyed; the focused editor is
    // used then.
    if (FTarget)
        return FTarget;
    return EditorFor(QApplication::focusWidget());
}

QWidget *THookEditPopupMenu::EditorFor(QWidget *AWidget)
{
    QWidget *editor = TkwEditCommands::EditorOf(AWidget);
    if (!editor || editor->property(CNoEditPopupMenu).toBool())
        return nullptr;
    // Any policy but DefaultContextMenu means the widget shows its own menu or none, and our menu
    // stays away.
    if (editor->contextMenuPolicy() != Qt::DefaultContextMenu)
        return nullptr;  // a menu of its own
    return editor;
}

void THookEditPopupMenu::UpdateActions()
{
    QWidget *editor = Target();
    const TEditorState state = editor ? StateOf(editor) : TEditorState();
    // Copy needs a selection of visible text; Cut and Delete also need write access.
    const bool copy = editor && !state.Password && state.HasSelection;
    acEditCopy->setEnabled(copy);
    acEditCut->setEnabled(copy && !state.ReadOnly);
    acEditDel->setEnabled(copy && !state.ReadOnly);
    // Paste depends only on there being an editor and text on the clipboard.
    acEditPaste->setEnabled(editor && ClipboardHasText());
    acUnDo->setEnabled(editor && state.CanUndo);
    acSelectAll->setEnabled(editor != nullptr);
}

bool THookEditPopupMenu::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Only context-menu events while the hook is on are handled; every other event passes on
    // untouched (false).
    if (AEvent->type() != QEvent::ContextMenu || !FHookOn)
        return false;
    auto *widget = qobject_cast<QWidget *>(AWatched);
    QWidget *editor = EditorFor(widget);
    if (!editor)
        return false;
    // The event type was checked at the top, which makes this cast valid.
    auto *event = static_cast<QContextMenuEvent *>(AEvent);
    // An in-place editor of a list that has a menu of its own: the list's
    // menu, not ours.
    if (QAbstractItemView *view = ViewOfInPlaceEditor(editor);
        view && view->contextMenuPolicy() != Qt::DefaultContextMenu) {
        // The event is rebuilt with its position mapped into the viewport, because the view takes
        // its context-menu events there; the global position stays as it is.
        QContextMenuEvent forwarded(event->reason(), view->viewport()->mapFromGlobal(event->globalPos()),
                                    event->globalPos(), event->modifiers());
        QCoreApplication::sendEvent(view->viewport(), &forwarded);
        // Returning true keeps the event from reaching the editor as well.
        return true;
    }
    // Remembered so the actions work on this editor even while focus is in the menu.
    FTarget = editor;
    editor->setFocus(Qt::PopupFocusReason);
    FMenu->popup(event->globalPos());
    return true;
}
