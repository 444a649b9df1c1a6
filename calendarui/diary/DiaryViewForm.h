#pragma once

#include "platform/core/DateTime.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/WorkPageCommandTargets.h"

// The record list of diary entries: weather and mood pictures, attachment,
// importance, date, title, the brief of the content and the categories; the
// diary editor's frame shows and edits the focused entry's content below
// the list. The page imports files as new entries in the default diary font
// and exports an entry's content to "Diary" with the entry's date
// ("yymmdd") as file name. "New Diary Entry for a Previous Day..." asks for
// the day first. Registered as the diary's list page.
class TDiaryViewForm : public TInfoViewBaseForm, public IDiaryViewCommands
{
    Q_OBJECT

public:
    explicit TDiaryViewForm(QWidget *AOwner = nullptr);
    ~TDiaryViewForm() override;

    // Builds the columns for diary entries, translates the page, fills the
    // two picture lists and strips the hot keys of the comment frame.
    void AfterConstruction() override;

    // Registers the page class for the diary record class.
    static void Register();

    const TInfoObjectClass *GetInfoClass() const override;
    // Inherited, then the picture lists and the comment frame's captions
    // again.
    void AppLanguageChanged() override;
    bool ShowImportExportFileAction() override { return true; }

    // --- field lists of the search panel, the importer and the exporter:
    // the content's plain text besides the columns
    void GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs) override;
    void GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                 TExportableFieldInfoDynArray &AExportableFieldInfos) override;
    using TInfoViewBaseForm::GetFindFieldInfos;

    // --- IDiaryViewCommands: asks for a day (today proposed) and opens the
    // editor for a new entry of that day in the page's folder
    void NewBypastDiary() override;

    // The weather and mood lists of the table view (and of the card view
    // once it has rows) filled anew.
    void FillIconKindLists();

protected:
    void CreateDesignedColumns() override;
    // Inherited, then the names of the picture columns.
    void SetupSpecialColumns() override;
    QString GetInfoCommentFrameClass() override;
    void GetFindFieldInfos(TFieldDataKind AFieldDataKind, TFindFieldInfoDynArray &AFindFieldInfos) override;
    bool IsSearchableColumn(TcxCustomGridTableItem *AColumn) override;
    bool IsListedColumn(TcxCustomGridTableItem *AColumn) override;
    bool IsExportableColumn(TcxCustomGridTableItem *AColumn) override;
    // The default diary font of the options.
    QFont GetDefaultImportFont() override;
    // "Diary" and the entry's date as "yymmdd".
    QString GetExportFileName(TInfoObject *AInfoObject) override;

private:
    void SetIconKindColumnCaptions();
    void StripCommentFrameHotKeys();
    // The date chosen for a new entry of a past day, kept until the entry
    // is initialised.
    TDateTime FInputDateResult = 0;
};
