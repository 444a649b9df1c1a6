#pragma once

#include "shell/infoview/InfoViewBaseForm.h"

// The record list of notes: title, the brief of the content, categories and
// the two times; the focused note's content shows and is edited in the
// advanced rich-text pane below the list. Notes are found and exported by
// the plain text of their content; files are imported as new notes in the
// default note font. Registered as the note's list page.
class TNoteViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TNoteViewForm(QWidget *AOwner = nullptr);
    void AfterConstruction() override;

    static void Register();

    const TInfoObjectClass *GetInfoClass() const override;
    bool ShowImportExportFileAction() override { return true; }

    void GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs) override;
    void GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                 TExportableFieldInfoDynArray &AExportableFieldInfos) override;
    using TInfoViewBaseForm::GetFindFieldInfos;

protected:
    void CreateDesignedColumns() override;
    QString GetInfoCommentFrameClass() override;
    // Besides the base's, the content's plain text among the text fields.
    void GetFindFieldInfos(TFieldDataKind AFieldDataKind, TFindFieldInfoDynArray &AFindFieldInfos) override;
    // Also the brief of the content.
    bool IsSearchableColumn(TcxCustomGridTableItem *AColumn) override;
    QFont GetDefaultImportFont() override;
};
