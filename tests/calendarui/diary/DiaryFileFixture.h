#pragma once

// The test data file with diary entries, the diary's list page and its
// navigator panes registered, and a listener that plays the main window.
#include "tests/ui/data/RecordsFileFixture.h"

#include "calendarui/diary/DiaryViewForm.h"
#include "datafile/services/VxTimer.h"
#include "editors/EditorsLayer.h"
#include "platform/core/NullValues.h"
#include "records/notes/Diary.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QApplication>

#include <memory>

namespace DiaryFileFixture {

// The main window as a pane sees it: one diary list as its page. A refusal
// text makes the page refuse to be left with that reason.
class TDiaryTestListener : public IWorkPageNavigatorListener
{
public:
    TWorkPageBaseForm *PrepareWorkPage(const TWorkPageClass &) override
    {
        ++Prepared;
        return Page;
    }
    void ActivateWorkPage() override { ++Activated; }
    TWorkPageBaseForm *GetCurrWorkPage() override { return Page; }
    IWorkPageNavigator *GetActiveNavigator() override { return Active; }
    bool CheckCurrWorkPageData(QString &AErrMsg) override
    {
        if (!RefuseText.isEmpty()) {
            AErrMsg = RefuseText;
            return false;
        }
        return true;
    }
    void SaveCurrWorkPageData() override { ++Saved; }
    void SetWorkPageCaption(const QString &ACaption) override { Caption = ACaption; }

    TInfoViewBaseForm *Page = nullptr;
    IWorkPageNavigator *Active = nullptr;
    QString RefuseText;
    QString Caption;
    int Prepared = 0;
    int Activated = 0;
    int Saved = 0;
};

class DiaryFileTest : public RecordsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        RecordsFileTest::SetUpTestSuite();
        // The diary editor and its frame, the list's comment pane.
        RegisterEditorsLayer();
        TDiaryViewForm::Register();
    }
    static void TearDownTestSuite()
    {
        TInfoViewBaseForm::UnRegisterInfoViewForm(*InfoClassOf<TDiary>());
        UnregisterEditorsLayer();
        RecordsFileTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        RecordsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_Diary"));
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        if (TGeneralFileOptions *options = FileOptions()) {
            options->SetDiaryViewKind(dvkDateView);
            options->SetDiaryViewLastSelectedDateRangeKind(ddrkAll);
            options->SetDiaryViewLastSelectedYear(0);
            options->SetDiaryViewLastSelectedMonth(0);
        }
    }
    void TearDown() override
    {
        TVxTimer::SetClock({});
        RecordsFileTest::TearDown();
    }

    static TGeneralFileOptions *FileOptions()
    {
        TFileOptions *options = TFileOptions::Sole(false);
        return options && options->HasRow() ? options->GeneralFileOptionsObj() : nullptr;
    }

    static TDateTime D(int AYear, int AMonth, int ADay) { return TDateTimeConv::EncodeDate(AYear, AMonth, ADay); }

    // A diary entry saved through its mapper (its notices go out); its key.
    static int NewDiary(TDateTime ADate, const QString &ATitle = QString())
    {
        auto diary = TDomainObject::New<TDiary>();
        diary->SetDate(ADate);
        diary->SetTitle(ATitle.isEmpty() ? QStringLiteral("Entry") : ATitle);
        diary->Save();
        return diary->GetKey();
    }

    static void MoveDiary(int AKey, TDateTime ADate)
    {
        auto diary = TDomainObject::New<TDiary>(AKey);
        diary->SetDate(ADate);
        diary->Save();
    }

    // Today for the day-change notifier and everything that asks it.
    void SetToday(TDateTime ADate)
    {
        FNow = ADate + 0.5;
        TVxTimer::SetClock([this] { return FNow; });
    }

    // The titles of the rows the page lists, in title order.
    static QStringList ListedTitles(TInfoViewBaseForm *APage)
    {
        if (!APage->InfoViewDataSet() || !APage->InfoViewDataSet()->DataSet())
            return {};
        QStringList titles = Titles(APage->InfoViewDataSet()->DataSet());
        titles.sort();
        return titles;
    }

    TDateTime FNow = 0;
    TDialogScript FBoxes;
};

} // namespace DiaryFileFixture
