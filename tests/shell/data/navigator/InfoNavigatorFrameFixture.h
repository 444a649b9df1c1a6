/*
 * Sets up a test fixture that runs a navigator pane for the note type against the records file,
 * with a note-list page standing in for the main window's page. SetUp clears saved view settings
 * and every non-default folder, resets the note type's folder options, registers the note-list
 * page class and creates one page, which the listener then hands out. Navigator() builds a fresh
 * pane on each call, connects it to the listener and sets its type. The helpers save folders
 * straight to the store or select tree nodes. Select dereferences the pane, so Navigator() must
 * run first.
 */
#pragma once

// The navigator pane of the note type over the test data file, with a note
// list as the main window's page.
#include "tests/ui/data/RecordsFileFixture.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "platform/core/NullValues.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/types/Folder.h"
#include "shell/navigator/InfoNavigatorFrame.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "ui/folders/FolderUtils.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

#include <memory>

namespace InfoNavigatorFrameFixture {

// The main window as the pane sees it: one note list as its page.
class TTestNavigatorListener : public IWorkPageNavigatorListener
{
public:
    // Counts each call and always returns the same page, so a test can check whether an action
    // asked for a page, as when it compares Prepared before and after collapsing and expanding.
    TWorkPageBaseForm *PrepareWorkPage(const TWorkPageClass &) override
    {
        ++Prepared;
        return Page;
    }
    void ActivateWorkPage() override { ++Activated; }
    TWorkPageBaseForm *GetCurrWorkPage() override { return Page; }
    IWorkPageNavigator *GetActiveNavigator() override { return Active; }
    // Refuses only while RefuseText is non-empty, and hands that text back as the error message;
    // with it empty the page's data is always accepted.
    bool CheckCurrWorkPageData(QString &AErrMsg) override
    {
        if (!RefuseText.isEmpty()) {
            AErrMsg = RefuseText;
            return false;
        }
        return true;
    }
    void SaveCurrWorkPageData() override { ++Saved; }
    // Keeps only the latest caption, for example the default folder's name or the type's
    // all-records title.
    void SetWorkPageCaption(const QString &ACaption) override { Caption = ACaption; }

    // Page is set once by SetUp, and Active is set each time Navigator() creates a pane.
    TInfoViewBaseForm *Page = nullptr;
    IWorkPageNavigator *Active = nullptr;
    QString RefuseText;
    QString Caption;
    int Prepared = 0;
    int Activated = 0;
    int Saved = 0;
};

class InfoNavigatorFrameFixtureTest : public RecordsFileTest
{
protected:
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        // The WHERE clause keeps the default folder rows, so each test starts with the default
        // folder as the only folder.
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
        // The options are reset only when the options object exists and has a row: no folder
        // remembered as last selected, sorting by name, and hidden folders not shown.
        if (TFileOptions *options = TFileOptions::Sole(false); options && options->HasRow()) {
            options->GeneralFileOptionsObj()->SetInfoViewLastSelectedFolderID(NoteClass(), NullID);
            options->GeneralFileOptionsObj()->SetInfoFolderSortKind(NoteClass(), ifskByName);
            options->GeneralFileOptionsObj()->SetInfoFolderShowHidden(NoteClass(), false);
        }
        // Static, so it is built once per process but registered again in every SetUp, matching
        // the unregistration in TearDown.
        static const TWorkPageClass notesPage(
            QStringLiteral("TInfoViewBaseForm"),
            [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TInfoViewBaseForm>(AOwner); },
            &NoteClass());
        TInfoViewBaseForm::RegisterInfoViewForm(notesPage);
        FPage.reset(CreateForm<TInfoViewBaseForm>());
        FPage->SetInfoClass(&NoteClass());
        FListener.Page = FPage.get();
    }
    void TearDown() override
    {
        // The pane goes before the page it was wired to through the listener, and the page class
        // is unregistered last.
        FNavigator.reset();
        FPage.reset();
        TInfoViewBaseForm::UnRegisterInfoViewForm(NoteClass());
    }

    // Each call replaces any earlier pane. The listener and Active are set before the info type,
    // because tests look up folder nodes right after this returns.
    TInfoNavigatorFrame *Navigator()
    {
        FNavigator.reset(CreateForm<TInfoNavigatorFrame>());
        FNavigator->SetListener(&FListener);
        FListener.Active = FNavigator.get();
        FNavigator->SetInfoTypeID(NoteTypeID());
        return FNavigator.get();
    }

    // Saves the folder directly and returns its new key. The NullID default places it at the top
    // level.
    static int NewFolder(const QString &AName, int AParentID = NullID)
    {
        auto folder = TDomainObject::New<TFolder>();
        folder->SetName(AName);
        folder->SetInfoTypeID(NoteTypeID());
        folder->SetParentID(AParentID);
        folder->Save();
        return folder->GetKey();
    }

    static void Rename(int AFolderID, const QString &AName)
    {
        auto folder = TDomainObject::New<TFolder>(AFolderID);
        folder->SetName(AName);
        folder->Save();
    }

    static QStringList TopLevelNames(QTreeWidget *ATree)
    {
        QStringList names;
        for (int i = 0; i < ATree->topLevelItemCount(); ++i)
            names << ATree->topLevelItem(i)->text(0);
        return names;
    }

    // If the key has no node in the tree, FindNode's result is still passed to setCurrentItem
    // unchanged.
    void Select(int AFolderID)
    {
        FNavigator->tvInfoFolder->setCurrentItem(TFolderUtils::FindNode(FNavigator->tvInfoFolder, AFolderID));
    }

    TTestNavigatorListener FListener;
    std::unique_ptr<TInfoViewBaseForm> FPage;
    std::unique_ptr<TInfoNavigatorFrame> FNavigator;
    // Tests read its Messages to see message-box texts and set its Steps to drive a dialog that
    // opens during a command.
    TDialogScript FBoxes;
};

} // namespace InfoNavigatorFrameFixture
