/*
 * Builds the details pane of a sticky note: four rows, for importance, the show-on-desktop flag
 * and the two times, in that order. Register ties a CreateForm factory for the frame to the sticky
 * note class, which GetInfoClass also reports.
 */
#include "editors/otherlists/StickyNoteAllFieldsFrame.h"

#include "editors/otherlists/AllFieldsRows.h"
#include "records/notes/StickyNote.h"
#include "ui/KwCreateForm.h"

TStickyNoteAllFieldsFrame::TStickyNoteAllFieldsFrame(QWidget *AOwner) : TInfoAllFieldsFrame(AOwner)
{
    setObjectName(QStringLiteral("StickyNoteAllFieldsFrame"));
    TAllFieldsRows::Create(grdAllFields, {
                                  {"C_Priority", "Importance"},
                                  {"C_ShowOnDesktop", "Show on Desktop"},
                                  {"C_LastModificationTime", "Last Modification Time"},
                                  {"C_CreationTime", "Creation Time"}});
}

void TStickyNoteAllFieldsFrame::Register()
{
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TStickyNote::ClassType(), [](QWidget *AOwner) {
        // The cast gives the factory the base frame pointer type that the registration takes.
        return static_cast<TInfoAllFieldsFrame *>(CreateForm<TStickyNoteAllFieldsFrame>(AOwner));
    });
}

const TDomainClass &TStickyNoteAllFieldsFrame::GetInfoClass() const
{
    return TStickyNote::ClassType();
}
