/*
 * Registers and withdraws, in one place, the views of the simpler record types.
 * RegisterOtherRecordViews first maps the advanced rich-text comment frame's class name to a
 * factory. It then registers nine all-fields panes and seven list pages, each through its class's
 * Register. UnregisterOtherRecordViews clears the comment frame factory and withdraws the seven
 * list pages by record class, while the all-fields panes stay registered.
 */
#include "editors/otherlists/OtherRecordViews.h"

#include "editors/InfoAdvancedRichViewEditCommentFrame.h"
#include "editors/otherlists/DiaryAllFieldsFrame.h"
#include "editors/otherlists/EmailAccountAllFieldsFrame.h"
#include "editors/otherlists/EmailAccountViewForm.h"
#include "editors/otherlists/FTPAccountAllFieldsFrame.h"
#include "editors/otherlists/FTPAccountViewForm.h"
#include "editors/otherlists/FavoriteURLAllFieldsFrame.h"
#include "editors/otherlists/FavoriteURLViewForm.h"
#include "editors/otherlists/NoteAllFieldsFrame.h"
#include "editors/otherlists/NoteViewForm.h"
#include "editors/otherlists/PasswordAllFieldsFrame.h"
#include "editors/otherlists/PasswordViewForm.h"
#include "editors/otherlists/SoftRegCodeAllFieldsFrame.h"
#include "editors/otherlists/SoftRegCodeViewForm.h"
#include "editors/otherlists/StickyNoteAllFieldsFrame.h"
#include "editors/otherlists/StickyNoteViewForm.h"
#include "editors/otherlists/TaskAllFieldsFrame.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "records/notes/StickyNote.h"
#include "shell/InfoClassOf.h"

void RegisterOtherRecordViews()
{
    // The note list page names this class for its comment pane, so the factory is registered here
    // before the list pages.
    TInfoCommentFrame::RegisterInfoCommentFrameClass(
        TInfoAdvancedRichViewEditCommentFrame::ClassName(),
        [](QWidget *AOwner) -> TInfoCommentFrame * { return new TInfoAdvancedRichViewEditCommentFrame(AOwner); });
    TNoteAllFieldsFrame::Register();
    TPasswordAllFieldsFrame::Register();
    TSoftRegCodeAllFieldsFrame::Register();
    TEmailAccountAllFieldsFrame::Register();
    TFTPAccountAllFieldsFrame::Register();
    TFavoriteURLAllFieldsFrame::Register();
    // Diary entries and tasks get only an all-fields pane here, with no list page.
    TDiaryAllFieldsFrame::Register();
    TStickyNoteAllFieldsFrame::Register();
    TTaskAllFieldsFrame::Register();
    TNoteViewForm::Register();
    TPasswordViewForm::Register();
    TSoftRegCodeViewForm::Register();
    TEmailAccountViewForm::Register();
    TFTPAccountViewForm::Register();
    TFavoriteURLViewForm::Register();
    TStickyNoteViewForm::Register();
}

void UnregisterOtherRecordViews()
{
    // The name is registered again, this time with a default-constructed, empty frame class in
    // place of the factory.
    TInfoCommentFrame::RegisterInfoCommentFrameClass(TInfoAdvancedRichViewEditCommentFrame::ClassName(),
                                                     TInfoCommentFrameClass());
    // Each page is withdrawn by the same InfoClassOf record class that its Register gave to its
    // page class.
    TInfoViewBaseForm::UnRegisterInfoViewForm(*InfoClassOf<TNote>());
    TInfoViewBaseForm::UnRegisterInfoViewForm(*InfoClassOf<TPassword>());
    TInfoViewBaseForm::UnRegisterInfoViewForm(*InfoClassOf<TSoftRegCode>());
    TInfoViewBaseForm::UnRegisterInfoViewForm(*InfoClassOf<TEmailAccount>());
    TInfoViewBaseForm::UnRegisterInfoViewForm(*InfoClassOf<TFTPAccount>());
    TInfoViewBaseForm::UnRegisterInfoViewForm(*InfoClassOf<TFavoriteURL>());
    TInfoViewBaseForm::UnRegisterInfoViewForm(*InfoClassOf<TStickyNote>());
}
