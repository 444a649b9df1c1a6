/*
 * Builds the event's all-fields grid from a fixed row table, then replaces the text of the date
 * and time rows with functions that read the record's start and end through FieldTime, so one row
 * can show a text built from two fields. Register gives the framework a factory for this frame,
 * keyed by the event class. IsFieldVisible hides three of the rows and leaves every other row to
 * the base rule. "Days Left" counts from FOnGetCurrentTime when it is set, else from
 * TVxTimer::Now, and this is read at each paint.
 */
#include "calendarui/eventlist/EventAllFieldsFrame.h"

#include "calendar/events/Event.h"
#include "calendarui/eventlist/EventFieldTextProperties.h"
#include "calendarui/eventlist/EventTimeTexts.h"
#include "datafile/services/VxTimer.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "ui/KwCreateForm.h"

namespace {

// One grid row: the suffix of its name, the field it is bound to, and its caption. Several rows
// share C_StartTime or C_EndTime and differ only in how their text is built.
struct TEventAllFieldsRowDef
{
    const char *Name;  // after the grid's name
    const char *Field;
    const char *Caption;
};

constexpr TEventAllFieldsRowDef EventAllFieldsRows[] = {
    {"C_Priority", "C_Priority", "Importance"},
    {"StartDate", "C_StartTime", "Date"},
    {"StartTime", "C_StartTime", "Time"},
    {"DaysLeft", "C_StartTime", "Days Left"},
    {"C_Subject", "C_Subject", "Subject"},
    {"C_Location", "C_Location", "Location"},
    {"EndDate", "C_EndTime", "End Date"},
    {"EndTime", "C_EndTime", "End Time"},
    {"C_Categories", "C_Categories", "Categories"},
    {"C_Contacts", "C_Contacts", "Contacts"},
    {"C_CreationTime", "C_CreationTime", "Creation Time"},
    {"C_LastModificationTime", "C_LastModificationTime", "Last Modification Time"},
};

} // namespace

TEventAllFieldsFrame::TEventAllFieldsFrame(QWidget *AOwner) : TInfoAllFieldsFrame(AOwner)
{
    setObjectName(QStringLiteral("EventAllFieldsFrame"));
    // Each row's name is the grid's objectName plus the suffix, so a grid named "grd" gives
    // "grdStartDate". The lookup below and IsFieldVisible build names the same way, so all three
    // stay matched.
    for (const TEventAllFieldsRowDef &def : EventAllFieldsRows)
        grdAllFields->CreateEditorRow(grdAllFields->objectName() + QLatin1String(def.Name),
                                      QLatin1String(def.Caption), QLatin1String(def.Field));
    // Installs a text function on a row. A name that finds no editor row is skipped, and that row
    // keeps its default text.
    const auto text = [this](const char *AName, TEventFieldTextProperties::TTextFunc AText) {
        if (auto *row = qobject_cast<TcxEditorRow *>(
                grdAllFields->FindRow(grdAllFields->objectName() + QLatin1String(AName))))
            row->SetProperties(std::make_unique<TEventFieldTextProperties>(std::move(AText)));
    };
    text("StartDate", [](const Variant &AValue) {
        return TEventTimeTexts::ShortDateText(TEventTimeTexts::DateTimeOf(AValue));
    });
    // The row's own value only decides whether the text is empty. The text needs both the start
    // and the end, because one field cannot tell "All day" from "09:30 - 11:00".
    text("StartTime", [this](const Variant &AValue) {
        if (AValue.isNull() || !AValue.isValid())
            return QString();
        return TEventTimeTexts::TimeText(FieldTime("C_StartTime"), FieldTime("C_EndTime"));
    });
    text("DaysLeft", [this](const Variant &AValue) {
        if (AValue.isNull() || !AValue.isValid())
            return QString();
        // Read on every call, so a function set after construction still takes effect.
        const TDateTime now = FOnGetCurrentTime ? FOnGetCurrentTime() : TVxTimer::Now();
        return TEventTimeTexts::DaysLeftText(TEventTimeTexts::DateTimeOf(AValue), now);
    });
    text("EndDate", [this](const Variant &AValue) {
        if (AValue.isNull() || !AValue.isValid())
            return QString();
        // The start is passed as well because a whole-day event shows the day before its stored
        // end.
        return TEventTimeTexts::EndDateText(FieldTime("C_StartTime"), TEventTimeTexts::DateTimeOf(AValue));
    });
    text("EndTime", [this](const Variant &AValue) {
        if (AValue.isNull() || !AValue.isValid())
            return QString();
        return TEventTimeTexts::EndTimeText(FieldTime("C_StartTime"), TEventTimeTexts::DateTimeOf(AValue));
    });
}

void TEventAllFieldsFrame::Register()
{
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TEvent::ClassType(), [](QWidget *AOwner) {
        return static_cast<TInfoAllFieldsFrame *>(CreateForm<TEventAllFieldsFrame>(AOwner));
    });
}

const TDomainClass &TEventAllFieldsFrame::GetInfoClass() const
{
    return TEvent::ClassType();
}

bool TEventAllFieldsFrame::IsFieldVisible(const TcxEditorRow *ARow, const TField *AField) const
{
    const QString prefix = grdAllFields->objectName();
    // Compared without regard to case against names built with the same prefix as in the
    // constructor.
    for (const char *hidden : {"EndDate", "EndTime", "C_Contacts"})
        if (ARow->objectName().compare(prefix + QLatin1String(hidden), Qt::CaseInsensitive) == 0)
            return false;
    return TInfoAllFieldsFrame::IsFieldVisible(ARow, AField);
}

TDateTime TEventAllFieldsFrame::FieldTime(const char *AFieldName) const
{
    TDataSet *dataSet = dsInfo.DataSet();
    // With no data set, an inactive one or no such field, the result is NullDateTime, which the
    // TEventTimeTexts functions render as empty.
    TField *field = dataSet && dataSet->Active() ? dataSet->FindField(QString::fromLatin1(AFieldName)) : nullptr;
    if (!field || field->IsNull())
        return NullDateTime;
    return field->AsDateTime();
}
