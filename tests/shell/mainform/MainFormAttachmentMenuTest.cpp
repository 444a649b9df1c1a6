// The View Attachment sub-menu of the main window: made once over the
// focused record of the current list, shown only when that record alone is
// selected and has attachments.
#include "foundation/attachments/KwAttachmentListEx.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/grid/GridTableView.h"
#include "records/contacts/Contact.h"
#include "shell/CalendarViewServices.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/Service.h"
#include "tests/shell/mainform/MainFormTestSupport.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace MainFormAttachmentMenuTest {

class TContactListPage : public TInfoViewBaseForm
{
public:
    using TInfoViewBaseForm::TInfoViewBaseForm;

    // Built once, on first call, as a function-local static: a work-page class named
    // TAttachmentContactListPage whose factory creates this page for contacts.
    static const TWorkPageClass &Class()
    {
        static const TWorkPageClass pageClass(
            QStringLiteral("TAttachmentContactListPage"),
            [](QWidget *AOwner) { return CreateForm<TContactListPage>(AOwner); },
            static_cast<const TInfoObjectClass *>(&TContact::ClassType()));
        return pageClass;
    }
};

// Keeps what the main window asked for.
class TAttachmentMenus : public IAttachmentMenuManagerFactory
{
public:
    TAttachmentMenus() { TService<IAttachmentMenuManagerFactory>::Register(this); }
    ~TAttachmentMenus() override { TService<IAttachmentMenuManagerFactory>::Register(nullptr); }

    class TMenu : public IAttachmentMenuManager
    {
    public:
        explicit TMenu(int &ALive) : FLive(ALive) { ++FLive; }
        ~TMenu() override { --FLive; }

    private:
        // Refers to the factory's Live counter, so a manager has to be destroyed before the
        // factory that counts it.
        int &FLive;
    };

    std::unique_ptr<IAttachmentMenuManager> Create(QMenu *AMenu, TFocusedInfoObjectFunc AFocused) override
    {
        Menus << AMenu->objectName();
        Focused = std::move(AFocused);
        return std::make_unique<TMenu>(Live);
    }

    QStringList Menus;
    TFocusedInfoObjectFunc Focused;
    int Live = 0;
};

// Only a non-empty file name gives the contact an attachment link. The contact is saved, and its
// key is returned for later lookups and cleanup.
int NewContact(const QString &AName, const QString &AAttachedFile)
{
    auto contact = TDomainObject::New<TContact>();
    contact->SetFullName(AName);
    if (!AAttachedFile.isEmpty()) {
        TkwAttachmentListEx list;
        list.AddLink(AAttachedFile);
        contact->SetAttachments(list.GetAsString());
    }
    contact->Save();
    return contact->GetKey();
}

// Focuses the first key's row (a new focus selects it alone), then selects
// the others too.
void FocusRows(TcxGridTableView *AView, const QList<int> &AKeys)
{
    // AKeys must not be empty, since its first key picks the focused row.
    for (int row = 0; row < AView->RecordCount(); ++row)
        if (AView->RecordKey(row).toInt() == AKeys.first())
            AView->SetFocusedRecordIndex(row);
    // Lets the focus change finish before the selection is cleared and rebuilt from every listed
    // key.
    QApplication::processEvents();
    AView->ClearSelection();
    for (int row = 0; row < AView->RecordCount(); ++row)
        if (AKeys.contains(AView->RecordKey(row).toInt()))
            AView->SelectRecord(row, true);
    QApplication::processEvents();
}

} // namespace MainFormAttachmentMenuTest

using namespace MainFormAttachmentMenuTest;

TEST_F(MainFormTest, TheViewAttachmentMenuFollowsTheFocusedRecord)
{
    TTestNavigators navigators;
    TAttachmentMenus menus;
    TTestNavigator::PageClass = &TContactListPage::Class();
    OpenFile();
    const int ann = NewContact(QStringLiteral("Ann Attached"), QStringLiteral("/tmp/agenda.pdf"));
    const int bob = NewContact(QStringLiteral("Bob Plain"), QString());
    TMainForm *main = NewMainForm();
    // The main window asks for its attachment menu manager once, while it is being built, so
    // exactly one manager is alive before the file opens.
    EXPECT_EQ(menus.Menus, QStringList{QStringLiteral("siActionInfoViewAttachment")});
    EXPECT_EQ(menus.Live, 1);
    main->AfterOpenFile();
    auto *page = dynamic_cast<TContactListPage *>(main->GetCurrWorkPage());
    ASSERT_TRUE(page);
    page->ShowAllInfos();
    QApplication::processEvents();
    QAction *command = main->alMain->ActionByName(QStringLiteral("actActionInfoViewAttachment"));
    ASSERT_TRUE(command);
    ASSERT_TRUE(menus.Focused);

    FocusRows(page->grdListMainView, {ann});
    // Opening the Actions menu is what refreshes the command. Focused() returns the focused
    // contact, and the command shows because Ann alone is selected and has an attachment.
    emit main->siActionPopup->aboutToShow();
    ASSERT_NE(menus.Focused(), nullptr);
    EXPECT_EQ(menus.Focused()->GetKey(), ann);
    EXPECT_TRUE(command->isVisible());

    FocusRows(page->grdListMainView, {bob});
    emit main->siActionPopup->aboutToShow();
    EXPECT_EQ(menus.Focused()->GetKey(), bob);
    // Bob has no attachment, so the command is hidden even though he is focused.
    EXPECT_FALSE(command->isVisible());

    FocusRows(page->grdListMainView, {ann, bob});
    emit main->siActionPopup->aboutToShow();
    // With two records selected the command stays hidden, although Ann's row is focused.
    EXPECT_FALSE(command->isVisible());

    // Deletes both contacts so the next test starts without them.
    for (int key : {ann, bob})
        TDomainObject::New<TContact>(key)->Delete();
}
