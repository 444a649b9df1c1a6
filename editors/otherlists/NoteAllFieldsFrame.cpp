/*
 * Builds the all-fields pane of a note, with rows for the title, importance, categories and the
 * two times, and registers it for the note record class. It derives from the plain all-fields
 * frame, unlike the password panes, so none of its rows is masked.
 */
#include "editors/otherlists/NoteAllFieldsFrame.h"

#include "editors/otherlists/AllFieldsRows.h"
#include "records/notes/Note.h"
#include "ui/KwCreateForm.h"

TNoteAllFieldsFrame::TNoteAllFieldsFrame(QWidget *AOwner) : TInfoAllFieldsFrame(AOwner)
{
    setObjectName(QStringLiteral("NoteAllFieldsFrame"));
    TAllFieldsRows::Create(grdAllFields, {
                                  {"C_Title", "Title"},
                                  {"C_Priority", "Importance"},
                                  {"C_Categories", "Categories"},
                                  {"C_CreationTime", "Creation Time"},
                                  {"C_LastModificationTime", "Last Modification Time"}});
}

void TNoteAllFieldsFrame::Register()
{
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TNote::ClassType(), [](QWidget *AOwner) {
        // The cast makes the lambda return the base frame pointer.
        return static_cast<TInfoAllFieldsFrame *>(CreateForm<TNoteAllFieldsFrame>(AOwner));
    });
}

const TDomainClass &TNoteAllFieldsFrame::GetInfoClass() const
{
    return TNote::ClassType();
}
