/*
 * Shows a strip for one info object with its linked contacts and groups, plus, in network mode, a
 * private check box and a modifier combo. SetInfoObject swaps the watched object: Attach unhooks
 * the old one and hooks the new one's contacts, folders, scroll and free notifications, which call
 * back into the refresh methods. RefreshRecord sets enabled states from user rights and loads the
 * check box and combo under FLoading, so their change handlers write nothing back. The contacts
 * menu holds the Contacts action, a separator and one item per linked contact that opens that
 * contact's editor. LayoutFrame places every child by hand on resize and after each contacts
 * refresh.
 */
#include "editors/EditInfoAssociatedInfosFrame.h"

#include "calendar/tasks/Task.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/VxUtils.h"
#include "editors/EditInfoBaseForm.h"
#include "editors/SelectContactsForm.h"
#include "foundation/i18n/KwMultiLang.h"
#include "records/contacts/Contact.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectLists.h"
#include "records/users/UserRights.h"

#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

bool FrameNetworkMode()
{
    // With no data file the frame counts as not in network mode.
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file && file->NetworkMode();
}

// Pixels between neighbouring controls in LayoutFrame.
constexpr int FrameGap = 8;

} // namespace

TEditInfoAssociatedInfosFrame::TEditInfoAssociatedInfosFrame(QWidget *AOwner)
    : TkwBaseFrame(AOwner)
{
    setObjectName(QStringLiteral("fraContactsCategories"));
    actContacts = new QAction(QStringLiteral("Contacts&..."), this);
    actContacts->setObjectName(QStringLiteral("actContacts"));
    btnContacts = new QPushButton(actContacts->text(), this);
    btnContacts->setObjectName(QStringLiteral("btnContacts"));
    edtContacts = new QLineEdit(this);
    edtContacts->setObjectName(QStringLiteral("edtContacts"));
    edtContacts->setReadOnly(true);
    pmContacts = new QMenu(this);
    pmContacts->setObjectName(QStringLiteral("pmContacts"));
    pmContacts->addAction(actContacts);
    // Kept as a marker: RefreshContacts deletes only the actions after it.
    FContactsSeparator = pmContacts->addSeparator();
    QAction *drop = edtContacts->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(drop, &QAction::triggered, this, [this] { pmContacts->popup(QCursor::pos()); });
    // Lets eventFilter turn a double-click on the read-only edit into the contacts menu.
    edtContacts->installEventFilter(this);
    btnFolders = new QPushButton(QStringLiteral("&Groups..."), this);
    btnFolders->setObjectName(QStringLiteral("btnFolders"));
    edtFolders = new QLineEdit(this);
    edtFolders->setObjectName(QStringLiteral("edtFolders"));
    edtFolders->setReadOnly(true);
    cbPrivate = new QCheckBox(QStringLiteral("Private"), this);
    cbPrivate->setObjectName(QStringLiteral("cbPrivate"));
    cbModifier = new QComboBox(this);
    cbModifier->setObjectName(QStringLiteral("cbModifier"));

    connect(actContacts, &QAction::triggered, this, &TEditInfoAssociatedInfosFrame::OpenContacts);
    // The button just triggers the action, so both routes reach OpenContacts.
    connect(btnContacts, &QPushButton::clicked, actContacts, &QAction::trigger);
    // The button is the action's: it shows its text and its state.
    connect(actContacts, &QAction::changed, this, [this] {
        btnContacts->setText(actContacts->text());
        btnContacts->setEnabled(actContacts->isEnabled());
    });
    // OnEditFolders is a callback set from outside; with none set the button does nothing.
    connect(btnFolders, &QPushButton::clicked, this, [this] {
        if (OnEditFolders)
            OnEditFolders();
    });
    connect(cbPrivate, &QCheckBox::toggled, this, [this](bool AChecked) {
        // FLoading is set while RefreshRecord loads the box, so that setChecked does not write the
        // loaded value back.
        if (!FLoading && FInfoObject && FInfoObject->IsEffective())
            FInfoObject->SetIsPrivate(AChecked);
    });
    connect(cbModifier, &QComboBox::activated, this, [this] {
        if (!FLoading && FInfoObject && FInfoObject->IsEffective() && cbModifier->currentData().isValid())
            FInfoObject->SetModifier(cbModifier->currentData().toInt());
    });

    // Network mode is read once here, so these two controls keep their visibility for the frame's
    // life.
    const bool network = FrameNetworkMode();
    cbPrivate->setVisible(network);
    cbModifier->setVisible(network);
    if (network)
        FillModifiers();
    setMinimumHeight(btnFolders->sizeHint().height() + 4);
    // With no object yet, this disables the controls and clears both name edits.
    RefreshRecord();
}

TEditInfoAssociatedInfosFrame::~TEditInfoAssociatedInfosFrame()
{
    // Unhooks the object so it cannot call back into a destroyed frame.
    Attach(false);
}

void TEditInfoAssociatedInfosFrame::SetInfoObject(TInfoObject *AInfoObject)
{
    // Returning early on the same object keeps its handlers from being hooked twice.
    if (AInfoObject == FInfoObject)
        return;
    Attach(false);
    FInfoObject = AInfoObject;
    Attach(true);
    // The "Assigned To" label exists only for a task object in network mode; it is created or
    // deleted as the object changes.
    const bool taskInNetwork = FInfoObject && FrameNetworkMode()
                               && &FInfoObject->DomainClassType() == &TTask::ClassType();
    if (taskInNetwork && !FAssignedToLabel) {
        FAssignedToLabel = new QLabel(this);
        FAssignedToLabel->setObjectName(QStringLiteral("lblAssignedTo"));
        FAssignedToLabel->show();
        // Gives the new label its text in the current language.
        AppLanguageChanged();
    } else if (!taskInNetwork && FAssignedToLabel) {
        delete FAssignedToLabel;
        FAssignedToLabel = nullptr;
    }
    RefreshRecord();
}

void TEditInfoAssociatedInfosFrame::Attach(bool AAttach)
{
    if (!FInfoObject)
        return;
    // Detaching uses handlers built the same way as those attached, from this frame and the same
    // methods.
    const TInfoObjectNotifyEvent contacts(this, &TEditInfoAssociatedInfosFrame::ContactsChanged);
    const TInfoObjectNotifyEvent folders(this, &TEditInfoAssociatedInfosFrame::FoldersChanged);
    const TDomainObjectNotifyEvent scrolled(this, &TEditInfoAssociatedInfosFrame::RecordScrolled);
    const TDomainObjectNotifyEvent freed(this, &TEditInfoAssociatedInfosFrame::RecordFreed);
    if (AAttach) {
        FInfoObject->AttachContactsModifiedEvent(contacts);
        FInfoObject->AttachFoldersModifiedEvent(folders);
        FInfoObject->RegisterDataSetAfterScroll(scrolled);
        FInfoObject->FreeNotification(freed);
    } else {
        FInfoObject->DetachContactsModifiedEvent(contacts);
        FInfoObject->DetachFoldersModifiedEvent(folders);
        FInfoObject->UnRegisterDataSetAfterScroll(scrolled);
        FInfoObject->RemoveFreeNotification(freed);
    }
}

void TEditInfoAssociatedInfosFrame::RecordScrolled(TDomainObject * /*AObject*/)
{
    RefreshRecord();
}

void TEditInfoAssociatedInfosFrame::RecordFreed(TDomainObject * /*AObject*/)
{
    // The object is going away, so the pointer is dropped without detaching; this also makes the
    // destructor's Attach(false) do nothing.
    FInfoObject = nullptr;
    RefreshRecord();
}

void TEditInfoAssociatedInfosFrame::ContactsChanged(TInfoObject * /*AInfoObject*/)
{
    RefreshContacts();
}

void TEditInfoAssociatedInfosFrame::FoldersChanged(TInfoObject * /*AInfoObject*/)
{
    RefreshFolders();
}

bool TEditInfoAssociatedInfosFrame::ContactsPartVisible() const
{
    // With no object the contacts part shows unless auto-hide is on.
    return !FAutoHideContactsInfo && (!FInfoObject || FInfoObject->InfoClassType().AllowSetContacts());
}

void TEditInfoAssociatedInfosFrame::RefreshRecord()
{
    const bool effective = FInfoObject && FInfoObject->IsEffective();
    const bool canEdit = effective && TUserRights::CanEditInfoObject(FInfoObject, false);
    actContacts->setEnabled(canEdit);
    btnContacts->setEnabled(canEdit);
    btnFolders->setEnabled(canEdit);
    cbPrivate->setEnabled(canEdit);
    cbModifier->setEnabled(canEdit);
    FLoading = true;
    cbPrivate->setChecked(effective && FInfoObject->IsPrivate());
    // The combo is only shown in network mode; a modifier missing from the user list gives index
    // -1, an empty combo.
    if (cbModifier->isVisibleTo(this))
        cbModifier->setCurrentIndex(effective ? cbModifier->findData(FInfoObject->Modifier()) : -1);
    FLoading = false;
    btnContacts->setVisible(ContactsPartVisible());
    edtContacts->setVisible(ContactsPartVisible());
    RefreshContacts();
    RefreshFolders();
}

void TEditInfoAssociatedInfosFrame::RefreshContacts()
{
    const QList<QAction *> items = pmContacts->actions();
    const int separator = items.indexOf(FContactsSeparator);
    // Deletes from the end down to just past the separator; for [Contacts, separator, A, B] it
    // deletes indexes 3 and 2.
    for (int i = items.size() - 1; i > separator; --i)
        delete items[i];
    if (FInfoObject && FInfoObject->IsEffective()) {
        TInfoContacts &contacts = FInfoObject->Contacts();
        edtContacts->setText(contacts.Names());
        for (int i = 0; i < contacts.Count(); ++i) {
            // The ID is captured by value, so each item opens its own contact when clicked.
            const int id = contacts.GetAssociatedInfo(i)->ID();
            QAction *item = pmContacts->addAction(contacts.GetAssociatedInfo(i)->Name());
            connect(item, &QAction::triggered, this, [id] {
                TEditInfoBaseForm::ExecuteForEdit(nullptr, static_cast<const TInfoObjectClass &>(TContact::ClassType()),
                                                  id, NullID);
            });
        }
    } else {
        edtContacts->clear();
    }
    // Names and visibility may have changed, so the strip is laid out again.
    LayoutFrame();
}

void TEditInfoAssociatedInfosFrame::RefreshFolders()
{
    edtFolders->setText(FInfoObject && FInfoObject->IsEffective() ? FInfoObject->Folders().Names() : QString());
}

bool TEditInfoAssociatedInfosFrame::ReadOnly() const
{
    return !actContacts->isEnabled();
}

void TEditInfoAssociatedInfosFrame::SetReadOnly(bool AValue)
{
    // Only the action and the groups button change here; the contacts button follows the action
    // through its changed signal, and the check box and combo keep their state.
    const bool enable = !AValue && FInfoObject && TUserRights::CanEditInfoObject(FInfoObject, false);
    actContacts->setEnabled(enable);
    btnFolders->setEnabled(enable);
}

void TEditInfoAssociatedInfosFrame::SetAutoHideContactsInfo(bool AValue)
{
    FAutoHideContactsInfo = AValue;
    RefreshRecord();
}

void TEditInfoAssociatedInfosFrame::Refresh()
{
    // Only in network mode: the user list is refilled, then the object's modifier is selected
    // again.
    if (cbModifier->isVisibleTo(this)) {
        FillModifiers();
        RefreshRecord();
    }
}

void TEditInfoAssociatedInfosFrame::FillModifiers()
{
    TImageComboBoxProperties users;
    TVxUtils::FillUserList(users);
    cbModifier->clear();
    for (const TImageComboBoxItem &user : users.Items())
        cbModifier->addItem(user.Description, user.Value.toInt());
}

void TEditInfoAssociatedInfosFrame::AppLanguageChanged()
{
    if (FAssignedToLabel) {
        const QString text = TkwMultiLang::Sole()->GetSectionValue(
            QStringLiteral("TTaskViewForm"), QStringLiteral("grdListMainViewC_Modifier"), QStringLiteral("Assigned To"));
        // The column caption from the task view's language section, "Assigned To" by default, gets
        // a colon.
        FAssignedToLabel->setText(text + QLatin1Char(':'));
        FAssignedToLabel->adjustSize();
    }
    // The names in the new language's order.
    RefreshContacts();
    RefreshFolders();
}

void TEditInfoAssociatedInfosFrame::OpenContacts()
{
    // The selection dialog is owned by this frame's top-level window.
    if (FInfoObject)
        TSelectContactsForm::Execute(FInfoObject, window());
}

QSize TEditInfoAssociatedInfosFrame::sizeHint() const
{
    return QSize(480, btnFolders->sizeHint().height() + 2);
}

bool TEditInfoAssociatedInfosFrame::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == edtContacts && AEvent->type() == QEvent::MouseButtonDblClick) {
        pmContacts->popup(QCursor::pos());
        // The double-click is consumed after opening the menu, so the edit does not handle it.
        return true;
    }
    return TkwBaseFrame::eventFilter(AWatched, AEvent);
}

void TEditInfoAssociatedInfosFrame::resizeEvent(QResizeEvent *AEvent)
{
    TkwBaseFrame::resizeEvent(AEvent);
    LayoutFrame();
}

// The right-hand block (check box, combo, label) is placed first, then the contacts pair from the
// left, and the groups edit fills what remains.
void TEditInfoAssociatedInfosFrame::LayoutFrame()
{
    const int width = this->width();
    const int height = btnFolders->sizeHint().height();
    int right = width;
    int block = 0;
    if (cbPrivate->isVisibleTo(this)) {
        // The text width plus 32 pixels for the check indicator and margin.
        const int boxWidth = QFontMetrics(cbPrivate->font()).horizontalAdvance(cbPrivate->text()) + 32;
        if (FAssignedToLabel) {
            const int comboWidth = 150;
            const int labelWidth = FAssignedToLabel->sizeHint().width();
            // Example: label 80, box 70 gives 80+150+70+24 = 324; the label starts at width-324+8.
            block = labelWidth + comboWidth + boxWidth + 24;
            int x = width - block + FrameGap;
            FAssignedToLabel->setGeometry(x, (height - FAssignedToLabel->sizeHint().height()) / 2, labelWidth,
                                          FAssignedToLabel->sizeHint().height());
            x += labelWidth + FrameGap;
            cbModifier->setGeometry(x, 0, comboWidth, height);
            x += comboWidth + FrameGap;
            cbPrivate->setGeometry(x, 0, boxWidth, height);
        } else {
            const int comboWidth = 105;
            // Example: box 70 gives 70+105+16 = 191, check box first, then the combo.
            block = boxWidth + comboWidth + 16;
            int x = width - block + FrameGap;
            cbPrivate->setGeometry(x, 0, boxWidth, height);
            x += boxWidth + FrameGap;
            cbModifier->setGeometry(x, 0, comboWidth, height);
        }
        right = width - block;
    }
    int x = 0;
    if (btnContacts->isVisibleTo(this)) {
        const int buttonWidth = btnContacts->sizeHint().width();
        btnContacts->setGeometry(0, 0, buttonWidth, height);
        // Half of what is left after two button widths, the block and 24 pixels, at least 40;
        // width 800, button 90, no block: (800-180-0-24)/2 = 298.
        const int editWidth = qMax(40, (width - 2 * buttonWidth - block - 24) / 2);
        edtContacts->setGeometry(buttonWidth + FrameGap, 0, editWidth, height);
        x = buttonWidth + FrameGap + editWidth + FrameGap;
    }
    const int foldersButton = btnFolders->sizeHint().width();
    btnFolders->setGeometry(x, 0, foldersButton, height);
    // The groups edit runs to the block's left edge, or the frame's right edge, with at least 40
    // pixels.
    edtFolders->setGeometry(x + foldersButton + FrameGap, 0, qMax(40, right - (x + foldersButton + FrameGap)),
                            height);
}
