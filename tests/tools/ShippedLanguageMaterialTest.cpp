// The Chinese (Simplified) language with the material that ships beside the
// program for it: its regional defaults ("Local.ini"), region table, holiday
// files and tips, taken from the program folder of this build as the
// program finds them, and used through the windows a person uses.
#include "tests/tools/ToolsTestSupport.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarLayer.h"
#include "calendar/CalendarMgr.h"
#include "calendar/events/Event.h"
#include "calendar/holidays/HolidayFileImporter.h"
#include "calendar/holidays/HolidayFileParser.h"
#include "calendar/recurrence/RecurrencePatternBase.h"
#include "calendarui/CalendarUiLayer.h"
#include "calendarui/ContactAllFieldsFrame.h"
#include "editors/EditContactForm.h"
#include "editors/EditorsLayer.h"
#include "editors/KwDBCheckBox.h"
#include "editors/KwDBComboBox.h"
#include "editors/RegionManager.h"
#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/app/Local.h"
#include "foundation/options/Options.h"
#include "platform/core/StringList.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/files/UTF8IniFile.h"
#include "platform/ini/IniFile.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/editors/CxImageComboBox.h"
#include "platform/editors/CxPopupEdit.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridTableView.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/names/AbbrArithmeticFactory.h"
#include "records/contacts/ContactFieldTypes.h"
#include "records/contacts/StoreContactOptions.h"
#include "records/names/SurnameManager.h"
#include "records/names/SurnameManagerFactory.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/mainform/MainForm.h"
#include "shell/workpage/NullWorkPageForm.h"
#include "shell/Service.h"
#include "editors/EditInfoFormsCreatorThread.h"
#include "tools/ToolsLayer.h"
#include "tools/options/CalendarOptionsFrame.h"
#include "ui/KwCreateForm.h"
#include "ui/dates/KwDBDateEdit.h"
#include "ui/dates/KwDateEditPopupControl.h"
#include "ui/dialogs/KwOpenDialog.h"
#include "tests/support/TestText.h"

#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtPrintSupport/QPrintPreviewDialog>

namespace ShippedLanguageMaterialTest {

TDateTime Day(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

QString DayText(TDateTime ADate)
{
    return TDateTimeConv::ToQDateTime(ADate).date().toString(Qt::ISODate);
}

// Mid-Autumn Festival, the 15th day of the 8th lunar month, as the published
// Chinese calendar tables give it.
const QList<QDate> CMidAutumn = {
    QDate(2024, 9, 17), QDate(2025, 10, 6), QDate(2026, 9, 25), QDate(2027, 9, 15), QDate(2028, 10, 3),
    QDate(2029, 9, 22), QDate(2030, 9, 12), QDate(2031, 10, 1), QDate(2032, 9, 19), QDate(2033, 9, 8),
    QDate(2034, 9, 27), QDate(2035, 9, 16),
};

// The tips of a tips file that the program shows, in their order.
QStringList ShownTips(const QString &AFile)
{
    TUTF8IniFile tips(AFile);
    QStringList result;
    const QStringList names = tips.ReadString(QStringLiteral("Filter"), QStringLiteral("Contacts"), QString())
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &name : tips.ReadSection(QStringLiteral("Tips")))
        if (names.contains(name))
            result << tips.ReadString(QStringLiteral("Tips"), name, QString());
    return result;
}

// A menu text as a tip names it: without its accelerator ("&x", "(&X)") and
// its ellipsis.
QString PlainMenuText(QString AText)
{
    static const QRegularExpression accelerator(QStringLiteral("\\(&.\\)"));
    AText.remove(accelerator);
    AText.remove(QLatin1Char('&'));
    AText.remove(QStringLiteral("..."));
    AText.remove(QChar(0x2026));
    return AText.trimmed();
}

// The items of each menu of the main menu, by the menu's title: each with
// whether it shows when the menus open on one of the pages seen.
using TMenuItems = QMap<QString, QMap<QString, bool>>;

void AddMenuItems(QMenuBar *ABar, TMenuItems &AItems)
{
    for (QAction *title : ABar->actions()) {
        if (!title->menu() || !title->isVisible())
            continue;
        Q_EMIT title->menu()->aboutToShow();
        QMap<QString, bool> &items = AItems[PlainMenuText(title->text())];
        for (QAction *item : title->menu()->actions())
            if (!item->isSeparator())
                items[PlainMenuText(item->text())] |= item->isVisible();
    }
}

// The menu paths ("Tools > Import") of the tips that the main menu does not
// show: the item of a menu of that title whose text is the longest that the
// tip goes on with must show.
QStringList MissingMenuPaths(const TMenuItems &AItems, const QStringList &ATips)
{
    static const QRegularExpression path(QStringLiteral("(\\p{L}+) > "));
    QStringList missing;
    for (const QString &tip : ATips) {
        for (const QRegularExpressionMatch &match : path.globalMatch(tip)) {
            const QString rest = tip.mid(match.capturedEnd());
            const QMap<QString, bool> items = AItems.value(match.captured(1));
            QString named;
            for (auto item = items.cbegin(); item != items.cend(); ++item)
                if (!item.key().isEmpty() && rest.startsWith(item.key()) && item.key().size() > named.size())
                    named = item.key();
            if (named.isEmpty() || !items.value(named))
                missing << match.captured(1) + QStringLiteral(" > ") + rest.left(24);
        }
    }
    return missing;
}

// The program folder with the language folder of this build, as it ships.
class ShippedLanguageMaterialTest : public ToolsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        // The calendar rows of a new file, the lunar one among them.
        RegisterCalendarLayer();
        ToolsFileTest::SetUpTestSuite();
        TMainForm::Register();
        RegisterEditorsLayer();
        RegisterToolsLayer();
        RegisterCalendarUiLayer();
        TAppSplitUtils::RegisterDefaultInfoType(&TContact::ClassType());
        // The contact record reads the options store, as in the program.
        TStoreContactOptions::Register();
    }
    static void TearDownTestSuite()
    {
        TStoreContactOptions::Unregister();
        TAppSplitUtils::RegisterDefaultInfoType(nullptr);
        TNullWorkPageForm::Free();
        ToolsFileTest::TearDownTestSuite();
        UnregisterCalendarLayer();
    }

    void SetUp() override
    {
        ToolsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_Reminder"));
        Exec(QStringLiteral("DELETE FROM T_Event"));
        ASSERT_TRUE(FProgram.isValid());
        TAppInfo::OverrideExePath(FProgram.path() + QLatin1Char('/'));
        ASSERT_EQ(CopyFolderFiles(QStringLiteral(QAB_PROGRAM_LANGUAGE_DIR), TAppInfo::LanguagePath()), QString());
        // Nothing chosen in the options yet: the language's defaults apply.
        TCustomIniFile &options = TOptions::Sole()->IniFile();
        for (const char *key : {"EnterContactNameKind", "EnterPartialNameOrder", "DefaultFullNameOrder",
                                "DefaultCountry", "AbbrArithmetic", "SurnameManager", "IM1Title", "IM2Title",
                                "IM3Title", "IM4Title"})
            options.DeleteKey(QStringLiteral("Contact"), QString::fromLatin1(key));
        options.DeleteKey(QStringLiteral("Calendar"), QStringLiteral("SpareCalendar"));
    }
    void TearDown() override
    {
        TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
        TEditInfoFormRegistry::Sole()->CloseAll();
        TUIUtils::SetMainForm(nullptr);
        delete FMainForm.data();
        Settle();
        TAppInfo::OverrideExePath(QString());
        ToolsFileTest::TearDown();
    }

    static void UseChinese() { TkwMultiLang::Sole()->Localize(QStringLiteral("Chinese_Simpl.lng")); }
    static int LunarCalendarID() { return TCalendarMgr::Sole()->ItemByCalendarGUID(CLunarCalendarGUID)->GetKey(); }

    TMainForm *ShownMainForm()
    {
        FMainForm = CreateForm<TMainForm>();
        TUIUtils::SetMainForm(FMainForm);
        FMainForm->resize(1000, 700);
        FMainForm->show();
        FMainForm->AfterOpenFile();
        Settle();
        return FMainForm;
    }

    QTemporaryDir FProgram;
    QPointer<TMainForm> FMainForm;
};

TEST_F(ShippedLanguageMaterialTest, ChineseBringsItsRegionalDefaultsRegionTableAndHolidays)
{
    UseChinese();
    EXPECT_EQ(TLocal::GetLocalPath(), TAppInfo::LanguagePath() + QStringLiteral("Chinese_Simpl/"));
    EXPECT_EQ(TLocal::GetHolidayPath(), TAppInfo::LanguagePath() + QStringLiteral("Chinese_Simpl/Holiday/"));

    // Names: family name first, entered first, no middle name; the Chinese
    // surname table and pinyin initials.
    TOptions *options = TOptions::Sole();
    EXPECT_EQ(options->GetEnterContactNameKind(), ecnkEnterPartialName);
    EXPECT_EQ(options->GetEnterPartialNameOrder(), epnoLastNameFirstName);
    EXPECT_EQ(options->GetDefaultFullNameOrder(), fnoLFCompact);
    EXPECT_FALSE(TLocal::Sole()->SupportsMiddleName());
    const std::unique_ptr<TSurnameManager> surnames =
        TSurnameManagerFactory::CreateSurnameManager(options->GetSurnameManagerGUIDString());
    ASSERT_NE(surnames, nullptr);
    EXPECT_TRUE(surnames->IsSurname(QStringLiteral("欧阳")));
    EXPECT_NE(TAbbrArithmeticFactory::CreateAbbrArithmetic(options->GetAbbrArithmeticGUIDString()), nullptr);
    EXPECT_EQ(options->GetIMTitle(1), QStringLiteral("QQ"));
    EXPECT_EQ(options->GetIMTitle(2), QStringLiteral("微信"));

    // The lunar calendar is the spare one, and any calendar may be chosen.
    EXPECT_TRUE(options->GetAllowUseAllCalendars());
    EXPECT_TRUE(options->GetHasSpareCalendar());
    EXPECT_EQ(options->GetSpareCalendarGUID(), CLunarCalendarGUID);
    ASSERT_NE(TCalendarMgr::Sole()->GetSpareCalendar(), nullptr);
    EXPECT_EQ(TCalendarMgr::Sole()->GetSpareCalendar()->GetKey(), LunarCalendarID());
    // Tools > Options > Calendar offers it, chosen.
    {
        const std::unique_ptr<TCalendarOptionsFrame> page(CreateForm<TCalendarOptionsFrame>(nullptr));
        page->Initialize();
        EXPECT_TRUE(page->cbUseSpareCalendar->isVisibleTo(page.get()));
        EXPECT_TRUE(page->cbUseSpareCalendar->isChecked());
        EXPECT_TRUE(page->cbCalendarList->isVisibleTo(page.get()));
        EXPECT_EQ(page->cbCalendarList->currentData().toInt(), LunarCalendarID());
    }

    // China first, its provinces and their cities; the default country is one
    // of the table's.
    EXPECT_EQ(options->GetDefaultCountry(), QStringLiteral("中国"));
    const TRegionManager regions;
    TStringList list;
    regions.GetCountries(list);
    ASSERT_GT(list.Count(), 4);
    EXPECT_EQ(list.Get(0), QStringLiteral("中国"));
    EXPECT_EQ(regions.GetCountryByLangID(2052), QStringLiteral("中国"));
    EXPECT_EQ(regions.GetCountryCode(QStringLiteral("中国")), QStringLiteral("CN"));
    regions.GetStates(QStringLiteral("中国"), list);
    EXPECT_EQ(list.Count(), 31);
    EXPECT_GE(list.IndexOf(QStringLiteral("广东省")), 0);
    EXPECT_GE(list.IndexOf(QStringLiteral("新疆维吾尔自治区")), 0);
    for (int i = 0; i < list.Count(); ++i) {
        TStringList cities;
        regions.GetCities(QStringLiteral("中国"), list.Get(i), cities);
        EXPECT_GT(cities.Count(), 0) << list.Get(i).toStdString();
    }
    EXPECT_EQ(regions.GetZipCode(QStringLiteral("中国"), QStringLiteral("广东省"), QStringLiteral("深圳市")),
              QStringLiteral("518000"));
    EXPECT_EQ(regions.GetAreaCode(QStringLiteral("中国"), QStringLiteral("北京市"), QStringLiteral("北京市")),
              QStringLiteral("010"));

    // Both holiday files are offered.
    QStringList holidayFiles = QDir(TLocal::GetHolidayPath()).entryList({QStringLiteral("*.vhl")});
    EXPECT_EQ(holidayFiles, (QStringList{QStringLiteral("PublicHolidays.vhl"),
                                         QStringLiteral("TraditionalFestivals.vhl")}));
    const IHolidayFileInfoPtr publicHolidays =
        THolidayFileParser::Parse(TLocal::GetHolidayPath() + QStringLiteral("PublicHolidays.vhl"));
    ASSERT_NE(publicHolidays, nullptr);
    EXPECT_EQ(publicHolidays->GetTitle(), QStringLiteral("中国公历节日"));
    EXPECT_EQ(publicHolidays->GetHolidayInfos().size(), 12);
}

// The English "Local.ini" states what holds without it.
TEST_F(ShippedLanguageMaterialTest, TheEnglishLocalIniStatesTheDefaultsThatHoldWithoutIt)
{
    TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
    TLocal *local = TLocal::Sole();
    local->AppLanguageChanged();
    const QString file = TLocal::GetLocalIniFile();
    ASSERT_EQ(file, TAppInfo::LanguagePath() + QStringLiteral("English/Local.ini"));
    EXPECT_EQ(TIniFile(file).ReadSection(QStringLiteral("General")).size(), 14);
    const auto values = [local] {
        return QStringList{local->DefaultFileName(),
                           local->DefaultCountry(),
                           QString::number(local->DefaultEnterContactNameKind()),
                           QString::number(local->DefaultEnterPartialNameOrder()),
                           QString::number(local->DefaultFullNameOrder()),
                           QString::number(local->SupportsMiddleName()),
                           local->DefaultIM1Title(),
                           local->DefaultIM2Title(),
                           local->DefaultIM3Title(),
                           local->DefaultIM4Title(),
                           local->DefaultAbbrArithmeticGUIDString(),
                           local->DefaultSurnameManagerGUIDString(),
                           local->DefaultSpareCalendarGUIDString(),
                           QString::number(local->AllowUseAllCalendars()),
                           local->ProductWebsiteURL(),
                           local->SupportEmail()};
    };
    const QStringList stated = values();
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(values(), stated);
}

// The main window closes the file as it goes: each test that shows it is a
// suite of its own, which opens the file again.
class TipsOfTheMainWindowTest : public ShippedLanguageMaterialTest
{};

// Every menu command a tip of either language names shows in the main menu
// of that language, on the contact list or the recycle bin.
TEST_F(TipsOfTheMainWindowTest, TheTipsNameOnlyMenuCommandsThatAreThere)
{
    TMainForm *main = ShownMainForm();
    for (const char *language : {"English", "Chinese_Simpl"}) {
        SCOPED_TRACE(language);
        TkwMultiLang::Sole()->Localize(QString::fromLatin1(language) + QStringLiteral(".lng"));
        Settle();
        const QStringList tips = ShownTips(TAppInfo::LanguagePath() + QString::fromLatin1(language) + QStringLiteral(".tip"));
        EXPECT_GE(tips.size(), 10);
        int paths = 0;
        for (const QString &tip : tips)
            paths += tip.count(QStringLiteral(" > "));
        EXPECT_GT(paths, 0);  // the tips do name menu commands
        // The menus on the contact list and on the recycle bin.
        TMenuItems menus;
        main->ShowWorkPage(wpkRecycleBin, NullID);
        Settle();
        AddMenuItems(main->menuBar(), menus);
        main->ShowWorkPage(wpkInfo, ContactTypeID());
        Settle();
        AddMenuItems(main->menuBar(), menus);
        const QStringList missing = MissingMenuPaths(menus, tips);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
    }
}

// The festivals of the traditional holiday file, imported, fall on the days
// of the published lunar calendar tables, three years running.
TEST_F(ShippedLanguageMaterialTest, TheTraditionalFestivalsFallOnTheirLunarDays)
{
    UseChinese();
    // Read as in 2024: the rules start in (lunar) 2023.
    const IHolidayFileInfoPtr festivals =
        THolidayFileParser::Parse(TLocal::GetHolidayPath() + QStringLiteral("TraditionalFestivals.vhl"), 2024);
    ASSERT_NE(festivals, nullptr);
    EXPECT_EQ(festivals->GetTitle(), QStringLiteral("中国传统节日"));
    for (THolidayInfo &holiday : festivals->GetHolidayInfos()) {
        EXPECT_EQ(holiday.CalendarID, LunarCalendarID()) << holiday.HolidayName.toStdString();
        holiday.Checked = true;
    }
    ASSERT_EQ(THolidayFileImporter::Execute({festivals}, nullptr, false, 5, false), 8);

    struct TFestival
    {
        const char *Name;
        QList<QDate> Days;  // 2024, 2025, 2026
    };
    const TFestival expected[] = {
        {"春节", {QDate(2024, 2, 10), QDate(2025, 1, 29), QDate(2026, 2, 17)}},
        {"元宵节", {QDate(2024, 2, 24), QDate(2025, 2, 12), QDate(2026, 3, 3)}},
        {"端午节", {QDate(2024, 6, 10), QDate(2025, 5, 31), QDate(2026, 6, 19)}},
        {"七夕节", {QDate(2024, 8, 10), QDate(2025, 8, 29), QDate(2026, 8, 19)}},
        {"中秋节", {CMidAutumn[0], CMidAutumn[1], CMidAutumn[2]}},
        {"重阳节", {QDate(2024, 10, 11), QDate(2025, 10, 29), QDate(2026, 10, 18)}},
        {"腊八节", {QDate(2024, 1, 18), QDate(2025, 1, 7), QDate(2026, 1, 26)}},
        // The last day of the twelfth month: its 29th in 2025, its 30th in 2024.
        {"除夕", {QDate(2024, 2, 9), QDate(2025, 1, 28), QDate(2026, 2, 16)}},
    };
    for (const TFestival &festival : expected) {
        SCOPED_TRACE(festival.Name);
        const QVariant key = Scalar(QStringLiteral("SELECT C_ID FROM T_Event WHERE C_Subject = %1")
                                        .arg(GetCurrConnection()->StrToSQL(QString::fromUtf8(festival.Name))));
        ASSERT_TRUE(key.isValid() && !key.isNull());
        const std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(key.toInt());
        const TRecurrencePatternBase *engine = event->GetRecurrencePatternObj();
        ASSERT_NE(engine, nullptr);
        QStringList days;
        for (int year : {2024, 2025, 2026})
            days << DayText(engine->GetThisOrNextDueDate(Day(year, 1, 1)));
        QStringList published;
        for (const QDate &day : festival.Days)
            published << day.toString(Qt::ISODate);
        EXPECT_EQ(days.join(u' ').toStdString(), published.join(u' ').toStdString());
    }
}

// A person using the program in Chinese: 姓 and 名 make the full name family
// first, a birthday on the lunar calendar reminds on the right Gregorian
// days, and the search box finds the contact by its pinyin initials as typed.
class ChineseContactRoadTest : public ShippedLanguageMaterialTest
{};

TEST_F(ChineseContactRoadTest, AChineseContactWithALunarBirthdayThroughTheEditorAndTheSearchBox)
{
    NewContact(QStringLiteral("Ann Baker"));
    NewContact(QStringLiteral("张伟"));
    TMainForm *main = ShownMainForm();
    const auto newContact = [] {
        auto *editor = static_cast<TEditContactForm *>(TEditInfoBaseForm::ExecuteForNew(
            nullptr, static_cast<const TInfoObjectClass &>(TContact::ClassType()), NullID, nullptr));
        Settle();
        return editor;
    };
    // The hidden contact editor the program makes once the file is open,
    // made while the program is in English.
    IEditInfoFormsCreatorThread *creator = TService<IEditInfoFormsCreatorThread>::Get();
    ASSERT_NE(creator, nullptr);
    creator->Create();
    QPointer<TEditContactForm> english;
    for (int i = 0; i < 50 && !english; ++i) {
        QTest::qWait(10);
        for (TEditInfoBaseForm *editor : TEditInfoFormRegistry::Sole()->Forms())
            if (auto *contact = dynamic_cast<TEditContactForm *>(editor))
                english = contact;
    }
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->edtBirthday->CalendarList(), nullptr);
    UseChinese();

    TEditContactForm *form = newContact();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form, english.data());
    // The family name comes first, the countries are the language's.
    EXPECT_EQ(form->GetFirstFocusControl(), form->edtLastName);
    EXPECT_EQ(form->cboCountry->Items().value(0), QStringLiteral("中国"));
    const auto type = [](QLineEdit *AEdit, const QString &AText) {
        AEdit->setText(AText);
        AEdit->setModified(true);
        emit AEdit->editingFinished();
    };
    type(form->edtLastName, QStringLiteral("王"));
    type(form->edtFirstName, QStringLiteral("小明"));
    EXPECT_EQ(form->Contact()->GetFullName(), QStringLiteral("王小明"));
    EXPECT_EQ(form->Contact()->GetHomeCountry(), QStringLiteral("中国"));

    // The birthday: the lunar calendar from the list beside the date, then
    // 1990, the eighth month, the fifteenth day from its drop-down.
    TkwDBDateEdit *birthday = form->edtBirthday;
    ASSERT_NE(birthday->CalendarList(), nullptr);
    const int lunar = birthday->CalendarList()->IndexOfValue(LunarCalendarID());
    ASSERT_GE(lunar, 0);
    birthday->CalendarList()->setCurrentIndex(lunar);
    Q_EMIT birthday->CalendarList()->activated(lunar);
    ASSERT_TRUE(birthday->CalendarMode());
    birthday->PopupEdit()->DropDown();
    TkwDateEditPopupControl *popup = birthday->PopupControl();
    ASSERT_NE(popup, nullptr);
    popup->FYearList->setCurrentIndex(popup->FYearList->findData(1990));
    popup->FMonthList->setCurrentIndex(popup->FMonthList->findData(8));
    popup->FDayList->setCurrentIndex(popup->FDayList->findData(15));
    popup->FOK->click();
    EXPECT_EQ(DayText(birthday->Date()), QStringLiteral("1990-10-03"));
    form->cbRemindBirthday->click();
    form->alMain()->ActionByName(QStringLiteral("actFileSave"))->trigger();
    Settle();
    const int key = form->Contact()->GetKey();
    ASSERT_NE(key, NullID);

    // Stored with its calendar and its initials.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_BirthdayCalendarID FROM T_Contact WHERE C_ID = %1").arg(key)).toInt(),
              LunarCalendarID());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_FullNameAbbr FROM T_Contact WHERE C_ID = %1").arg(key)).toString(),
              QStringLiteral(";wxm;"));

    // The birthday event recurs on the 15th day of the 8th lunar month.
    const std::unique_ptr<TEvent> event = TEvent::Create(key, atBirthday, false);
    ASSERT_FALSE(event->IsNew());
    const TRecurrencePatternBase *engine = event->GetRecurrencePatternObj();
    ASSERT_NE(engine, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(DayText(engine->GetThisOrNextDueDate(Day(2024 + i, 1, 1))), CMidAutumn[i].toString(Qt::ISODate));
    // Its reminder is due on the next of those days, five days ahead.
    const QDate today = QDate::currentDate();
    QDate next;
    for (const QDate &day : CMidAutumn)
        if (day >= today && !next.isValid())
            next = day;
    ASSERT_TRUE(next.isValid()) << "the table of days needs years beyond " << today.year();
    const int eventType = static_cast<const TInfoObjectClass &>(TEvent::ClassType()).InfoTypeID();
    const QString reminder = QStringLiteral("SELECT %1 FROM T_Reminder WHERE C_InfoTypeID = %2 AND C_InfoID = %3 "
                                            "AND C_UserID = 1");
    EXPECT_EQ(Scalar(reminder.arg(QStringLiteral("C_DueTime")).arg(eventType).arg(event->GetKey())).toDate(), next);
    EXPECT_EQ(Scalar(reminder.arg(QStringLiteral("C_RemindTime")).arg(eventType).arg(event->GetKey())).toDate(),
              next.addDays(-5));

    // The search box of the toolbar: the initials find 王小明, and the box
    // shows them as typed.
    form->close();
    Settle();
    auto *page = qobject_cast<TInfoViewBaseForm *>(main->GetCurrWorkPage());
    ASSERT_NE(page, nullptr);
    main->cbiLocateOrFilterText->setFocus();
    QTest::keyClicks(main->cbiLocateOrFilterText->lineEdit(), QStringLiteral("wxm"));
    Settle();
    EXPECT_EQ(main->cbiLocateOrFilterText->currentText(), QStringLiteral("wxm"));
    EXPECT_EQ(page->GetSelectedRecordIDs(), QList<int>{key});
}

// The details pane under the contact list and the All Fields page of a
// contact's editor, in Chinese: the family name first and no middle-name
// row, as the language's regional settings say; in English the first, the
// middle and the last name.
class ChineseNameRowsTest : public ShippedLanguageMaterialTest
{
protected:
    // The name rows a person sees, top down.
    static std::string NameRows(const TContactAllFieldsFrame *AFrame)
    {
        QStringList names;
        const QString prefix = AFrame->grdAllFields->objectName() + QStringLiteral("C_");
        for (int i = 0; i < AFrame->grdAllFields->RowCount(); ++i) {
            const TcxCustomRow *row = AFrame->grdAllFields->Rows(i);
            const QString name = row->objectName().mid(prefix.size());
            if (row->Visible() && row->objectName().startsWith(prefix)
                && (name == QLatin1String("FirstName") || name == QLatin1String("MiddleName")
                    || name == QLatin1String("LastName")))
                names << name;
        }
        return names.join(u' ').toStdString();
    }
};

TEST_F(ChineseNameRowsTest, TheDetailsPaneAndTheAllFieldsPageFollowTheLanguage)
{
    NewContact(QStringLiteral("Ann Baker"));
    TMainForm *main = ShownMainForm();
    auto *page = qobject_cast<TInfoViewBaseForm *>(main->GetCurrWorkPage());
    ASSERT_NE(page, nullptr);
    auto *details = qobject_cast<TContactAllFieldsFrame *>(page->InfoDetailsFrame());
    ASSERT_NE(details, nullptr);
    // All fields, the empty name fields of the contact among them.
    page->SetShowDetailsFieldRange(0);
    EXPECT_EQ(NameRows(details), "FirstName MiddleName LastName");

    UseChinese();
    Settle();
    EXPECT_EQ(NameRows(details), "LastName FirstName");
    auto *editor = static_cast<TEditContactForm *>(TEditInfoBaseForm::ExecuteForNew(
        nullptr, static_cast<const TInfoObjectClass &>(TContact::ClassType()), NullID, nullptr));
    Settle();
    ASSERT_NE(editor, nullptr);
    const auto *allFields = editor->findChild<TContactAllFieldsFrame *>();
    ASSERT_NE(allFields, nullptr);
    EXPECT_EQ(NameRows(allFields), "LastName FirstName");
    editor->close();
    Settle();

    TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
    Settle();
    EXPECT_EQ(NameRows(details), "FirstName MiddleName LastName");
}

// The order of texts a person reads: pinyin in Chinese whatever the
// system's locale; in English the system locale's order (Å after Z on a
// Swedish desktop, pinyin on a Chinese one), and the English alphabet,
// accents and all, where the locale is C (LANG=C.UTF-8); for the contact
// list and the region lists alike.
class LanguageOrderTest : public ShippedLanguageMaterialTest
{
protected:
    void SetUp() override
    {
        ShippedLanguageMaterialTest::SetUp();
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override
    {
        ShippedLanguageMaterialTest::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    // The full names of the contact list, top down.
    static QStringList ListedNames(TMainForm *AMain)
    {
        auto *page = qobject_cast<TInfoViewBaseForm *>(AMain->GetCurrWorkPage());
        QStringList names;
        if (!page)
            return names;
        TcxGridTableView *view = page->grdListMainView;
        TcxCustomGridTableItem *name = view->FindItemByName(QStringLiteral("grdListMainViewC_FullName"));
        for (int i = 0; name && i < view->RecordCount(); ++i)
            names << view->RecordDisplayText(i, name);
        return names;
    }
};

TEST_F(LanguageOrderTest, TheContactListAndTheRegionListsComeInTheLanguagesOrder)
{
    for (const char *name : {"张小明", "Zoe", "李娜", "Émile", "Åsa", "王伟", "adam"})
        NewContact(QString::fromUtf8(name));
    UseChinese();
    TMainForm *main = ShownMainForm();
    // Sorted by name: Li, Wang, Zhang in pinyin, Chinese before Latin
    // letters as the Chinese order has it.
    const QStringList chinese = {S("李娜"), S("王伟"), S("张小明"), "adam", S("Åsa"), S("Émile"), "Zoe"};
    EXPECT_EQ(ListedNames(main), chinese);

    // The provinces of China in pinyin: Anhui, Beijing, Chongqing ...; the
    // countries too, with the language's own country first.
    auto *editor = static_cast<TEditContactForm *>(TEditInfoBaseForm::ExecuteForNew(
        nullptr, static_cast<const TInfoObjectClass &>(TContact::ClassType()), NullID, nullptr));
    Settle();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Contact()->GetHomeCountry(), S("中国"));
    EXPECT_EQ(editor->cboState->Items().mid(0, 3), (QStringList{S("安徽省"), S("北京市"), S("重庆市")}));
    EXPECT_EQ(editor->cboState->Items().size(), 31);
    EXPECT_EQ(editor->cboCountry->Items().mid(0, 3), (QStringList{S("中国"), S("阿根廷"), S("爱尔兰")}));
    editor->close();
    Settle();

    // English at once: the list sorts again, in the order of the system's
    // locale; Chinese keeps pinyin on every desktop.
    const struct
    {
        const char *Name;
        QLocale System;
        QStringList English;
    } desktops[] = {
        // Émile before Zoe although the locale is C.
        {"C", QLocale::c(), {"adam", S("Åsa"), S("Émile"), "Zoe", S("张小明"), S("李娜"), S("王伟")}},
        {"sv_SE", QLocale(QLocale::Swedish, QLocale::Sweden),
         {"adam", S("Émile"), "Zoe", S("Åsa"), S("张小明"), S("李娜"), S("王伟")}},
        {"zh_CN", QLocale(QLocale::Chinese, QLocale::China), chinese},
    };
    for (const auto &desktop : desktops) {
        SCOPED_TRACE(desktop.Name);
        QLocale::setDefault(desktop.System);
        TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
        Settle();
        EXPECT_EQ(ListedNames(main), desktop.English);
        UseChinese();
        Settle();
        EXPECT_EQ(ListedNames(main), chinese);
    }
}

// Qt's own windows (the file dialogs, the print dialog and its preview) and
// the toolbar's search box speak the language the program starts in and
// follow a switch.
TEST_F(ShippedLanguageMaterialTest, QtsOwnDialogsAndTheSearchBoxFollowTheLanguage)
{
    // The texts a person reads on the print preview and the open dialog.
    struct TQtTexts
    {
        QString PreviewTitle;
        QStringList PreviewTips;
        QString LookIn;
    };
    const auto qtTexts = [] {
        TQtTexts texts;
        QPrintPreviewDialog preview;
        texts.PreviewTitle = preview.windowTitle();
        for (QToolBar *bar : preview.findChildren<QToolBar *>())
            for (QAction *action : bar->actions())
                if (!action->toolTip().isEmpty() && !action->isSeparator())
                    texts.PreviewTips << action->toolTip();
        TkwOpenDialog files(nullptr);
        files.setOption(QFileDialog::DontUseNativeDialog);
        if (auto *label = files.findChild<QLabel *>(QStringLiteral("lookInLabel")))
            texts.LookIn = label->text();
        return texts;
    };
    const TQtTexts english = qtTexts();
    ASSERT_EQ(english.PreviewTitle, QStringLiteral("Print Preview"));
    ASSERT_TRUE(english.PreviewTips.contains(QStringLiteral("Next page")));

    UseChinese();
    TMainForm *main = ShownMainForm();
    EXPECT_EQ(main->cbiLocateOrFilterText->lineEdit()->placeholderText(), S("定位"));
    const TQtTexts chinese = qtTexts();
    EXPECT_EQ(chinese.PreviewTitle, S("打印预览"));
    EXPECT_FALSE(chinese.PreviewTips.contains(QStringLiteral("Next page")));
    EXPECT_EQ(chinese.PreviewTips.size(), english.PreviewTips.size());
    EXPECT_NE(chinese.LookIn, english.LookIn);

    TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
    Settle();
    EXPECT_EQ(main->cbiLocateOrFilterText->lineEdit()->placeholderText(), QStringLiteral("Locate"));
    const TQtTexts back = qtTexts();
    EXPECT_EQ(back.PreviewTitle, english.PreviewTitle);
    EXPECT_EQ(back.PreviewTips, english.PreviewTips);
    EXPECT_EQ(back.LookIn, english.LookIn);
}

// A switch changes at once what the details pane and the list take from the
// language: the messenger titles and custom names that the file leaves to
// it, and the default country whose rows count as empty.
class LanguageMaterialOfTheDetailsPaneTest : public ShippedLanguageMaterialTest
{
protected:
    static const TcxEditorRow *Row(const TContactAllFieldsFrame *AFrame, const char *AField)
    {
        return qobject_cast<const TcxEditorRow *>(
            AFrame->grdAllFields->FindRow(AFrame->grdAllFields->objectName() + QLatin1String(AField)));
    }
    // Caption and whether it shows, of the rows of these fields.
    static QStringList Rows(const TContactAllFieldsFrame *AFrame)
    {
        QStringList rows;
        for (const char *field : {"C_MiddleName", "C_IM", "C_IM2", "C_Custom1", "C_HomeCountry"}) {
            const TcxEditorRow *row = Row(AFrame, field);
            rows << (row ? row->Caption() + (row->Visible() ? QString() : QStringLiteral(" (hidden)")) : QString());
        }
        return rows;
    }
};

TEST_F(LanguageMaterialOfTheDetailsPaneTest, MessengerTitlesCustomNamesAndTheDefaultCountryFollowASwitch)
{
    const int key = NewContact(QStringLiteral("Ann Baker"));
    Exec(QStringLiteral("UPDATE T_Contact SET C_MiddleName = 'Jane', C_IM = '12345', C_IM2 = 'ann.b', "
                        "C_Custom1 = 'Size 38', C_HomeCountry = %1 WHERE C_ID = %2")
             .arg(Conn()->StrToSQL(S("中国")))
             .arg(key));
    TMainForm *main = ShownMainForm();
    auto *page = qobject_cast<TInfoViewBaseForm *>(main->GetCurrWorkPage());
    ASSERT_NE(page, nullptr);
    auto *details = qobject_cast<TContactAllFieldsFrame *>(page->InfoDetailsFrame());
    ASSERT_NE(details, nullptr);
    page->SetShowDetailsFieldRange(1);   // the fields with data
    const QStringList english = Rows(details);
    EXPECT_EQ(english,
              (QStringList{"Middle Name", "ICQ", "AOL Messenger", "Custom 1", S("Country/Region (Home)")}));

    // Chinese: no middle names, QQ and WeChat, 自定义, and 中国 is the
    // default country, which counts as empty.
    UseChinese();
    Settle();
    const QStringList chinese = {S("中间名") + QStringLiteral(" (hidden)"), "QQ", S("微信"), S("自定义 1"),
                                 S("国家/地区（住宅）") + QStringLiteral(" (hidden)")};
    EXPECT_EQ(Rows(details), chinese);
    const auto column = [page](const char *AField) {
        TcxCustomGridTableItem *item =
            page->grdListMainView->FindItemByName(QStringLiteral("grdListMainView") + QLatin1String(AField));
        return item ? item->Caption() : QString();
    };
    EXPECT_EQ(column("C_IM"), QStringLiteral("QQ"));
    EXPECT_EQ(column("C_Custom1"), S("自定义 1"));
    // All four messenger columns, as the list's header and View > Sort By
    // show them.
    const auto messengers = [main, page] {
        QStringList shown;
        QAbstractItemModel *header = page->grdListMainView->Site()->model();
        for (const char *field : {"C_IM", "C_IM2", "C_IM3", "C_IM4"}) {
            TcxCustomGridTableItem *item =
                page->grdListMainView->FindItemByName(QStringLiteral("grdListMainView") + QLatin1String(field));
            const int at = item ? page->grdListMainView->Model()->ColumnOf(item) : -1;
            QString sortItem;
            for (QAction *action : main->siViewInfoSort->actions())
                if (item && action->data().toInt() == item->Index() && action->isCheckable())
                    sortItem = action->text();
            shown << header->headerData(at, Qt::Horizontal).toString() + QStringLiteral(" / ") + sortItem;
        }
        return shown;
    };
    EXPECT_EQ(messengers(), (QStringList{"QQ / QQ", S("微信 / 微信"), S("钉钉 / 钉钉"),
                                         S("其他即时通讯 / 其他即时通讯")}));
    // The All Fields page of the contact's editor the same.
    auto *editor = static_cast<TEditContactForm *>(TEditInfoBaseForm::ExecuteForEdit(
        nullptr, static_cast<const TInfoObjectClass &>(TContact::ClassType()), key, NullID, QVariant()));
    Settle();
    ASSERT_NE(editor, nullptr);
    const auto *allFields = editor->findChild<TContactAllFieldsFrame *>();
    ASSERT_NE(allFields, nullptr);
    EXPECT_EQ(Rows(allFields).mid(1, 3), chinese.mid(1, 3));
    editor->close();
    Settle();

    TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
    Settle();
    EXPECT_EQ(Rows(details), english);
    EXPECT_EQ(column("C_IM"), QStringLiteral("ICQ"));
    EXPECT_EQ(messengers(), (QStringList{"ICQ / ICQ", "AOL Messenger / AOL Messenger",
                                         "MSN Messenger / MSN Messenger", "Custom Messenger / Custom Messenger"}));
}

} // namespace ShippedLanguageMaterialTest
