// The stored layouts of the record views: one row per user, record type,
// kind of view and folder in the data file, their defaults, copies to other
// views and the restore to the defaults.
#include "calendar/tasks/Task.h"
#include "tests/ui/data/RecordsFileFixture.h"

#include "platform/core/NullValues.h"
#include "records/types/Folder.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/customize/ViewSetting.h"
#include "shell/customize/ViewSettingGateway.h"
#include "shell/customize/ViewSettingManager.h"

#include <memory>

namespace ViewSettingTest {

// Each test starts with no stored view rows and only the default folders.
class ViewSettingTest : public RecordsFileTest
{
protected:
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
    }

    // Saves a folder of the given record type, notes by default, under the given parent and
    // returns its key.
    static int NewFolder(const QString &AName, int AParentID = NullID, int AInfoTypeID = NoteTypeID())
    {
        auto folder = TDomainObject::New<TFolder>();
        folder->SetName(AName);
        folder->SetInfoTypeID(AInfoTypeID);
        folder->SetParentID(AParentID);
        folder->Save();
        return folder->GetKey();
    }

    // Counts view rows matching the given condition; the default condition matches every row.
    static int RowCount(const QString &AWhere = QStringLiteral("1 = 1"))
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_ViewSetting WHERE ") + AWhere).toInt();
    }

    // The stored views of the note type: "kind:folder" texts, sorted.
    static QStringList StoredViews()
    {
        QStringList views;
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(
            QStringLiteral("SELECT C_ViewSettingType, C_FolderID FROM T_ViewSetting WHERE C_InfoTypeID = %1")
                .arg(NoteTypeID()),
            dstOffline);
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const TField *folder = rows->Fields().Field(1);
            // A null folder gives "-", so the folderless all-records view of kind 0 shows as
            // "0:-".
            views << QStringLiteral("%1:%2").arg(rows->Fields().Field(0)->AsInteger()).arg(
                         folder->IsNull() ? QStringLiteral("-") : folder->AsString());
        }
        // Sorted so the comparison does not depend on the order the query returns rows in.
        views.sort();
        return views;
    }

    static std::unique_ptr<TViewSetting> Open(TViewSettingType AType, int AFolderID = NullID,
                                              int AInfoTypeID = NoteTypeID())
    {
        return TViewSetting::Create(AInfoTypeID, AType, AFolderID, false);
    }
};

TEST_F(ViewSettingTest, AViewWithoutRowOpensWithTheDefaultsAndIsStoredWhenSaved)
{
    std::unique_ptr<TViewSetting> all = Open(vstAllInfos);
    EXPECT_TRUE(all->IsNew());
    const TGeneralViewSettingRec defaults = NoteClass().DefaultGeneralViewSetting();
    EXPECT_EQ(all->GeneralViewSettingObj().ShowComment, defaults.ShowComment);
    EXPECT_EQ(all->GeneralViewSettingObj().DetailsCommentHeightPercent, defaults.DetailsCommentHeightPercent);
    // A new view has no last selected record yet.
    EXPECT_EQ(all->GeneralViewSettingObj().LastSelectedRecordID, NullID);
    EXPECT_EQ(all->GridViewSettingObj().GridViewType(), gvtTable);
    EXPECT_EQ(RowCount(), 0);

    all->GeneralViewSettingObj().ShowComment = !defaults.ShowComment;
    all->GeneralViewSettingObj().LastSelectedRecordID = 77;
    all->GridViewSettingObj().SetGridViewType(gvtCard);
    all->Save();
    // The saved row is folderless, of kind 0, and belongs to user 1, the local file's user.
    EXPECT_EQ(RowCount(QStringLiteral("C_FolderID IS NULL AND C_ViewSettingType = 0 AND C_UserID = 1")), 1);

    std::unique_ptr<TViewSetting> again = Open(vstAllInfos);
    EXPECT_FALSE(again->IsNew());
    EXPECT_EQ(again->GeneralViewSettingObj().ShowComment, !defaults.ShowComment);
    EXPECT_EQ(again->GeneralViewSettingObj().LastSelectedRecordID, 77);
    EXPECT_EQ(again->GridViewSettingObj().GridViewType(), gvtCard);
    // Other kinds and folders keep their own rows.
    EXPECT_TRUE(Open(vstDeletedInfos)->IsNew());
    EXPECT_TRUE(Open(vstInfoFolder, NewFolder(QStringLiteral("Work")))->IsNew());
}

TEST_F(ViewSettingTest, AFirstSearchResultViewHasNoDetailsOrCommentPanes)
{
    std::unique_ptr<TViewSetting> found = Open(vstFindResults);
    // Unlike the all-records view, a search result view without a row hides both the details and
    // the comment panes.
    EXPECT_FALSE(found->GeneralViewSettingObj().ShowDetails);
    EXPECT_FALSE(found->GeneralViewSettingObj().ShowComment);
    // The list page's designed layout, shown as a table.
    TGridViewSetting designed(NoteClass().DefaultStretchColumnFieldName(),
                              TInfoViewBaseForm::GetDefaultGridViewSetting(NoteClass()));
    ASSERT_GT(designed.ColumnCount(), 0);
    designed.SetGridViewType(gvtTable);
    // The stored grid text must equal the list page's designed columns turned into a table layout.
    EXPECT_EQ(found->GridViewSetting(), designed.AsString());
    // The all-records view of the same type keeps the comment pane.
    EXPECT_TRUE(Open(vstAllInfos)->GeneralViewSettingObj().ShowComment);
}

TEST_F(ViewSettingTest, AStoredAutomaticViewTypeOpensAsATreeOnlyForTypesWithParents)
{
    const auto &taskClass = static_cast<const TInfoObjectClass &>(TTask::ClassType());
    for (const int typeID : {NoteTypeID(), taskClass.InfoTypeID()})
        Exec(QStringLiteral("INSERT INTO T_ViewSetting (C_ID, C_UserID, C_InfoTypeID, C_ViewSettingType, "
                            "C_GridViewSetting) VALUES (GEN_ID(G_ViewSetting_ID, 1), 1, %1, 0, "
                            "'<TGridViewSetting GridViewType=\"0\"/>')")
                 .arg(typeID));
    EXPECT_EQ(Open(vstAllInfos)->GridViewSettingObj().GridViewType(), gvtTable);
    EXPECT_EQ(Open(vstAllInfos, NullID, taskClass.InfoTypeID())->GridViewSettingObj().GridViewType(), gvtTree);
}

TEST_F(ViewSettingTest, UnreadableOrBlankGeneralTextLeavesTheDefaults)
{
    // Kind 0 gets text that is not XML and kind 1 only blanks; the rows exist, so neither view is
    // new, yet both keep every default value.
    Exec(QStringLiteral("INSERT INTO T_ViewSetting (C_ID, C_UserID, C_InfoTypeID, C_ViewSettingType, "
                        "C_GeneralViewSetting) VALUES (GEN_ID(G_ViewSetting_ID, 1), 1, %1, 0, '<not xml')")
             .arg(NoteTypeID()));
    Exec(QStringLiteral("INSERT INTO T_ViewSetting (C_ID, C_UserID, C_InfoTypeID, C_ViewSettingType, "
                        "C_GeneralViewSetting) VALUES (GEN_ID(G_ViewSetting_ID, 1), 1, %1, 1, '  ')")
             .arg(NoteTypeID()));
    const TGeneralViewSettingRec defaults = NoteClass().DefaultGeneralViewSetting();
    for (const TViewSettingType type : {vstAllInfos, vstDeletedInfos}) {
        std::unique_ptr<TViewSetting> setting = Open(type);
        EXPECT_FALSE(setting->IsNew());
        EXPECT_EQ(setting->GeneralViewSettingObj().ShowComment, defaults.ShowComment);
        EXPECT_EQ(setting->GeneralViewSettingObj().CommentWidthPercent, defaults.CommentWidthPercent);
    }
}

TEST_F(ViewSettingTest, RestoreToDefaultResetsSubFoldersAndTheLastRecord)
{
    const int folder = NewFolder(QStringLiteral("Work"));
    std::unique_ptr<TViewSetting> view = Open(vstInfoFolder, folder);
    view->GeneralViewSettingObj().ShowRecordsOfSubFolders = false;
    view->GeneralViewSettingObj().LastSelectedRecordID = 12;
    view->GridViewSettingObj().SetGridViewType(gvtCard);
    view->Save();

    // The restore writes to the store, because the reopened object shows the defaults.
    TViewSettingManager(view.get()).RestoreToDefault();
    std::unique_ptr<TViewSetting> stored = Open(vstInfoFolder, folder);
    EXPECT_TRUE(stored->GeneralViewSettingObj().ShowRecordsOfSubFolders);
    EXPECT_EQ(stored->GeneralViewSettingObj().LastSelectedRecordID, NullID);
    EXPECT_EQ(stored->GridViewSettingObj().GridViewType(), gvtTable);
    // The restore also reset the object it was given, whose grid text equals the stored text.
    EXPECT_EQ(stored->GridViewSetting(), view->GridViewSetting());
}

TEST_F(ViewSettingTest, ApplyToAllViewsOfTheKindReachesEveryFolderAndTheOtherKinds)
{
    const int work = NewFolder(QStringLiteral("Work"));
    const int hidden = NewFolder(QStringLiteral("Old"));
    // Hidden by SQL to show that an invisible folder still receives the copy.
    Exec(QStringLiteral("UPDATE T_Folder SET C_Visible = 0 WHERE C_ID = %1").arg(hidden));
    const int sub = NewFolder(QStringLiteral("Projects"), work);
    // The type's default folder is one of the note folders, so it receives a copy too.
    const int defaultFolder = TInfoTypeMgr::Sole()->GetDefaultFolderID(NoteTypeID());
    // A folder of another type, which must get no row.
    NewFolder(QStringLiteral("Task folder"), NullID, static_cast<const TInfoObjectClass &>(TTask::ClassType()).InfoTypeID());

    std::unique_ptr<TViewSetting> source = Open(vstInfoFolder, work);
    source->GeneralViewSettingObj().CommentWidthPercent = 33;
    source->GeneralViewSettingObj().LastSelectedRecordID = 5;
    source->Save();
    // Writes the source's settings to the view of every note folder, plus kinds 0, 1 and 3 without
    // a folder, giving the expected list below.
    TViewSettingManager(source.get()).ApplyToAllCongenerViews();

    QStringList expected{QStringLiteral("0:-"), QStringLiteral("1:-"), QStringLiteral("3:-")};
    for (const int folder : {work, hidden, sub, defaultFolder})
        expected << QStringLiteral("2:%1").arg(folder);
    expected.sort();
    EXPECT_EQ(StoredViews(), expected);
    for (const int folder : {hidden, sub, defaultFolder}) {
        std::unique_ptr<TViewSetting> copy = Open(vstInfoFolder, folder);
        EXPECT_EQ(copy->GeneralViewSettingObj().CommentWidthPercent, 33);
        // The last selected record is copied along with the layout.
        EXPECT_EQ(copy->GeneralViewSettingObj().LastSelectedRecordID, 5);
    }
    // The search result view takes the panes as they are.
    EXPECT_EQ(Open(vstFindResults)->GeneralViewSettingObj().CommentWidthPercent, 33);
    // No row was written for tasks or any other record type.
    EXPECT_EQ(RowCount(QStringLiteral("C_InfoTypeID <> %1").arg(NoteTypeID())), 0);
}

TEST_F(ViewSettingTest, ApplyToSubFoldersReachesEveryLevelBelowOnly)
{
    const int top = NewFolder(QStringLiteral("Top"));
    const int child = NewFolder(QStringLiteral("Child"), top);
    const int grandChild = NewFolder(QStringLiteral("Grandchild"), child);
    // A top-level sibling, which must not receive a copy.
    NewFolder(QStringLiteral("Beside"));

    std::unique_ptr<TViewSetting> source = Open(vstInfoFolder, top);
    source->Save();
    // Copies to the child and the grandchild only; neither the sibling nor the default folder gets
    // a row.
    TViewSettingManager(source.get()).ApplyToAllSubFoldersViews();
    EXPECT_EQ(StoredViews(), (QStringList{QStringLiteral("2:%1").arg(top), QStringLiteral("2:%1").arg(child),
                                          QStringLiteral("2:%1").arg(grandChild)}));
}

TEST_F(ViewSettingTest, DeletingAFolderRemovesItsViewSetting)
{
    const int folder = NewFolder(QStringLiteral("Work"));
    Open(vstInfoFolder, folder)->Save();
    Open(vstAllInfos)->Save();
    ASSERT_EQ(RowCount(), 2);
    // Deleting the folder through its domain object removes that folder's row, and the all-records
    // row stays.
    TDomainObject::New<TFolder>(folder)->Delete();
    EXPECT_EQ(StoredViews(), QStringList{QStringLiteral("0:-")});
    // The gateway lookup finds no row ID for the deleted folder's view.
    EXPECT_EQ(TViewSettingGateway::GetViewSettingID(NoteTypeID(), vstInfoFolder, folder), NullID);
}

} // namespace ViewSettingTest
