/*
 * Builds the details pane of a task: eleven rows, from the subject to the last modification time.
 * The contacts row is hidden as soon as it is created, and IsFieldVisible also answers false for
 * it, so the base's per-field answer never shows it. FillTaskStateList builds the state row's
 * combo properties from the task state list, and it runs after the base's AppLanguageChanged.
 * Register ties a CreateForm factory for the frame to the task class.
 */
#include "editors/otherlists/TaskAllFieldsFrame.h"

#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/tasks/Task.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "editors/otherlists/AllFieldsRows.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "ui/KwCreateForm.h"

namespace {

const QString &TaskAllFieldsContactsField()
{
    static const QString name = QStringLiteral("C_Contacts");
    return name;
}

} // namespace

TTaskAllFieldsFrame::TTaskAllFieldsFrame(QWidget *AOwner) : TInfoAllFieldsFrame(AOwner)
{
    setObjectName(QStringLiteral("TaskAllFieldsFrame"));
    TAllFieldsRows::Create(grdAllFields, {{"C_Subject", "Subject"},
                                          {"C_StartTime", "Start Date"},
                                          {"C_EndTime", "Due Date"},
                                          {"C_Priority", "Priority"},
                                          {"C_State", "State"},
                                          {"C_CompletionPercent", "% Complete"},
                                          {"C_CompletionTime", "Date Completed"},
                                          {"C_Categories", "Categories"},
                                          {"C_Contacts", "Contacts"},
                                          {"C_CreationTime", "Creation Time"},
                                          {"C_LastModificationTime", "Last Modification Time"}});
    // Hidden at creation; this runs only if the row was created.
    if (TcxEditorRow *contacts = TAllFieldsRows::Row(grdAllFields, TaskAllFieldsContactsField()))
        contacts->SetVisible(false);
}

void TTaskAllFieldsFrame::Register()
{
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TTask::ClassType(), [](QWidget *AOwner) {
        return static_cast<TInfoAllFieldsFrame *>(CreateForm<TTaskAllFieldsFrame>(AOwner));
    });
}

const TDomainClass &TTaskAllFieldsFrame::GetInfoClass() const
{
    return TTask::ClassType();
}

bool TTaskAllFieldsFrame::IsFieldVisible(const TcxEditorRow *ARow, const TField *AField) const
{
    // Only this row is overridden, matched by field name without regard to case. Every other row
    // keeps the base's answer.
    if (ARow->FieldName().compare(TaskAllFieldsContactsField(), Qt::CaseInsensitive) == 0)
        return false;
    return TInfoAllFieldsFrame::IsFieldVisible(ARow, AField);
}

void TTaskAllFieldsFrame::AppLanguageChanged()
{
    TInfoAllFieldsFrame::AppLanguageChanged();
    FillTaskStateList();
}

void TTaskAllFieldsFrame::FillTaskStateList()
{
    TcxEditorRow *state = TAllFieldsRows::Row(grdAllFields, QStringLiteral("C_State"));
    // Returns quietly if no state row was created.
    if (!state)
        return;
    // The state names are filled into a local list, which ComboProperties turns into the row's
    // properties.
    TImageComboBoxProperties states;
    TEventTaskUtils::FillTaskStateList(states);
    state->SetProperties(TAllFieldsRows::ComboProperties(states));
}
