#pragma once

#include <QtCore/QFlags>
#include <QtCore/QString>

class QWidget;
class TCtrlFieldMap;

// The ways the control that edits a field is looked for (see IDataEditor).
enum TFindCtrlOption : unsigned {
    fcMatchTableName = 0x01,  // entries of the control-to-field map must name the table too
    fcDataField = 0x02,       // a data-aware control bound to the field ("dataField" property)
    fcEqualName = 0x04,       // a control whose object name equals the field name
    fcNameContains = 0x08,    // a control whose object name contains the field name
    fcCtrlFieldMap = 0x10     // the editor's control-to-field map is asked first
};
Q_DECLARE_FLAGS(TFindCtrlOptions, TFindCtrlOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFindCtrlOptions)

// Implemented by the forms and frames that edit a record: how the record
// check (TkwDataChecker) finds the control that shows a failing field.
// Field and control names are compared without the schema's column prefix
// ("C_"), ignoring letter case.
class IDataEditor
{
public:
    virtual ~IDataEditor() = default;
    // Which of the ways above are used.
    virtual TFindCtrlOptions GetFindCtrlOptions() = 0;
    // The control whose children are searched.
    virtual QWidget *GetEditorControl() = 0;
    // Fills an empty map with the editor's controls and their fields.
    virtual void InitCtrlFieldMap(TCtrlFieldMap &AMap) = 0;
    // The table that map entries without a table name stand for.
    virtual void GetDefaultTableName(QString &ATableName) = 0;
};
