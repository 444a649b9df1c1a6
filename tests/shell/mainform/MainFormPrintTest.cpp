// Print and Export of a record list through the main window's commands: the
// report builder and the export dialog get the list's own source, its
// layout as it shows and its selection.
#include "persistence/views/GridColumnInfo.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/dataset/DataSource.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridTableView.h"
#include "records/contacts/Contact.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/customize/ViewSetting.h"
#include "tests/shell/mainform/MainFormTestSupport.h"
#include "ui/printing/KwPrinter.h"

#include <QtWidgets/QApplication>

namespace MainFormPrintTest {

// A function-local static, so the page class is built once and its reference stays valid for every
// test. It makes a TInfoViewBaseForm owned by the given widget, listing contacts.
const TWorkPageClass &ContactListClass()
{
    static const TWorkPageClass pageClass(
        QStringLiteral("TInfoViewBaseForm"), [](QWidget *AOwner) { return CreateForm<TInfoViewBaseForm>(AOwner); },
        static_cast<const TInfoObjectClass *>(&TContact::ClassType()));
    return pageClass;
}

// The report builder (answering a report), the print system and the export
// dialog: what they got.
class TListReportServices : public IReportBuilderForm, public IHtmlPrintSystemFactory, public IExportForm
{
public:
    class TPrintSystem : public IHtmlPrintSystem
    {
    public:
        // FCalls refers to the Calls list of the TListReportServices that created this object, so
        // it must not outlive that object.
        explicit TPrintSystem(QStringList &ACalls) : FCalls(ACalls) {}
        void Print() override { FCalls << QStringLiteral("print"); }
        void PrintPreview() override { FCalls << QStringLiteral("preview"); }
        void Navigate(const QString &) override {}
        void Print(const QString &) override {}
        void PrintPreview(const QString &) override {}
        void PageSetup() override {}
        QPageLayout PageLayout() const override { return Layout; }
        void SetPageLayout(const QPageLayout &AValue) override { Layout = AValue; }
        QPageLayout Layout;
        void AddOnReadyListener(const THtmlPrintSystemReadyEvent &) override {}
        void RemoveOnReadyListener(const THtmlPrintSystemReadyEvent &) override {}
        void AddOnProgressChangeListener(const THtmlPrintSystemProgressChange &) override {}
        void RemoveOnProgressChangeListener(const THtmlPrintSystemProgressChange &) override {}

    private:
        QStringList &FCalls;
    };

    // Registers this one object for all three services and sets the printer-presence test hook.
    // The destructor resets the hook and withdraws the services.
    TListReportServices()
    {
        TService<IReportBuilderForm>::Register(this);
        TService<IHtmlPrintSystemFactory>::Register(this);
        TService<IExportForm>::Register(this);
        TkwPrinter::SetPrinterPresenceForTests(1);
    }
    ~TListReportServices() override
    {
        TkwPrinter::SetPrinterPresenceForTests(-1);
        TService<IReportBuilderForm>::Register(nullptr);
        TService<IHtmlPrintSystemFactory>::Register(nullptr);
        TService<IExportForm>::Register(nullptr);
    }

    // Report builder: records its arguments under "builder" and returns a report file name. The
    // caller then prints through a print system from Create, which gives the expected "builder"
    // then "print" sequence.
    QString Execute(IHtmlPrintSystem *, int AInfoTypeID, QWidget *AOwner, const QList<int> &ASelectedKeys,
                    TGridViewSetting *AGridViewSetting, TDataSource *ADataSource, int AFolderID,
                    const QString &ATitle) override
    {
        Take(QStringLiteral("builder"), AInfoTypeID, AOwner, ASelectedKeys, AGridViewSetting, ADataSource, AFolderID,
             ATitle);
        return QStringLiteral("report.html");
    }
    // Every print system made here writes into the same Calls list, so its calls line up after the
    // builder's.
    std::unique_ptr<IHtmlPrintSystem> Create(QWidget *) override { return std::make_unique<TPrintSystem>(Calls); }
    // Export dialog: its arguments come in a different order from the builder's, but are recorded
    // the same way under "export".
    void Execute(int AInfoTypeID, const QString &ATitle, QWidget *AOwner, const QList<int> &ASelectedKeys,
                 TGridViewSetting *AGridViewSetting, TDataSource *ADataSource, int AFolderID) override
    {
        Take(QStringLiteral("export"), AInfoTypeID, AOwner, ASelectedKeys, AGridViewSetting, ADataSource, AFolderID,
             ATitle);
    }

    // Keeps only the latest call's arguments. It also reads the width of WatchedColumn at the
    // moment of the call, so the test can tell whether the layout it was handed already held the
    // new width.
    void Take(const QString &ACall, int AInfoTypeID, QWidget *AOwner, const QList<int> &ASelectedKeys,
              TGridViewSetting *AGridViewSetting, TDataSource *ADataSource, int AFolderID, const QString &ATitle)
    {
        Calls << ACall;
        InfoTypeID = AInfoTypeID;
        Owner = AOwner;
        SelectedKeys = ASelectedKeys;
        GridViewSetting = AGridViewSetting;
        DataSource = ADataSource;
        FolderID = AFolderID;
        Title = ATitle;
        TGridColumnInfo *column = AGridViewSetting ? AGridViewSetting->FindColumn(WatchedColumn) : nullptr;
        // -1 stands for no layout or no column of that name.
        WatchedWidth = column ? column->Width() : -1;
    }

    QStringList Calls;
    int InfoTypeID = 0;
    QWidget *Owner = nullptr;
    QList<int> SelectedKeys;
    TGridViewSetting *GridViewSetting = nullptr;
    TDataSource *DataSource = nullptr;
    int FolderID = 0;
    QString Title;
    QString WatchedColumn;
    // Filled by Take; it stays -1 until a call finds the watched column.
    int WatchedWidth = -1;
};

// Saves a new contact and returns its key; the test deletes these contacts when it ends.
int NewPrintContact(const QString &AName)
{
    auto contact = TDomainObject::New<TContact>();
    contact->SetFullName(AName);
    contact->Save();
    return contact->GetKey();
}

} // namespace MainFormPrintTest

using namespace MainFormPrintTest;

TEST_F(MainFormTest, PrintAndExportOfAListHandOnItsSourceLayoutAndSelection)
{
    TListReportServices services;
    TTestNavigators navigators;
    // The test navigators open this contact-list class as the current work page once the file is
    // opened.
    TTestNavigator::PageClass = &ContactListClass();
    OpenFile();
    const int ann = NewPrintContact(QStringLiteral("Ann Print"));
    const int bob = NewPrintContact(QStringLiteral("Bob Print"));
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    auto *page = qobject_cast<TInfoViewBaseForm *>(main->GetCurrWorkPage());
    ASSERT_TRUE(page);
    page->ShowAllInfos();
    // Processing events lets the list fill before SelectAll, and again afterwards so the selection
    // reaches the page.
    QApplication::processEvents();
    TcxGridTableView *view = page->grdListMainView;
    view->SelectAll();
    QApplication::processEvents();
    ASSERT_TRUE(page->ViewSetting());

    // A column the user just widened: the layout handed on shows it so.
    TcxCustomGridTableItem *watched = nullptr;
    // Picks the first visible column, so the width change is one the shown layout can reflect.
    for (int i = 0; i < view->ItemCount() && !watched; ++i)
        if (view->Items(i)->Visible())
            watched = view->Items(i);
    ASSERT_TRUE(watched);
    // Widens the column by 37. The width Take read is compared with the new Width() below, not
    // with the old one.
    watched->SetWidth(watched->Width() + 37);
    services.WatchedColumn = watched->Name();

    TBarAction *print = main->alMain->ActionByName(QStringLiteral("actFilePrint"));
    ASSERT_TRUE(print->isVisible());
    EXPECT_EQ(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    print->trigger();
    // The owner, data source and layout must be the page's own objects. The width check proves the
    // change made at the width step was in the layout when it was handed on.
    EXPECT_EQ(services.Calls, (QStringList{QStringLiteral("builder"), QStringLiteral("print")}));
    EXPECT_EQ(services.InfoTypeID, InfoTypeIDOf(TContact::ClassType()));
    EXPECT_EQ(services.Owner, main);
    EXPECT_EQ(services.DataSource, &page->dsInfo);
    EXPECT_EQ(services.GridViewSetting, &page->ViewSetting()->GridViewSettingObj());
    EXPECT_EQ(services.WatchedWidth, watched->Width());
    QList<int> keys = services.SelectedKeys;
    // The keys are sorted so the comparison does not depend on the order the selection gives them.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<int>{ann, bob}));
    // A list print hands on no title.
    EXPECT_TRUE(services.Title.isEmpty());

    // Clearing the calls makes the export's record stand on its own.
    services.Calls.clear();
    TBarAction *exportAction = main->alMain->ActionByName(QStringLiteral("actToolsExport"));
    ASSERT_TRUE(exportAction->isVisible());
    exportAction->trigger();
    EXPECT_EQ(services.Calls, QStringList{QStringLiteral("export")});
    EXPECT_EQ(services.DataSource, &page->dsInfo);
    EXPECT_EQ(services.SelectedKeys.size(), 2);

    // Without the report builder Print reaches nothing on a list (no
    // rich-text editor has the cursor); the grid's page can still be set up.
    TService<IReportBuilderForm>::Register(nullptr);
    // UpdateActions works out the enabled states again now that the builder is withdrawn. Page
    // setup stays enabled because it needs no builder.
    main->alMain->UpdateActions();
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(main->alMain->ActionByName(QStringLiteral("actFilePrintPreview"))->isEnabled());
    EXPECT_TRUE(main->alMain->ActionByName(QStringLiteral("actFilePageSetup"))->isEnabled());
    // Registering the builder again shows that the enabled state is worked out anew on each
    // update.
    TService<IReportBuilderForm>::Register(&services);
    main->alMain->UpdateActions();
    EXPECT_TRUE(print->isEnabled());

    // Deletes the two contacts so the data file keeps none of this test's records.
    TDomainObject::New<TContact>(ann)->Delete();
    TDomainObject::New<TContact>(bob)->Delete();
}
