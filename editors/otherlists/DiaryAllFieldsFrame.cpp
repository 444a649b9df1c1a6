/*
 * Builds the diary entry's all-fields pane with four top-level rows and registers a factory for
 * it, keyed by the diary record class, that creates the pane through CreateForm.
 */
#include "editors/otherlists/DiaryAllFieldsFrame.h"

#include "editors/otherlists/AllFieldsRows.h"
#include "records/notes/Diary.h"
#include "ui/KwCreateForm.h"

TDiaryAllFieldsFrame::TDiaryAllFieldsFrame(QWidget *AOwner) : TInfoAllFieldsFrame(AOwner)
{
    setObjectName(QStringLiteral("DiaryAllFieldsFrame"));
    // With no parent category, the rows sit at the top level in this order.
    TAllFieldsRows::Create(grdAllFields, {
                                  {"C_Priority", "Importance"},
                                  {"C_Title", "Title"},
                                  {"C_LastModificationTime", "Last Modification Time"},
                                  {"C_CreationTime", "Creation Time"}});
}

void TDiaryAllFieldsFrame::Register()
{
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TDiary::ClassType(), [](QWidget *AOwner) {
        return static_cast<TInfoAllFieldsFrame *>(CreateForm<TDiaryAllFieldsFrame>(AOwner));
    });
}

const TDomainClass &TDiaryAllFieldsFrame::GetInfoClass() const
{
    return TDiary::ClassType();
}
