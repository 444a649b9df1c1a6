/*
 * Sets up the event list page. It designs the event columns, attaches a TEventViewEventHandler to
 * the table view, and keeps the handler's columns pointed at whichever view is shown, table or
 * card. The handler and the details frame read the time through CurrentTime, which prefers the
 * data set's stamped reference time, so days-left texts match the shifted rows. The computed time
 * columns are kept out of in-place editing, export and listing. The find, field-name and export
 * lists gain separate date and time fields for start and end, plus reminder fields. Register ties
 * the page, data set, handler and details frame to the event class.
 */
#include "calendarui/eventlist/EventViewForm.h"

#include "calendar/events/Event.h"
#include "calendarui/eventlist/EventAllFieldsFrame.h"
#include "calendarui/eventlist/EventTimeTexts.h"
#include "calendarui/eventlist/EventViewDataSet.h"
#include "calendarui/eventlist/EventViewEventHandler.h"
#include "datafile/services/VxTimer.h"
#include "editors/otherlists/InfoListColumns.h"
#include "foundation/text/StrUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/views/FindUtils.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "records/core/InfoObject.h"
#include "shell/InfoClassOf.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/workpage/WorkPageClass.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QPointer>

namespace {

// The columns whose texts the handler works out from start and end.
constexpr const char *EventViewTimeTextKeys[] = {"StartDate", "StartTime", "DaysLeft", "EndDate", "EndTime"};

} // namespace

TEventViewForm::TEventViewForm(QWidget *AOwner) : TInfoViewBaseForm(AOwner)
{
    setObjectName(QStringLiteral("EventViewForm"));
}

TEventViewForm::~TEventViewForm()
{
    // Reset here, before the base part of the form is destroyed, so the handler's destructor runs
    // while the views it hooked are still in place.
    FEventViewEventHandler.reset();
}

void TEventViewForm::AfterConstruction()
{
    SetInfoClass(GetInfoClass());
    // The handler hooks the table view, so its constructor's name look-ups search the table's
    // columns.
    FEventViewEventHandler = std::make_unique<TEventViewEventHandler>(grdListMainView);
    // The handler's days-left texts count from this form's CurrentTime, and so from the data set's
    // reference time when there is one.
    FEventViewEventHandler->SetGetCurrentTimeFunc([this] { return CurrentTime(); });
    PointHandlerColumns();
    TInfoViewBaseForm::AfterConstruction();
    // Pointed again so the handler's columns match the views as they stand after the base
    // construction.
    PointHandlerColumns();
}

void TEventViewForm::Register()
{
    // Static, so one page class object lives for the rest of the program.
    static const TWorkPageClass pageClass(
        QStringLiteral("TEventViewForm"),
        [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TEventViewForm>(AOwner); },
        InfoClassOf<TEvent>());
    TInfoViewBaseForm::RegisterInfoViewForm(pageClass);
    TEventViewDataSet::Register();
    TEventViewEventHandler::Register();
    TEventAllFieldsFrame::Register();
}

const TInfoObjectClass *TEventViewForm::GetInfoClass() const
{
    return InfoClassOf<TEvent>();
}

TDateTime TEventViewForm::CurrentTime() const
{
    // The data set's stamped reference time (today at midnight) is used when the page has an event
    // data set; otherwise the live clock.
    if (const auto *dataSet = dynamic_cast<const TEventViewDataSet *>(InfoViewDataSet()))
        return dataSet->CurrentTime();
    return TVxTimer::Now();
}

TcxCustomGridTableItem *TEventViewForm::TableColumn(const char *AKey) const
{
    // Looks only in the table view, so card view items are never found here.
    return TInfoListColumns::Column(grdListMainView, QLatin1String(AKey));
}

bool TEventViewForm::IsTimeTextColumn(const TcxCustomGridTableItem *AColumn) const
{
    if (!AColumn)
        return false;
    // Compared against table columns only, so a card view item never counts as a time text column.
    for (const char *key : EventViewTimeTextKeys)
        if (AColumn == TableColumn(key))
            return true;
    return false;
}

// --- Columns

void TEventViewForm::CreateDesignedColumns()
{
    TcxGridTableView *view = grdListMainView;
    TInfoListColumns::CreateLeading(view, *GetInfoClass());
    // Keys such as StartDate name computed columns bound to a stored field (C_StartTime or
    // C_EndTime); for C_Subject and the others the key is the field itself.
    TInfoListColumns::Create(view, {{"StartDate", "C_StartTime", "Date", 100, true},
                                    {"StartTime", "C_StartTime", "Time", 150, true},
                                    {"DaysLeft", "C_StartTime", "Days Left", 70, true},
                                    {"C_Subject", nullptr, "Subject", 240, true},
                                    {"C_Location", nullptr, "Location", 120, true},
                                    {"C_Categories", nullptr, "Categories", 112, true},
                                    {"EndDate", "C_EndTime", "End Date", 100, false},
                                    {"EndTime", "C_EndTime", "End Time", 80, false},
                                    {"C_LabelID", nullptr, "Label", 60, false}});
    // The texts come from start and end together: they are not edited in
    // place (the editor opens for that).
    for (const char *key : EventViewTimeTextKeys)
        if (TcxCustomGridTableItem *column = TableColumn(key))
            column->Options()->SetEditing(false);
    // StartDate is not among the texts the handler installs, so its short date text is set here.
    if (TcxCustomGridTableItem *date = TableColumn("StartDate"))
        date->OnGetDisplayText = [](TcxCustomGridTableItem *AItem, int ARecordIndex, QString &AText) {
            AText = TEventTimeTexts::ShortDateText(
                TEventTimeTexts::DateTimeOf(AItem->GridView()->RecordValue(ARecordIndex, AItem)));
        };
    // The label column is shown but not edited in place.
    if (TcxCustomGridTableItem *label = TableColumn("C_LabelID"))
        label->Options()->SetEditing(false);
}

void TEventViewForm::PointHandlerColumns()
{
    if (!FEventViewEventHandler)
        return;
    // The card view counts as current only when the main level shows it; otherwise the table
    // columns are used.
    const bool card = grdListMainLevel && grdListCardView && grdListMainLevel->GridView() == grdListCardView;
    const auto item = [this, card](const char *AKey) -> TcxCustomGridTableItem * {
        if (!card)
            return TableColumn(AKey);
        // Card items are found by the prefix grdListCardView plus the key. A missing item gives
        // nullptr, which the handler treats as a missing column.
        return grdListCardView->FindItemByName(QStringLiteral("grdListCardView") + QLatin1String(AKey));
    };
    FEventViewEventHandler->SetLabelIDColumn(item("C_LabelID"));
    FEventViewEventHandler->SetStartTimeColumn(item("StartTime"));
    FEventViewEventHandler->SetEndDateColumn(item("EndDate"));
    FEventViewEventHandler->SetEndTimeColumn(item("EndTime"));
}

void TEventViewForm::SetViewType(TGridViewType AViewType)
{
    // Guarded pointers, so an update is not ended on a view destroyed during the switch.
    QPointer<TcxGridTableView> table = grdListMainView;
    QPointer<TcxGridCardView> card = grdListCardView;
    if (table)
        table->BeginUpdate();
    if (card)
        card->BeginUpdate();
    // Both views stay in an update while the switch and the re-pointing run. The updates end in
    // reverse order on success and on exception alike, and the exception is rethrown.
    try {
        TInfoViewBaseForm::SetViewType(AViewType);
        PointHandlerColumns();
    } catch (...) {
        if (card)
            card->EndUpdate();
        if (table)
            table->EndUpdate();
        throw;
    }
    if (card)
        card->EndUpdate();
    if (table)
        table->EndUpdate();
}

void TEventViewForm::RecreateCardView()
{
    TInfoViewBaseForm::RecreateCardView();
    // A recreated card view has new items, so the handler's columns are pointed again.
    PointHandlerColumns();
}

void TEventViewForm::DoAfterCreateDetailsFrame()
{
    TInfoViewBaseForm::DoAfterCreateDetailsFrame();
    if (auto *frame = qobject_cast<TEventAllFieldsFrame *>(InfoDetailsFrame()))
        frame->SetOnGetCurrentTime([this] { return CurrentTime(); });
}

TInfoObject *TEventViewForm::GetActualFocusedInfoObject()
{
    TInfoObject *focused = FocusedInfoObject();
    // A missing or new record, or a page without a data set, returns the focused object as is.
    if (!focused || focused->IsNew() || !InfoViewDataSet())
        return focused;
    // The row may show a shifted occurrence, so the event is read again from storage by its key. A
    // key that yields no stored event gives nullptr. On success the object is released from the
    // unique_ptr into the returned pointer.
    std::unique_ptr<TEvent> stored = TDomainObject::New<TEvent>(focused->GetKey(), false);
    if (!stored || stored->IsNew())
        return nullptr;
    return stored.release();
}

// --- Find, import and export fields

void TEventViewForm::GetFindFieldInfos(TFieldDataKind AFieldDataKind, TFindFieldInfoDynArray &AFindFieldInfos)
{
    TInfoViewBaseForm::GetFindFieldInfos(AFieldDataKind, AFindFieldInfos);
    // Only date-time searches gain the start and end entries, with hotkey marks stripped from
    // their captions.
    if (AFieldDataKind != fdkDateTime)
        return;
    TVxRSStore *texts = TVxRSStore::Sole();
    TFindUtils::AddFindFieldInfoToArray(AFindFieldInfos, TStrUtils::StripHotkey(texts->EventStartTime()),
                                        QStringLiteral("C_StartTime"));
    TFindUtils::AddFindFieldInfoToArray(AFindFieldInfos, TStrUtils::StripHotkey(texts->EventEndTime()),
                                        QStringLiteral("C_EndTime"));
}

bool TEventViewForm::IsExportableColumn(TcxCustomGridTableItem *AColumn)
{
    return !IsTimeTextColumn(AColumn) && TInfoViewBaseForm::IsExportableColumn(AColumn);
}

bool TEventViewForm::IsListedColumn(TcxCustomGridTableItem *AColumn)
{
    return !IsTimeTextColumn(AColumn) && TInfoViewBaseForm::IsListedColumn(AColumn);
}

void TEventViewForm::GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs)
{
    TFieldNameDisplayNamePairDynArray inherited;
    TInfoViewBaseForm::GetFieldNameDisplayNamePairs(inherited);
    // The split date/time and reminder fields come first, followed by the inherited pairs.
    APairs.clear();
    TVxRSStore *texts = TVxRSStore::Sole();
    AddFieldNameDisplayNamePair(APairs, QStringLiteral("StartTime_Date"), texts->EventStartTime_Date());
    AddFieldNameDisplayNamePair(APairs, QStringLiteral("StartTime_Time"), texts->EventStartTime_Time());
    AddFieldNameDisplayNamePair(APairs, QStringLiteral("EndTime_Date"), texts->EventEndTime_Date());
    AddFieldNameDisplayNamePair(APairs, QStringLiteral("EndTime_Time"), texts->EventEndTime_Time());
    AddFieldNameDisplayNamePair(APairs, QStringLiteral("ReminderOnOff"), texts->ReminderOnOff());
    AddFieldNameDisplayNamePair(APairs, QStringLiteral("ReminderDate"), texts->ReminderDate());
    AddFieldNameDisplayNamePair(APairs, QStringLiteral("ReminderTime"), texts->ReminderTime());
    APairs.append(inherited);
}

void TEventViewForm::GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                             TExportableFieldInfoDynArray &AExportableFieldInfos)
{
    TExportableFieldInfoDynArray inherited;
    TInfoViewBaseForm::GetExportableFieldInfos(AGridViewSetting, inherited);
    // Built in the same order as the field-name pairs: the event's own fields first, then the
    // inherited ones.
    AExportableFieldInfos.clear();
    TVxRSStore *texts = TVxRSStore::Sole();
    const auto add = [this, &AExportableFieldInfos](const char *AFieldName, const QString &ACaption,
                                                    const char *AColumnKey, bool ATime) {
        const TcxCustomGridTableItem *column = AColumnKey ? TableColumn(AColumnKey) : nullptr;
        const int w = column ? column->Width() : 0;
        // Export width comes from the column, using integer division. Time fields get w + w/2 +
        // w/6, so w 150 gives 150 + 75 + 25 = 250. Dates get w + w/4, so w 100 gives 125. A field
        // without a column gets width 0 and an empty column name.
        const int width = !column ? 0 : ATime ? w + w / 2 + w / 6 : w + w / 4;
        AddExportableFieldInfo(AExportableFieldInfos, QLatin1String(AFieldName), ACaption,
                               column ? column->Name() : QString(), width);
    };
    add("StartTime_Date", texts->EventStartTime_Date(), "StartDate", false);
    add("StartTime_Time", texts->EventStartTime_Time(), "StartTime", true);
    add("EndTime_Date", texts->EventEndTime_Date(), "EndDate", false);
    add("EndTime_Time", texts->EventEndTime_Time(), "EndTime", true);
    // The reminder fields have no list column, so they export with width 0.
    add("ReminderOnOff", texts->ReminderOnOff(), nullptr, false);
    add("ReminderDate", texts->ReminderDate(), nullptr, false);
    add("ReminderTime", texts->ReminderTime(), nullptr, false);
    AExportableFieldInfos.append(inherited);
}
