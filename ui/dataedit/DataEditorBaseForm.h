#pragma once

#include "foundation/data/DataEditor.h"
#include "ui/forms/KwBaseForm.h"

// The base of the forms that edit a record (the record editors, the folder
// dialogs): the form describes to the record checks how the control of a
// failing field is found. By default the controls of the whole form are
// searched by their field binding and their names, after the form's
// control-to-field map (empty here).
class TDataEditorBaseForm : public TkwBaseForm, public IDataEditor
{
    Q_OBJECT

public:
    explicit TDataEditorBaseForm(QWidget *AOwner = nullptr, Qt::WindowFlags AFlags = {});
    ~TDataEditorBaseForm() override;

    // {fcDataField, fcEqualName, fcNameContains, fcCtrlFieldMap}.
    TFindCtrlOptions GetFindCtrlOptions() override;
    // The form itself.
    QWidget *GetEditorControl() override { return this; }
    void InitCtrlFieldMap(TCtrlFieldMap &AMap) override;
    void GetDefaultTableName(QString &ATableName) override;
};
