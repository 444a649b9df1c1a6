#include "editors/otherlists/OtherRecordViews.h"

#include "editors/otherlists/DiaryAllFieldsFrame.h"
#include "editors/otherlists/EmailAccountAllFieldsFrame.h"
#include "editors/otherlists/FTPAccountAllFieldsFrame.h"
#include "editors/otherlists/FavoriteURLAllFieldsFrame.h"
#include "editors/otherlists/NoteAllFieldsFrame.h"
#include "editors/otherlists/PasswordAllFieldsFrame.h"
#include "editors/otherlists/SoftRegCodeAllFieldsFrame.h"
#include "editors/otherlists/StickyNoteAllFieldsFrame.h"
#include "editors/otherlists/TaskAllFieldsFrame.h"

void RegisterOtherRecordViews()
{
    TNoteAllFieldsFrame::Register();
    TPasswordAllFieldsFrame::Register();
    TSoftRegCodeAllFieldsFrame::Register();
    TEmailAccountAllFieldsFrame::Register();
    TFTPAccountAllFieldsFrame::Register();
    TFavoriteURLAllFieldsFrame::Register();
    TDiaryAllFieldsFrame::Register();
    TStickyNoteAllFieldsFrame::Register();
    TTaskAllFieldsFrame::Register();
}

void UnregisterOtherRecordViews()
{
}
