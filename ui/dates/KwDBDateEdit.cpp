/*
 * A date edit bound through two field data links, one for the date and one for the calendar ID.
 * Changes coming from the data set arrive through OnDataChange and are applied without being
 * written back. The user's edits arrive through the child editors' signals and go to
 * WriteDateField or WriteCalendarField. Setting Date or CalendarID in code reaches the fields
 * through the ShowDate and ShowCalendarID overrides. FTypedOverChange connects DateDataChange with
 * the editor's editingFinished handler.
 */
#include "ui/dates/KwDBDateEdit.h"

#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldDataLink.h"
#include "platform/editors/CxDateEdit.h"
#include "platform/editors/CxImageComboBox.h"

#include <utility>

TkwDBDateEdit::TkwDBDateEdit(QWidget *AParent)
    : TkwDateEditBase(AParent)
    , FDataLinkOfDate(std::make_unique<TFieldDataLink>())
    , FDataLinkOfCalendar(std::make_unique<TFieldDataLink>())
{
    // Initialize must run here, because its calls to CreateDateEdit and CreateCalendarList must
    // reach this class's overrides.
    Initialize();
    FDataLinkOfDate->OnDataChange = [this] { DateDataChange(); };
    FDataLinkOfCalendar->OnDataChange = [this] { CalendarDataChange(); };
}

TkwDBDateEdit::~TkwDBDateEdit()
{
    // The callbacks capture this. Clearing them before the links are destroyed keeps a late change
    // notice from calling back into this widget.
    FDataLinkOfDate->OnDataChange = nullptr;
    FDataLinkOfCalendar->OnDataChange = nullptr;
}

QString TkwDBDateEdit::DataFieldOfDate() const
{
    return FDataLinkOfDate->FieldName();
}

void TkwDBDateEdit::SetDataFieldOfDate(const QString &AName)
{
    FDataLinkOfDate->SetFieldName(AName);
}

TDataSource *TkwDBDateEdit::DataSourceOfDate() const
{
    return FDataLinkOfDate->DataSource();
}

void TkwDBDateEdit::SetDataSourceOfDate(TDataSource *ASource)
{
    FDataLinkOfDate->SetDataSource(ASource);
}

QString TkwDBDateEdit::DataFieldOfCalendar() const
{
    return FDataLinkOfCalendar->FieldName();
}

void TkwDBDateEdit::SetDataFieldOfCalendar(const QString &AName)
{
    FDataLinkOfCalendar->SetFieldName(AName);
}

TDataSource *TkwDBDateEdit::DataSourceOfCalendar() const
{
    return FDataLinkOfCalendar->DataSource();
}

void TkwDBDateEdit::SetDataSourceOfCalendar(TDataSource *ASource)
{
    FDataLinkOfCalendar->SetDataSource(ASource);
}

void TkwDBDateEdit::DateDataChange()
{
    TField *field = FDataLinkOfDate->Field();
    // The user is typing on the same row, into a field that could be written. The typed text is
    // kept and only the flag is set; editingFinished later re-reads the field.
    if (field && FDataLinkOfDate->SameRow() && !ReadOnly() && FDataLinkOfDate->CanModify() && DateEdit()
        && DateEdit()->TextTyped()) {
        FTypedOverChange = true;
        return;
    }
    FTypedOverChange = false;
    // A missing field reads the same as a NULL field: as the empty date.
    const TDateTime value = !field || field->IsNull() ? KwDateEditNullDate : field->AsDateTime();
    // ApplyDate, not SetDate, so taking in the field's value never writes it back.
    ApplyDate(value);
    // The editor shows what the field holds, as the pack's data-aware editor.
    if (DateEdit())
        DateEdit()->SetDate(DateIsNull() ? TcxDateEdit::EmptyDate : Date());
}

void TkwDBDateEdit::CalendarDataChange()
{
    TField *field = FDataLinkOfCalendar->Field();
    if (!field)
        return;
    // A record without a calendar is in the Gregorian one.
    ApplyCalendarID(field->IsNull() ? NullID : field->AsInteger());
    // An invalid QVariant leaves the list without a selection when the field is NULL.
    if (CalendarList())
        CalendarList()->SetValue(field->IsNull() ? QVariant() : QVariant(field->AsInteger()));
}

void TkwDBDateEdit::ShowDate(TDateTime AValue)
{
    // The base class updates the plain editor first; the field is then written only if it
    // disagrees.
    TkwDateEditBase::ShowDate(AValue);
    TField *field = FDataLinkOfDate->Field();
    if (!field)
        return;
    // Returns early when both sides are null, or when the field's day already matches AValue, so
    // re-showing a value does not modify the record.
    if (field->IsNull() ? TkwDateEditUtils::IsNullDate(AValue)
                        : TkwDateEditUtils::SameDateOrNull(TkwDateEditUtils::DayOf(field->AsDateTime()), AValue))
        return;
    if (TkwDateEditUtils::IsNullDate(AValue))
        field->Clear();
    else
        field->SetAsDateTime(AValue);
}

void TkwDBDateEdit::ShowCalendarID(int AID)
{
    TkwDateEditBase::ShowCalendarID(AID);
    TField *field = FDataLinkOfCalendar->Field();
    // Writes only when the field is NULL or holds another ID.
    if (field && (field->IsNull() || field->AsInteger() != AID))
        field->SetAsInteger(AID);
}

void TkwDBDateEdit::WriteDateField(TDateTime AValue)
{
    TField *field = FDataLinkOfDate->Field();
    // With no field bound, the change behaves as in the unbound edit.
    if (!field) {
        ApplyDate(AValue);
        return;
    }
    // Edit() puts the data set into edit mode. If it fails, or the edit is read-only,
    // DateDataChange puts the shown date back to what the field holds.
    if (!ReadOnly() && FDataLinkOfDate->Edit()) {
        if (TkwDateEditUtils::IsNullDate(AValue))
            field->Clear();
        else
            field->SetAsDateTime(AValue);
        return;
    }
    DateDataChange();
}

void TkwDBDateEdit::WriteCalendarField(int AID)
{
    TField *field = FDataLinkOfCalendar->Field();
    if (!field) {
        ApplyCalendarID(AID);
        return;
    }
    // Mirrors WriteDateField: CalendarDataChange restores the list and the calendar when the field
    // cannot be written.
    if (!ReadOnly() && FDataLinkOfCalendar->Edit()) {
        field->SetAsInteger(AID);
        return;
    }
    CalendarDataChange();
}

void TkwDBDateEdit::UserSetDate(TDateTime AValue)
{
    // A bound edit whose data set cannot enter edit mode ignores the user's change.
    if (FDataLinkOfDate->Field() && (ReadOnly() || !FDataLinkOfDate->Edit()))
        return;
    SetDate(AValue);
}

TcxImageComboBox *TkwDBDateEdit::CreateCalendarList()
{
    auto *list = new TcxImageComboBox(this);
    connect(list, &TcxImageComboBox::EditValueChanged, this, [this, list] {
        // An invalid value, for example no item selected, writes nothing.
        if (list->Value().isValid())
            WriteCalendarField(list->Value().toInt());
    });
    return list;
}

TcxDateEdit *TkwDBDateEdit::CreateDateEdit()
{
    auto *edit = new TcxDateEdit(this);
    connect(edit, &TcxDateEdit::EditValueChanged, this, [this, edit] { WriteDateField(edit->Date()); });
    // The text was read: a date other than the one shown was written above;
    // the one shown (typed back, or a text that gives no date) is no change,
    // and the editor shows what the field holds now.
    connect(edit, &QAbstractSpinBox::editingFinished, this, [this] {
        // Reads and clears the flag in one step. The field is re-read only if a change came in
        // while the user was typing.
        if (std::exchange(FTypedOverChange, false))
            DateDataChange();
    });
    return edit;
}
