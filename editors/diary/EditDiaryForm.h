#pragma once

#include "editors/EditInfoBaseForm.h"
#include "platform/core/DateTime.h"

class TDiary;
class TEditDiaryFrame;

// The diary editor ("Diary"): one diary entry on the diary frame. Besides
// the usual editor commands it starts a new entry for today or for an
// earlier day, goes to the entry of a date (a new one when the date has
// none) and moves the entry to another date. "Save and New" is not offered.
class TEditDiaryForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditDiaryForm(QWidget *AOwner);
    ~TEditDiaryForm() override;

    static const TInfoObjectClass &InfoClass();
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    // Registers the editor for diary entries.
    static void Register();
    static void UnRegister();

    TDiary *Diary() const { return FDiary; }
    TEditDiaryFrame *fraEditDiary = nullptr;

    // --- overrides --------------------------------------------------------
    QWidget *GetFirstFocusControl() const override;
    QList<TkwDBRichViewEdit *> GetRichViewEdits() const override;
    void RefreshAllFieldsFrame() override;
    void ReleaseInfoObject() override;
    void CloseRichViewDialogs() override;
    void ApplyUserRights() override;
    // New entries take the diary's default font, not the comment font.
    void ApplyDefaultCommentFont() override;

    // --- commands -----------------------------------------------------------
    void actFileNewExecute();
    void actFileNewBypastExecute();
    void actViewGotoDateExecute();
    void actEditChangeDateOfDiaryExecute();
    void actToolsSpellCheckExecute();

private:
    void CreateDiaryActions();
    // A new entry in AFolderID dated ADate (year and month from it).
    void NewDiaryOfDate(int AFolderID, TDateTime ADate);

    TDiary *FDiary = nullptr;
    // The date of the entry about to be created.
    TDateTime FNewDiaryDate = 0;
};
