/*
 * Runs the drop-down that picks a date in a non-Gregorian calendar through year, month and day
 * lists whose item data are the calendar's own numbers. Init clamps the incoming date, then fills
 * the lists top-down: years, then the months of the chosen year, then the days of the chosen
 * month. It then records FCurrMonth and FCurrDay. Each later list change refills the lists below
 * it and tries to keep those remembered values. FSuppressed, raised by TPopupSuppress, keeps the
 * change handlers quiet while code fills lists, and the buttons hand a date to the owning edit
 * through UserSetDate before closing its drop-down.
 */
#include "ui/dates/KwDateEditPopupControl.h"

#include "calendar/KwCalendarStore.h"
#include "foundation/dates/CalendarUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/editors/CxPopupEdit.h"
#include "platform/editors/UpDown.h"
#include "ui/dates/KwDateEditBase.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The events of the lists stay silent while it lives.
class TPopupSuppress
{
public:
    // A counter rather than a flag, so scopes can nest: UpDownChange holds one while YearChanged,
    // called after it, opens its own. The destructor lowers it on every exit path.
    explicit TPopupSuppress(int &ACounter)
        : FCounter(ACounter)
    {
        ++FCounter;
    }
    ~TPopupSuppress() { --FCounter; }

private:
    int &FCounter;
};

// Lists are non-editable, so CurrentYear's text is always one of the year items or empty.
QComboBox *NewPopupList(QWidget *AParent, const char *AName, int AMinWidth)
{
    auto *list = new QComboBox(AParent);
    list->setObjectName(QLatin1String(AName));
    list->setEditable(false);
    list->setMinimumWidth(AMinWidth);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMaxVisibleItems(16);
    return list;
}

int PopupItemIndexOf(const QComboBox *AList, int ANumber)
{
    // Gives -1 when no item carries ANumber, which SelectMonth and SelectDay turn into a fallback.
    return AList->findData(ANumber);
}

} // namespace

TkwDateEditPopupControl::TkwDateEditPopupControl(TkwDateEditBase *ADateEdit)
    : QWidget(nullptr)
    , FDateEdit(ADateEdit)
{
    setObjectName(QStringLiteral("kwDateEditPopupControl"));
    setFont(ADateEdit->font());
    setLayoutDirection(ADateEdit->layoutDirection());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    TkwRSStore *texts = TkwRSStore::Sole();

    FCalendarName = new QLabel(this);
    FCalendarName->setObjectName(QStringLiteral("FCalendarName"));
    QFont bold = FCalendarName->font();
    bold.setBold(true);
    FCalendarName->setFont(bold);

    FYearGroup = new QWidget(this);
    auto *yearRow = new QHBoxLayout(FYearGroup);
    yearRow->setContentsMargins(0, 0, 0, 0);
    yearRow->setSpacing(0);
    FYearList = NewPopupList(FYearGroup, "FYearList", 65);
    FYearUpDown = new TUpDown(FYearGroup);
    FYearUpDown->setObjectName(QStringLiteral("FYearUpDown"));
    // The up-down matches the year list's height so the two read as one control.
    FYearUpDown->setFixedHeight(FYearList->sizeHint().height());
    yearRow->addWidget(FYearList);
    yearRow->addWidget(FYearUpDown);
    FMonthList = NewPopupList(this, "FMonthList", 73);
    FDayList = NewPopupList(this, "FDayList", 73);

    FCorrespondingGregorianDateTitle = new QLabel(texts->DatePopupGregorianDate(), this);
    FCorrespondingGregorianDateTitle->setObjectName(QStringLiteral("FCorrespondingGregorianDateTitle"));
    FCorrespondingGregorianDate = new QLabel(this);
    FCorrespondingGregorianDate->setObjectName(QStringLiteral("FCorrespondingGregorianDate"));

    FToday = new QPushButton(texts->DatePopupToday(), this);
    FToday->setObjectName(QStringLiteral("FToday"));
    FClear = new QPushButton(texts->DatePopupClear(), this);
    FClear->setObjectName(QStringLiteral("FClear"));
    FOK = new QPushButton(texts->DatePopupOK(), this);
    FOK->setObjectName(QStringLiteral("FOK"));
    FOK->setDefault(true);
    for (QPushButton *button : {FToday, FClear, FOK})
        button->setMinimumWidth(61);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(8);
    layout->addWidget(FCalendarName);
    FListsRow = new QHBoxLayout;
    FListsRow->setSpacing(8);
    FListsRow->addWidget(FYearGroup);
    FListsRow->addWidget(FMonthList);
    FListsRow->addWidget(FDayList);
    layout->addLayout(FListsRow);
    auto *gregorianRow = new QHBoxLayout;
    gregorianRow->setSpacing(8);
    gregorianRow->addWidget(FCorrespondingGregorianDateTitle);
    gregorianRow->addWidget(FCorrespondingGregorianDate, 1);
    layout->addLayout(gregorianRow);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(8);
    buttonRow->addWidget(FToday);
    buttonRow->addWidget(FClear);
    buttonRow->addStretch();
    buttonRow->addWidget(FOK);
    layout->addLayout(buttonRow);

    // Each handler runs only while FSuppressed is zero; programmatic fills inside a TPopupSuppress
    // scope therefore never reach YearChanged, MonthChanged or DayChanged.
    connect(FYearList, &QComboBox::currentIndexChanged, this, [this] {
        if (!FSuppressed)
            YearChanged();
    });
    connect(FMonthList, &QComboBox::currentIndexChanged, this, [this] {
        if (!FSuppressed)
            MonthChanged();
    });
    connect(FDayList, &QComboBox::currentIndexChanged, this, [this] {
        if (!FSuppressed)
            DayChanged();
    });
    // While suppressed the callback answers false without calling UpDownChange.
    FYearUpDown->OnChangingEx = [this](int AValue) { return FSuppressed == 0 && UpDownChange(AValue); };
    connect(FToday, &QPushButton::clicked, this, &TkwDateEditPopupControl::TodayClick);
    connect(FClear, &QPushButton::clicked, this, &TkwDateEditPopupControl::ClearClick);
    connect(FOK, &QPushButton::clicked, this, &TkwDateEditPopupControl::OKClick);
    setTabOrder(FYearList, FMonthList);
    setTabOrder(FMonthList, FDayList);
    setTabOrder(FDayList, FToday);
    setTabOrder(FToday, FClear);
    setTabOrder(FClear, FOK);
    hide();
}

TkwDateEditPopupControl::~TkwDateEditPopupControl() = default;

int TkwDateEditPopupControl::MinYear() const
{
    IkwCalendarStore *store = GetCalendarStore();
    // Without a store both bounds are 0, so the year range collapses to the single year 0.
    return store ? GetCalendarMinYear(*store, FCalendarID) : 0;
}

int TkwDateEditPopupControl::MaxYear() const
{
    IkwCalendarStore *store = GetCalendarStore();
    return store ? GetCalendarMaxYear(*store, FCalendarID) : 0;
}

void TkwDateEditPopupControl::Init(int ACalendarID, TkwDateButtons ADateButtons, TDateTime ADate,
                                   TDateTime AMinDate, TDateTime AMaxDate)
{
    IkwCalendarStore *store = GetCalendarStore();
    // Leaves the lists as they were when there is no store or ACalendarID is unknown.
    if (!store || !store->CalendarExists(ACalendarID))
        return;
    FCalendarID = ACalendarID;
    FMinDate = AMinDate;
    FMaxDate = AMaxDate;
    const auto day = [](TDateTime AValue) { return TkwDateEditUtils::DayOf(AValue); };
    TDateTime date = ADate;
    // Clamps by day, so the time of day is ignored: 45000.75 against a minimum of 45000.2 is kept,
    // while 44999.9 becomes 45000.2, taking the bound's time too. The calendar's own range is
    // applied second, so it wins over AMinDate and AMaxDate.
    if (day(date) < day(AMinDate))
        date = AMinDate;
    else if (day(date) > day(AMaxDate))
        date = AMaxDate;
    const TDateTime calendarMin = store->GetMinDate(ACalendarID);
    const TDateTime calendarMax = store->GetMaxDate(ACalendarID);
    if (day(date) < day(calendarMin))
        date = calendarMin;
    else if (day(date) > day(calendarMax))
        date = calendarMax;

    FCalendarName->setText(store->GetCalendarName(ACalendarID));
    const int minYear = MinYear();
    const int maxYear = MaxYear();
    FYearUpDown->SetRange(minYear, maxYear);
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    store->FromGregorian(ACalendarID, date, year, month, dayOfMonth);
    {
        // The order matters: FillMonths reads CurrentYear and FillDays reads SelectedMonth, so
        // each list must be selected before the next is filled.
        TPopupSuppress suppress(FSuppressed);
        FYearList->clear();
        for (int y = minYear; y <= maxYear; ++y)
            FYearList->addItem(QString::number(y), y);
        SelectYear(year);
        FillMonths();
        SelectMonth(month);
        FillDays();
        SelectDay(dayOfMonth);
    }
    FCurrMonth = SelectedMonth();
    FCurrDay = SelectedDay();
    RefreshGregorianDate();
    ArrangeLists();
    const TDateTime today = TDateTimeConv::Date();
    // Today is offered only when it lies in the calendar's range; AMinDate and AMaxDate are not
    // checked here.
    FToday->setVisible(ADateButtons.testFlag(dbToday) && day(today) >= day(calendarMin) && day(today) <= day(calendarMax));
    FClear->setVisible(ADateButtons.testFlag(dbClear));
    adjustSize();
}

void TkwDateEditPopupControl::SelectYear(int AYear)
{
    // Clamped so a year outside the list still selects a real item.
    const int year = std::clamp(AYear, MinYear(), MaxYear());
    FYearList->setCurrentIndex(PopupItemIndexOf(FYearList, year));
    if (FYearUpDown->Position() != year)
        FYearUpDown->SetPosition(year);
}

void TkwDateEditPopupControl::FillMonths()
{
    IkwCalendarStore *store = GetCalendarStore();
    const int year = CurrentYear();
    FMonthList->clear();
    // Months are listed by position; the data is the month number the store maps each position to,
    // which can differ from the position in a year with a leap month.
    const int months = store->MonthsOfYear(FCalendarID, year);
    for (int index = 1; index <= months; ++index) {
        const int month = store->MonthOfYearFromMonthIndex(FCalendarID, year, index);
        FMonthList->addItem(store->GetMonthName(FCalendarID, month), month);
    }
}

void TkwDateEditPopupControl::FillDays()
{
    IkwCalendarStore *store = GetCalendarStore();
    const int year = CurrentYear();
    const int month = SelectedMonth();
    FDayList->clear();
    const int days = store->DaysOfMonth(FCalendarID, year, month);
    for (int d = 1; d <= days; ++d)
        FDayList->addItem(store->GetDayName(FCalendarID, year, month, d), d);
}

void TkwDateEditPopupControl::SelectMonth(int AMonth)
{
    int index = PopupItemIndexOf(FMonthList, AMonth);
    // A month missing from this year, such as a leap month, is retried as its plain month; if that
    // fails too, the first month is taken.
    if (index < 0)
        if (IkwCalendarStore *store = GetCalendarStore())
            index = PopupItemIndexOf(FMonthList, store->ClearLeapInfoOfMonth(FCalendarID, AMonth));
    // An empty list keeps index -1, leaving nothing selected.
    FMonthList->setCurrentIndex(index < 0 && FMonthList->count() > 0 ? 0 : index);
}

void TkwDateEditPopupControl::SelectDay(int ADay)
{
    const int index = PopupItemIndexOf(FDayList, ADay);
    // A missing day falls back to day 1: day 30 into a 29-day month selects the first item.
    FDayList->setCurrentIndex(index < 0 && FDayList->count() > 0 ? 0 : index);
}

int TkwDateEditPopupControl::CurrentYear() const
{
    bool ok = false;
    // Unparsable or empty text, as when the list is empty, counts as MinYear.
    int year = FYearList->currentText().toInt(&ok);
    if (!ok)
        year = MinYear();
    return std::clamp(year, MinYear(), MaxYear());
}

int TkwDateEditPopupControl::SelectedMonth() const
{
    // toInt gives 0 when no item is selected.
    return FMonthList->currentData().toInt();
}

int TkwDateEditPopupControl::SelectedDay() const
{
    return FDayList->currentData().toInt();
}

TDateTime TkwDateEditPopupControl::SelectedDate() const
{
    IkwCalendarStore *store = GetCalendarStore();
    return store->ToGregorian(FCalendarID, CurrentYear(), SelectedMonth(), SelectedDay());
}

void TkwDateEditPopupControl::RefreshGregorianDate()
{
    FCorrespondingGregorianDate->setText(FormatDateTime(QStringLiteral("ddddd"), SelectedDate()));
}

void TkwDateEditPopupControl::ArrangeLists()
{
    IkwCalendarStore *store = GetCalendarStore();
    TCalendarYMDOrderKind kind = store->GetYMDOrderKind(FCalendarID);
    if (kind == TCalendarYMDOrderKind::cokUseSystem)
        kind = TCalendarUtils::GetSystemYMDOrderKind();
    // The year is placed as its group, so the up-down moves with the list.
    QWidget *y = FYearGroup;
    QWidget *m = FMonthList;
    QWidget *d = FDayList;
    QList<QWidget *> order;
    switch (kind) {
    case TCalendarYMDOrderKind::cokYDM:
        order = {y, d, m};
        break;
    case TCalendarYMDOrderKind::cokMYD:
        order = {m, y, d};
        break;
    case TCalendarYMDOrderKind::cokMDY:
        order = {m, d, y};
        break;
    case TCalendarYMDOrderKind::cokDYM:
        order = {d, y, m};
        break;
    case TCalendarYMDOrderKind::cokDMY:
        order = {d, m, y};
        break;
    default:
        order = {y, m, d};
        break;
    }
    // Removing all three and re-adding them puts them in the new order at the end of the row.
    for (QWidget *w : order)
        FListsRow->removeWidget(w);
    for (QWidget *w : order)
        FListsRow->addWidget(w);
    // Tab order needs the focusable list, not the year group, so the group is swapped for
    // FYearList; for cokDMY the chain is day, month, year.
    setTabOrder(order[0] == y ? FYearList : order[0], order[1] == y ? FYearList : order[1]);
    setTabOrder(order[1] == y ? FYearList : order[1], order[2] == y ? FYearList : order[2]);
}

void TkwDateEditPopupControl::YearChanged()
{
    {
        TPopupSuppress suppress(FSuppressed);
        FillMonths();
        // Restores the last chosen month and day where the new year has them; the fallback choice
        // then becomes the remembered one.
        SelectMonth(FCurrMonth);
        FillDays();
        SelectDay(FCurrDay);
        FCurrMonth = SelectedMonth();
        FCurrDay = SelectedDay();
        RefreshGregorianDate();
    }
    // Runs after suppression ends, keeping the up-down in step with a year picked from the list.
    if (FYearUpDown->Position() != CurrentYear())
        FYearUpDown->SetPosition(CurrentYear());
}

bool TkwDateEditPopupControl::UpDownChange(int AValue)
{
    // Out-of-range values are refused, so the up-down does not move.
    if (AValue < FYearUpDown->Min() || AValue > FYearUpDown->Max())
        return false;
    {
        // The list change is silenced and YearChanged is called once explicitly below.
        TPopupSuppress suppress(FSuppressed);
        FYearList->setCurrentIndex(PopupItemIndexOf(FYearList, AValue));
    }
    YearChanged();
    return true;
}

void TkwDateEditPopupControl::MonthChanged()
{
    {
        TPopupSuppress suppress(FSuppressed);
        FillDays();
        SelectDay(FCurrDay);
        FCurrMonth = SelectedMonth();
        FCurrDay = SelectedDay();
    }
    // FCurrMonth is refreshed here as well, since this month is now the user's choice.
    RefreshGregorianDate();
}

void TkwDateEditPopupControl::DayChanged()
{
    RefreshGregorianDate();
    // Only the day changed, so no list is refilled.
    FCurrDay = SelectedDay();
}

void TkwDateEditPopupControl::CloseDropDown()
{
    // PopupEdit is nullptr in plain mode, so there is nothing to close then.
    if (FDateEdit->PopupEdit())
        FDateEdit->PopupEdit()->CloseUp();
}

void TkwDateEditPopupControl::TodayClick()
{
    FDateEdit->UserSetDate(TDateTimeConv::Date());
    CloseDropDown();
}

void TkwDateEditPopupControl::ClearClick()
{
    FDateEdit->UserSetDate(KwDateEditNullDate);
    CloseDropDown();
}

void TkwDateEditPopupControl::OKClick()
{
    // Clamped by day to the edit's MinDate and MaxDate, as Init clamps the starting date.
    TDateTime date = SelectedDate();
    if (TkwDateEditUtils::DayOf(date) < TkwDateEditUtils::DayOf(FMinDate))
        date = FMinDate;
    else if (TkwDateEditUtils::DayOf(date) > TkwDateEditUtils::DayOf(FMaxDate))
        date = FMaxDate;
    FDateEdit->UserSetDate(date);
    CloseDropDown();
}
