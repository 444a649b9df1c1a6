#pragma once

// The test data file with the editors layer registered (the list pages and
// all-fields panes of the other record types among it), and helpers that
// switch the file's "hide passwords in lists" setting as the main window's
// command does.
#include "tests/ui/data/RecordsFileFixture.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "editors/EditorsLayer.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/workpage/WorkPageClass.h"

#include <QtWidgets/QApplication>

#include <memory>

namespace OtherListsFixture {

class OtherListsFileTest : public RecordsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        RecordsFileTest::SetUpTestSuite();
        RegisterEditorsLayer();
    }
    static void TearDownTestSuite()
    {
        UnregisterEditorsLayer();
        RecordsFileTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        RecordsFileTest::SetUp();
        for (const char *table : {"T_Password", "T_SoftRegCode", "T_EmailAccount", "T_FTPAccount", "T_FavoriteURL",
                                  "T_StickyNote", "T_ViewSetting"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        SetHidePasswordInView(true);
    }
    void TearDown() override
    {
        FPages.clear();
        SetHidePasswordInView(true);
        RecordsFileTest::TearDown();
    }

    // The setting changed and announced, as the main window's command does.
    static void SetHidePasswordInView(bool AValue)
    {
        TFileOptions::Sole()->GeneralFileOptionsObj()->SetHidePasswordInView(AValue);
        TOptionsNotificationMgr::Sole()->OptionsModified(TOptionsKinds{okHidePassword});
    }

    // The registered list page of the record class, shown with every record.
    TInfoViewBaseForm *ShowPage(const TInfoObjectClass &AInfoClass)
    {
        const TWorkPageClass *pageClass = TInfoViewBaseForm::GetInfoViewForm(AInfoClass);
        if (!pageClass)
            return nullptr;
        auto *page = qobject_cast<TInfoViewBaseForm *>(pageClass->Create(nullptr));
        FPages.emplace_back(page);
        page->resize(900, 600);
        page->show();
        page->ShowAllInfos();
        QApplication::processEvents();
        return page;
    }

    std::vector<std::unique_ptr<TInfoViewBaseForm>> FPages;
};

} // namespace OtherListsFixture
