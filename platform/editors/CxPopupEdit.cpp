/*
 * A read-only line edit beside a disabled arrow button, plus a Qt::Popup frame that holds a
 * control supplied by the caller. The button becomes usable only once a control is set and the
 * editor is not read-only. The button, F4 or Alt+Down on the field all call DropDown. DropDown
 * emits InitPopup, sizes the frame, places it below the field (or above it when there is no room)
 * inside the screen, shows it and moves focus into the control. UpdateEditState derives the
 * field's read-only state and the button's enabled state from the two flags and the control.
 */
#include "platform/editors/CxPopupEdit.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TcxPopupEdit::TcxPopupEdit(QWidget *AParent)
    : QWidget(AParent)
    , FEdit(new QLineEdit(this))
    , FButton(new QToolButton(this))
    , FPopupWindow(new QFrame(this, Qt::Popup))
{
    // Starts read-only to match the default of no typed text.
    FEdit->setReadOnly(true);
    FEdit->installEventFilter(this);
    FButton->setArrowType(Qt::DownArrow);
    // The button never takes focus, so focus stays in the field.
    FButton->setFocusPolicy(Qt::NoFocus);
    // Stays disabled until a popup control is set.
    FButton->setEnabled(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FButton);
    setFocusProxy(FEdit);
    FPopupWindow->setFrameShape(QFrame::StyledPanel);
    auto *popupLayout = new QVBoxLayout(FPopupWindow);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    connect(FButton, &QToolButton::clicked, this, &TcxPopupEdit::DropDown);
}

TcxPopupEdit::~TcxPopupEdit() = default;

QString TcxPopupEdit::Text() const
{
    return FEdit->text();
}

void TcxPopupEdit::SetText(const QString &AText)
{
    FEdit->setText(AText);
    // The start of a long text stays in view.
    FEdit->setCursorPosition(0);
}

void TcxPopupEdit::SetTextEditable(bool AEditable)
{
    FTextEditable = AEditable;
    UpdateEditState();
}

void TcxPopupEdit::SetReadOnly(bool AReadOnly)
{
    FReadOnly = AReadOnly;
    // An open drop-down is closed at once.
    if (AReadOnly)
        CloseUp();
    UpdateEditState();
}

void TcxPopupEdit::UpdateEditState()
{
    FEdit->setReadOnly(FReadOnly || !FTextEditable);
    FButton->setEnabled(FPopupControl && !FReadOnly);
}

void TcxPopupEdit::SetPopupControl(QWidget *AControl)
{
    if (FPopupControl == AControl)
        return;
    // The control is reclaimed only while still inside the popup frame; the QPointer is null if it
    // was deleted.
    if (FPopupControl && FPopupControl->parentWidget() == FPopupWindow) {
        FPopupWindow->layout()->removeWidget(FPopupControl);
        FPopupControl->hide();
        // The control belongs to the caller again.
        FPopupControl->setParent(nullptr);
    }
    FPopupControl = AControl;
    if (AControl) {
        // While it is the popup control, the frame is its parent, so it is destroyed with this
        // editor unless replaced first.
        AControl->setParent(FPopupWindow);
        FPopupWindow->layout()->addWidget(AControl);
        AControl->show();
    }
    UpdateEditState();
}

bool TcxPopupEdit::DroppedDown() const
{
    return FPopupWindow->isVisible();
}

void TcxPopupEdit::DropDown()
{
    // A disabled or read-only editor, one without a control, or one already showing the drop-down
    // does nothing.
    if (!FPopupControl || DroppedDown() || !isEnabled() || FReadOnly)
        return;
    // Emitted before adjustSize so that whatever the handler puts into the control counts in the
    // frame's size.
    Q_EMIT InitPopup();
    FPopupWindow->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const QSize size = FPopupWindow->sizeHint();
        // A frame that would pass the screen's bottom opens upward, ending at the field's top
        // edge.
        if (at.y() + size.height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        // Keeps the frame inside the screen horizontally; a frame wider than the screen aligns to
        // its left edge.
        at.setX(std::max(area.left(), std::min(at.x(), area.right() - size.width())));
    }
    FPopupWindow->move(at);
    FPopupWindow->show();
    FPopupControl->setFocus();
}

void TcxPopupEdit::CloseUp()
{
    FPopupWindow->hide();
}

bool TcxPopupEdit::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FEdit && AEvent->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        // The key is consumed so the line edit never sees it.
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
            DropDown();
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}
