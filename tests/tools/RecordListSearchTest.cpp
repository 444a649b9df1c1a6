// The search panel on a contact list page, as the page's search mode uses
// it: the panel comes from the tools' registered service, and the page's
// search combines the panel's WHERE text with the folder condition of the
// search scope (with or without the folders below the chosen one).
#include "tests/tools/ToolsTestSupport.h"

#include "persistence/views/FindUtils.h"
#include "platform/dataset/DataSet.h"
#include "records/types/Folder.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/customize/ViewSetting.h"
#include "tools/AdvancedFindForm.h"
#include "tools/ToolsLayer.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace RecordListSearchTest {

// Contacts as a TInfoObjectClass, which supplies the info type ID, table name and find field
// groups used below.
const TInfoObjectClass &ContactClass()
{
    return static_cast<const TInfoObjectClass &>(TContact::ClassType());
}

// The contact folders the search scope chose, rendered as the search pane
// renders its location condition.
class TTestFolderScope : public TTestFindScope
{
public:
    // Returns the chosen folders and adds the sub-folder IDs only when SubFolders is set:
    // FolderIDs {5}, SubFolderIDs {7} gives {5} or {5,7}.
    void GetFolderIDs(QList<int> &AFolderIDs) override
    {
        AFolderIDs = FolderIDs;
        if (SubFolders)
            AFolderIDs += SubFolderIDs;
    }
    bool IncludeSubFolders() override { return SubFolders; }
    void GetFolderCondition(QString &ACondition) override
    {
        QList<int> ids;
        GetFolderIDs(ids);
        QStringList texts;
        for (int id : ids)
            texts.append(QString::number(id));
        // With no folders the condition is empty, so Find adds no folder limit. With ids {5,7} it
        // is an EXISTS over T_InfoFolder for the contact type, tied to the contact table's C_ID,
        // ending "IN (5,7)".
        ACondition = ids.isEmpty() ? QString()
                                   : QStringLiteral("EXISTS (SELECT C_FolderID FROM T_InfoFolder WHERE C_InfoTypeID = "
                                                    "%1 AND C_InfoID = %2.C_ID AND C_FolderID IN (%3))")
                                         .arg(ContactClass().InfoTypeID())
                                         .arg(ContactClass().GetTableName(), texts.join(QLatin1Char(',')));
    }

    QList<int> FolderIDs;
    QList<int> SubFolderIDs;
    // Off by default, so a scope searches only its own folders until a test sets it.
    bool SubFolders = false;
};

// The list page's side of the search: the contact groups, and the search
// shown as the page's search result within the scope's folders.
class TTestListSearch : public IFindExecutor, public IFindFieldInfoProvider
{
public:
    // Keeps both pointers without owning them.
    TTestListSearch(TInfoViewBaseForm *APage, IFindInfoFoldersConditionInfo *AScope)
        : FPage(APage)
        , FScope(AScope)
    {
    }
    TFindFieldInfoDynArray GetFindFieldInfos(TFieldDataKind AFieldDataKind) override
    {
        TFindFieldInfoDynArray groups = TFindFieldGroupInfo::GetFindFieldGroups(ContactClass(), AFieldDataKind);
        // Date searches are also offered the contact's creation time.
        if (AFieldDataKind == fdkDateTime)
            groups.append({QStringLiteral("Creation Time"), {QStringLiteral("C_CreationTime")}});
        return groups;
    }
    // The panel's WHERE text is ANDed with the scope's folder condition; if only one is present it
    // is used alone, and if both are empty "1=1" lists every contact. The page's record count is
    // returned to the panel.
    int Find(const QString &AConditionSQL, const TFindCondition &, const TGetFindConditionSQLProc &) override
    {
        QString folders;
        FScope->GetFolderCondition(folders);
        QString condition = AConditionSQL;
        if (!folders.isEmpty())
            condition = condition.isEmpty() ? folders : TFindUtils::CombineCondition(cckAnd, condition, folders);
        FPage->ShowInfos(condition.isEmpty() ? QStringLiteral("1=1") : condition);
        return FPage->RecordCount();
    }
    // "1<>1" matches no row, so the list is emptied.
    void ClearFindResults() override { FPage->ShowInfos(QStringLiteral("1<>1")); }

private:
    TInfoViewBaseForm *FPage;
    IFindInfoFoldersConditionInfo *FScope;
};

class RecordListSearchTest : public ToolsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        ToolsFileTest::SetUpTestSuite();
        // The tools layer must be registered for TService<IAdvancedFindForms> to resolve in SetUp.
        RegisterToolsLayer();
    }
    static void TearDownTestSuite()
    {
        UnregisterToolsLayer();
        ToolsFileTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        ToolsFileTest::SetUp();
        // Each test starts from the designed layouts.
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        // Only the non-default contact folders left by earlier tests are removed.
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0 AND C_InfoTypeID = %1").arg(ContactTypeID()));
        Page.reset(CreateForm<TInfoViewBaseForm>());
        Page->SetInfoClass(&ContactClass());
        Page->resize(800, 500);
        Page->show();
        // Search is built before the panel because the panel is given it as both executor and
        // field provider.
        Search = std::make_unique<TTestListSearch>(Page.get(), &Scope);
        // "from the box" is the starting search text; the first test checks that the panel takes
        // it over.
        QWidget *panel = TService<IAdvancedFindForms>::Get()->CreateAdvancedFindForm(
            Page.get(), &ContactClass(), Search.get(), Search.get(), QStringLiteral("from the box"));
        // qobject_cast yields null if the service returns another widget type; the first test
        // asserts it is not null.
        Panel = qobject_cast<TAdvancedFindForm *>(panel);
        // Lets the page lay out the panel before the geometry checks.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The panel is a child of the page, so destroying the page also destroys the panel.
        Page.reset();
        Search.reset();
        ToolsFileTest::TearDown();
    }

    // With no parent given, the folder is created at the top level; returns the new folder's key.
    static int NewContactFolder(const QString &AName, int AParentID = NullID)
    {
        auto folder = TDomainObject::New<TFolder>();
        folder->SetInfoTypeID(ContactTypeID());
        folder->SetName(AName);
        folder->SetParentID(AParentID);
        folder->Save();
        return folder->GetKey();
    }

    static int NewContactIn(const QString &AName, int AFolderID)
    {
        auto contact = TDomainObject::New<TContact>();
        contact->SetFullName(AName);
        // The contact's folder list is cleared first, so it ends up in AFolderID only.
        contact->Folders().Clear();
        contact->Folders().Add(QList<int>{AFolderID});
        contact->Save();
        return contact->GetKey();
    }

    // If the text is missing, the assertion fails the test and returns without changing the
    // selection.
    static void Pick(QComboBox *ABox, const QString &AText)
    {
        const int index = ABox->findText(AText);
        ASSERT_GE(index, 0) << AText.toStdString();
        ABox->setCurrentIndex(index);
    }

    // Searches name fields for AText and returns the listed full names sorted, so the comparisons
    // do not depend on row order.
    QStringList Find(const QString &AText)
    {
        Pick(Panel->cbTextField, QStringLiteral("Name Fields"));
        Pick(Panel->cbTextConditionKind, QStringLiteral("Contains"));
        Panel->edtTextConditionValue->setEditText(AText);
        Panel->actFind->trigger();
        QStringList names = Titles(Page->InfoViewDataSet()->DataSet(), QStringLiteral("C_FullName"));
        names.sort();
        return names;
    }

    TTestFolderScope Scope;
    std::unique_ptr<TInfoViewBaseForm> Page;
    std::unique_ptr<TTestListSearch> Search;
    TAdvancedFindForm *Panel = nullptr;
};

TEST_F(RecordListSearchTest, ThePanelSitsBelowTheCaptionWithTheTextTakenOver)
{
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(Panel->parentWidget(), Page.get());
    EXPECT_LT(Page->pnlCaption->geometry().bottom(), Panel->geometry().top());
    EXPECT_LE(Panel->geometry().bottom(), Page->pnlBorder->geometry().top());
    EXPECT_EQ(Panel->edtTextConditionValue->currentText(), QStringLiteral("from the box"));
    EXPECT_EQ(Panel->cbTextField->count(), 8);
}

TEST_F(RecordListSearchTest, SearchLimitedToAFolderWithAndWithoutItsSubFolders)
{
    const int clients = NewContactFolder(QStringLiteral("Clients"));
    const int northern = NewContactFolder(QStringLiteral("Northern"), clients);
    const int staff = NewContactFolder(QStringLiteral("Staff"));
    NewContactIn(QStringLiteral("Ada Client"), clients);
    NewContactIn(QStringLiteral("Ada North"), northern);
    NewContactIn(QStringLiteral("Ada Staff"), staff);
    NewContactIn(QStringLiteral("Bo Client"), clients);

    // No folders are chosen, so the folder condition is empty and only the text limits the list;
    // Bo is left out.
    EXPECT_EQ(Find(QStringLiteral("ada")), QStringList({"Ada Client", "Ada North", "Ada Staff"}))
        << "no folder chosen: anywhere";
    Scope.FolderIDs = {clients};
    Scope.SubFolderIDs = {northern};
    // Without sub-folders only Clients is searched, so Ada North in Northern drops out.
    EXPECT_EQ(Find(QStringLiteral("ada")), QStringList({"Ada Client"}));
    Scope.SubFolders = true;
    // Sub-folders add Northern; Staff is never in the scope.
    EXPECT_EQ(Find(QStringLiteral("ada")), QStringList({"Ada Client", "Ada North"}));
    EXPECT_EQ(Panel->pnlPrompt->text(), QStringLiteral(" Search is complete. 2 records were found."));
    // No text: every contact of the chosen folders.
    EXPECT_EQ(Find(QString()), QStringList({"Ada Client", "Ada North", "Bo Client"}));
}

} // namespace RecordListSearchTest
