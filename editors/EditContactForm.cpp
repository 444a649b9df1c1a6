/*
 * Builds the contact editor on top of TEditInfoBaseForm: six tab pages, two File actions that
 * start a new contact from the same company, most-recently-used lists for the salutation, company,
 * position and department combos, and an Activities page whose frame comes from a registered
 * factory. The base form runs the record's life and calls back into this class at each step. This
 * class keeps FContact for the actions that read the current contact. A contact from the same
 * company is filled through an init procedure carrying a copy of the current contact's business
 * columns and folders.
 */
#include "editors/EditContactForm.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "editors/ContactActionsFrameIntf.h"
#include "editors/ContactFieldKindCombo.h"
#include "editors/ContactLinkUtils.h"
#include "shell/infoview/ContactUtils.h"
#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/KwDBComboBox.h"
#include "editors/KwDBEdit.h"
#include "editors/RegionManager.h"
#include "foundation/options/MRUItemsManager.h"
#include "foundation/options/Options.h"
#include "platform/core/StringList.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "records/contacts/Contact.h"
#include "records/core/InfoObjectLists.h"
#include "records/users/UserRights.h"
#include "shell/Service.h"
#include "ui/richedit/KwDBRichViewEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace {

// The folders of a record as they stand (key, name, default flag).
struct TContactFolderCopy
{
    // Plain values, so the init procedure holds no pointer into the current contact's folder list.
    int ID;
    QString Name;
    bool IsDefault;
};

} // namespace

TEditContactForm::TEditContactForm(QWidget *AOwner) : TEditInfoBaseForm(AOwner)
{
    setObjectName(QStringLiteral("EditContactForm"));
    setWindowTitle(QStringLiteral("Contact"));
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tsGeneral = CreateGeneralPage();
    pcMain->addTab(tsGeneral, QStringLiteral("General"));
    tsDetails = CreateDetailsPage();
    pcMain->addTab(tsDetails, QStringLiteral("Details"));
    tsPhotos = CreatePhotosPage();
    pcMain->addTab(tsPhotos, QStringLiteral("Photos"));
    // The Activities page starts with only an empty layout; ShowActivities puts the factory's
    // frame into it.
    tsActivities = new QWidget(pcMain);
    tsActivities->setObjectName(QStringLiteral("tsActivities"));
    (new QVBoxLayout(tsActivities))->setContentsMargins(0, 0, 0, 0);
    pcMain->addTab(tsActivities, QStringLiteral("Activities"));
    tsAllFields = new QWidget(pcMain);
    tsAllFields->setObjectName(QStringLiteral("tsAllFields"));
    (new QVBoxLayout(tsAllFields))->setContentsMargins(0, 0, 0, 0);
    pcMain->addTab(tsAllFields, QStringLiteral("All Fields"));
    tsComment = new QWidget(pcMain);
    tsComment->setObjectName(QStringLiteral("tsComment"));
    auto *commentLayout = new QVBoxLayout(tsComment);
    edtComment2 = new TkwDBRichViewEdit(tsComment);
    edtComment2->setObjectName(QStringLiteral("edtComment2"));
    edtComment2->SetDataField(QStringLiteral("C_Comment"));
    edtComment2->SetDataSource(dsInfo());
    commentLayout->addWidget(edtComment2);
    pcMain->addTab(tsComment, QStringLiteral("Comment"));
    SetEditorWidget(pcMain);
    CreateContactActions();
    connect(pcMain, &QTabWidget::currentChanged, this, &TEditContactForm::PageChanged);
    // The destructor detaches this observer again.
    TOptionsNotificationMgr::Sole()->AttachObserver(this);
    // Keeps any wider width the base form gave, with 780 as the least, and sets the height to 660.
    resize(qMax(width(), 780), 660);
}

TEditContactForm::~TEditContactForm()
{
    // A null manager is skipped.
    if (TOptionsNotificationMgr *mgr = TOptionsNotificationMgr::Sole(false))
        mgr->DetachObserver(this);
    // A list that cannot be written is logged: a window being destroyed has
    // nobody to tell.
    auto saveMRU = [](const QString &AKind, const TkwDBComboBox *ACombo) {
        if (ACombo)
            TMRUItemsManager::TrySaveMRUItems(AKind, ACombo->Items());
    };
    saveMRU(TMRUItemsManager::Salutations, edtSalutation);
    saveMRU(TMRUItemsManager::Companies, edtCompany);
    saveMRU(TMRUItemsManager::WorkPositions, edtWorkPosition);
    // Department 1's list stands for both department combos, which ConfigActions loads from the
    // same list.
    saveMRU(TMRUItemsManager::Departments, edtDepartment1);
}

const TInfoObjectClass &TEditContactForm::InfoClass()
{
    return static_cast<const TInfoObjectClass &>(TContact::ClassType());
}

void TEditContactForm::Register()
{
    RegisterEditInfoForm<TEditContactForm>();
}

void TEditContactForm::UnRegister()
{
    UnRegisterEditInfoForm(InfoClass());
}

void TEditContactForm::CreateContactActions()
{
    struct TContactActionDef
    {
        const char *Name;
        const char *Caption;
        QKeySequence Shortcut;
    };
    const TContactActionDef defs[] = {
        {"actFileSaveAndNewFromSameCompany", "Save and Ne&w Contact from the Same Company",
         QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"actFileNewFromSameCompany", "New C&ontact from the Same Company", QKeySequence()},
    };
    for (const TContactActionDef &def : defs) {
        // Each action joins the form's action list under its name; the connects below fetch it
        // again through Act by that name.
        auto *action = new TBarAction(alMain(), QString::fromLatin1(def.Name));
        action->setText(QString::fromUtf8(def.Caption));
        if (!def.Shortcut.isEmpty())
            action->setShortcut(def.Shortcut);
        addAction(action);
    }
    // File: Save and Close, Save and New, Save and New from the Same Company,
    // then Save, Delete, then New from the Same Company, then Close.
    if (auto *file = menuBar()->findChild<QMenu *>(QStringLiteral("siFile"))) {
        const QList<QAction *> items = file->actions();
        QAction *firstSeparator = nullptr;
        // Save and New from the Same Company goes before the first separator, closing the first
        // group; with no separator, insertAction with nullptr appends it.
        for (QAction *item : items)
            if (item->isSeparator()) {
                firstSeparator = item;
                break;
            }
        file->insertAction(firstSeparator, Act("actFileSaveAndNewFromSameCompany"));
        QAction *close = Act("actFileClose");
        // New from the Same Company and a separator both go just before Close.
        file->insertAction(close, Act("actFileNewFromSameCompany"));
        file->insertSeparator(close);
    }
    connect(Act("actFileSaveAndNewFromSameCompany"), &QAction::triggered, this,
            [this] { SaveAndNewContactFromSameCompany(); });
    connect(Act("actFileNewFromSameCompany"), &QAction::triggered, this, [this] { NewContactFromSameCompany(); });
}

void TEditContactForm::ConfigActions()
{
    TEditInfoBaseForm::ConfigActions();
    LayoutNameFields();
    LayoutAddressFields();
    QStringList items;
    TMRUItemsManager::LoadMRUSalutations(items);
    edtSalutation->SetItems(items);
    TMRUItemsManager::LoadMRUCompanies(items);
    edtCompany->SetItems(items);
    TMRUItemsManager::LoadMRUWorkPositions(items);
    edtWorkPosition->SetItems(items);
    TMRUItemsManager::LoadMRUDepartments(items);
    edtDepartment1->SetItems(items);
    // Both department combos get the same Departments list.
    edtDepartment2->SetItems(items);
    LoadRegions();
    ApplyIMTitles();
    ApplyCustomFieldLabels();
    fraContactsCategories->SetAutoHideContactsInfo(true);
    // Photo toolbar hot keys start off; RefreshCaptionAndActions turns them on only while the
    // photo page is shown.
    SetHotKeysOfToolBar(tbPhotos, false);
}

void TEditContactForm::RefreshCaptionAndActions()
{
    TEditInfoBaseForm::RefreshCaptionAndActions();
    ApplyIMTitles();
    ApplyCustomFieldLabels();
    // Captions translated since are shown as the photo page asks.
    SetHotKeysOfToolBar(tbPhotos, pcMain->currentWidget() == tsPhotos);
}

QList<TkwDBRichViewEdit *> TEditContactForm::GetRichViewEdits() const
{
    return {edtComment1, edtComment2};
}

QWidget *TEditContactForm::GetAllFieldsPage() const
{
    return tsAllFields;
}

QWidget *TEditContactForm::GetFirstFocusControl() const
{
    // First focus follows the name options: the full-name edit, or the first partial-name edit in
    // the chosen order.
    if (TOptions::Sole()->GetEnterContactNameKind() == ecnkEnterFullName)
        return edtFullName;
    if (TOptions::Sole()->GetEnterPartialNameOrder() == epnoLastNameFirstName)
        return edtLastName;
    return edtFirstName;
}

void TEditContactForm::ApplyUserRights()
{
    TEditInfoBaseForm::ApplyUserRights();
    // Editing needs a record and the right to edit it; the plain New from the Same Company action
    // only needs the general right to edit data, since it opens a new record.
    const bool canEdit = InfoObject() && TUserRights::CanEditInfoObject(InfoObject(), false);
    Act("actFileNewFromSameCompany")->setVisible(TUserRights::CanEditData());
    Act("actFileSaveAndNewFromSameCompany")->setVisible(canEdit);
    // Photo actions are found by name and skipped when absent.
    for (const char *name : {"actPhotoNew", "actPhotoDel"})
        if (QAction *action = alMain()->ActionByName(QString::fromLatin1(name)))
            action->setVisible(canEdit);
    chkIsMailingAddress->setEnabled(canEdit);
    edtPhotoComment->setReadOnly(!canEdit);
}

void TEditContactForm::PostEditorValues()
{
    TEditInfoBaseForm::PostEditorValues();
    // The base class posts the bound editors first; then the comment of the shown photo is stored.
    StoreShownPhotoComment();
}

void TEditContactForm::ReleaseInfoObject()
{
    // Cleared before the base releases the record, so FContact never points at a released contact.
    FContact = nullptr;
    TEditInfoBaseForm::ReleaseInfoObject();
}

void TEditContactForm::DoAfterSaveInfo()
{
    TEditInfoBaseForm::DoAfterSaveInfo();
    // A contact saved for the first time has its key now: the activities
    // page lists its records and may link new ones to it.
    if (FContactActionsFrame && FContact)
        if (IContactActionsFrameFactory *factory = TService<IContactActionsFrameFactory>::Get())
            factory->SetContactID(FContactActionsFrame, FContact->GetKey());
    // Each combo's typed text moves to the top of its list, replacing any entry equal but for
    // case, and the list is cut to 30: with items [Mr, Dr] and text "dr", the list becomes [dr,
    // Mr].
    constexpr int maxItems = 30;
    for (TkwDBComboBox *combo : {edtSalutation, edtCompany, edtWorkPosition, edtDepartment1, edtDepartment2}) {
        const QString text = combo->currentText().trimmed();
        if (text.isEmpty())
            continue;
        QStringList items = combo->Items();
        items.removeIf([&text](const QString &AItem) { return AItem.compare(text, Qt::CaseInsensitive) == 0; });
        items.prepend(text);
        combo->SetItems(items.mid(0, maxItems));
    }
}

// --- e-mail and web page ------------------------------------------------------------

void TEditContactForm::OpenEmail()
{
    // The result is not needed here: the helper warns the user itself when the desktop refuses.
    TContactLinkUtils::SendMailTo(edtEmail->text());
}

void TEditContactForm::OpenWebPage()
{
    TContactLinkUtils::OpenWebPage(edtWebPage->text());
}

// --- a new contact from the same company ---------------------------------------------

TInitNewInfoObjectProc TEditContactForm::SameCompanyInitProc() const
{
    // Business columns and folders are copied now into a separate record held by the procedure, so
    // it needs nothing of this form or of FContact when it runs later.
    std::shared_ptr<TContact> source = TDomainObject::New<TContact>();
    TContactUtils::CopyBusinessInfos(*FContact, *source);
    QList<TContactFolderCopy> folders;
    const TInfoFolders &own = FContact->Folders();
    for (int i = 0; i < own.Count(); ++i) {
        const TInfoFolder *folder = own.GetInfoFolder(i);
        folders.append({folder->ID(), folder->Name(), folder->IsDefault()});
    }
    return [source, folders](TInfoObject *ANewObject) {
        auto *contact = dynamic_cast<TContact *>(ANewObject);
        // A record that is not a contact is left as it is.
        if (!contact)
            return;
        TContactUtils::CopyBusinessInfos(*source, *contact);
        // Cleared first, so the new contact ends up in exactly the current contact's folders.
        contact->Folders().Clear();
        for (const TContactFolderCopy &folder : folders)
            contact->Folders().Add(folder.ID, folder.Name, folder.IsDefault);
    };
}

void TEditContactForm::NewContactFromSameCompany()
{
    if (!FContact)
        return;
    // The focused control's pending value is posted before the copy is taken.
    TUIUtils::PostEditValueOfActiveControl();
    ExecuteForNew(parentWidget(), InfoClass(), FolderID(), SameCompanyInitProc());
}

void TEditContactForm::SaveAndNewContactFromSameCompany()
{
    // FContact is checked again after the save; a failed or refused save, or one that leaves the
    // form without a contact, stops here.
    if (!FContact || !SaveInfoQuietly() || !FContact)
        return;
    // The same form is reloaded with a new record (NullID) in the same folder, filled by the init
    // procedure.
    LoadInfo(FolderID(), NullID, SameCompanyInitProc(), ExtData());
}

// --- activities -------------------------------------------------------------------

void TEditContactForm::ShowActivities()
{
    IContactActionsFrameFactory *factory = TService<IContactActionsFrameFactory>::Get();
    // Without a registered factory the page stays empty.
    if (!factory)
        return;
    // An unsaved contact gets the null ID; DoAfterSaveInfo passes the key once the contact is
    // saved.
    const int contactID = FContact ? FContact->GetKey() : NullID;
    // The frame is made once and then reused for later contacts.
    if (FContactActionsFrame) {
        factory->SetContactID(FContactActionsFrame, contactID);
        return;
    }
    FContactActionsFrame = factory->CreateContactActionsFrame(tsActivities, contactID);
    if (FContactActionsFrame) {
        // The frame goes into the layout the constructor gave the page.
        tsActivities->layout()->addWidget(FContactActionsFrame);
        FContactActionsFrame->show();
    }
}
