/*
 * Builds message boxes, runs them through the current dialog presenter and turns the closing
 * button back into a modal result. Button kinds map to QMessageBox standard buttons, and those map
 * to TModalResult, through two switches, so a kind missing from the first (mbAll, for instance) is
 * left out of a box and an unmapped button answers mrNone. Create hands the box back inside a
 * guard, which Exec checks after the modal loop before it touches the box again.
 */
#include "foundation/dialogs/MsgBoxSupport.h"

#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/KwUtils.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace {
Q_LOGGING_CATEGORY(lcMsgBox, "qab.foundation.msgbox")
}

bool TkwMsgBoxSupport::CanShowBoxes()
{
    // qobject_cast yields nullptr both for a console or GUI-only application object and when no
    // application object exists, so each of these counts as having no windows.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

TModalResult TkwMsgBoxSupport::NotShown(const QString &AMsg)
{
    // noquote writes the message text as it is, without quotes or escaping.
    qCWarning(lcMsgBox).noquote() << "message box without windows:" << AMsg;
    return mrNone;
}

Qt::WindowModality TkwMsgBoxSupport::ModalityFor(const QWidget *AOwner)
{
    if (!AOwner)
        return Qt::ApplicationModal;
    // One visible application-modal top-level window is enough to make the new box
    // application-modal as well.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        if (window->isVisible() && window->windowModality() == Qt::ApplicationModal)
            return Qt::ApplicationModal;
    return Qt::WindowModal;
}

TGuardedDialog<QMessageBox> TkwMsgBoxSupport::Create(QWidget *AParent, const QString &AMsg, QMessageBox::Icon AIcon,
                                                     std::initializer_list<TMsgDlgBtn> AButtons)
{
    TGuardedDialog<QMessageBox> box(new QMessageBox(AParent));
    box->setWindowTitle(TkwUtils::GetProductNameFromAppTitle());
    box->setText(AMsg);
    box->setIcon(AIcon);
    const TkwRSStore *captions = TkwRSStore::Sole();
    QPushButton *first = nullptr;
    for (TMsgDlgBtn kind : AButtons) {
        const QMessageBox::StandardButton standard = StandardButtonOf(kind);
        // Kinds without a standard button are skipped, so they take no place in the order that
        // picks the default button.
        if (standard == QMessageBox::NoButton)
            continue;
        QPushButton *button = box->addButton(standard);
        // An empty catalogue caption keeps the text Qt gives the standard button.
        const QString caption = captions->GetMsgDlgBtnCaptions(kind);
        if (!caption.isEmpty())
            button->setText(caption);
        if (!first)
            first = button;
    }
    if (first)
        box->setDefaultButton(first);
    return box;
}

QAbstractButton *TkwMsgBoxSupport::Button(const QMessageBox &ABox, TMsgDlgBtn AKind)
{
    const QMessageBox::StandardButton standard = StandardButtonOf(AKind);
    return standard == QMessageBox::NoButton ? nullptr : ABox.button(standard);
}

TModalResult TkwMsgBoxSupport::Exec(const TGuardedDialog<QMessageBox> &ABox, TModalResult AIfGone)
{
    // The presenter's return value is kept for a box that closed without a click; it is then read
    // as a standard button value, which lets a presenter answer without clicking.
    const int execResult = TkwDialogPresenter::Current().Exec(ABox.Get());
    // The owner may have freed the box during the modal loop, so the guard is asked before the box
    // is read again, and AIfGone answers instead.
    if (!ABox.Alive())
        return AIfGone;
    QAbstractButton *clicked = ABox->clickedButton();
    const QMessageBox::StandardButton answer =
        clicked ? ABox->standardButton(clicked) : static_cast<QMessageBox::StandardButton>(execResult);
    // Any value that is not one of the mapped standard buttons becomes mrNone.
    return ModalResultOf(answer);
}

QMessageBox::StandardButton TkwMsgBoxSupport::StandardButtonOf(TMsgDlgBtn AKind)
{
    switch (AKind) {
    case mbYes: return QMessageBox::Yes;
    case mbNo: return QMessageBox::No;
    case mbOK: return QMessageBox::Ok;
    case mbCancel: return QMessageBox::Cancel;
    case mbAbort: return QMessageBox::Abort;
    case mbRetry: return QMessageBox::Retry;
    case mbIgnore: return QMessageBox::Ignore;
    case mbNoToAll: return QMessageBox::NoToAll;
    case mbYesToAll: return QMessageBox::YesToAll;
    case mbHelp: return QMessageBox::Help;
    case mbClose: return QMessageBox::Close;
    default: return QMessageBox::NoButton;
    }
}

TModalResult TkwMsgBoxSupport::ModalResultOf(QMessageBox::StandardButton AButton)
{
    switch (AButton) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Ignore: return mrIgnore;
    case QMessageBox::NoToAll: return mrNoToAll;
    case QMessageBox::YesToAll: return mrYesToAll;
    case QMessageBox::Help: return mrHelp;
    case QMessageBox::Close: return mrClose;
    default: return mrNone;
    }
}
