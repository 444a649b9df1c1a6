/*
 * Supplies the default IDataEditor answers for record-editing forms: matching by field binding,
 * names and the control-to-field map, with no map entries and no default table name.
 */
#include "ui/dataedit/DataEditorBaseForm.h"

TDataEditorBaseForm::TDataEditorBaseForm(QWidget *AOwner, Qt::WindowFlags AFlags) : TkwBaseForm(AOwner, AFlags) {}

TDataEditorBaseForm::~TDataEditorBaseForm() = default;

TFindCtrlOptions TDataEditorBaseForm::GetFindCtrlOptions()
{
    return TFindCtrlOptions(fcDataField) | fcEqualName | fcNameContains | fcCtrlFieldMap;
}

void TDataEditorBaseForm::InitCtrlFieldMap(TCtrlFieldMap &AMap)
{
    (void)AMap;
}

void TDataEditorBaseForm::GetDefaultTableName(QString &ATableName)
{
    ATableName.clear();
}
