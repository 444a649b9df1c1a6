#pragma once

#include <QtCore/QString>

class Exception;
class IDataEditor;
class QWidget;

// Finds, in a record editor, the control that edits a field, the way the
// editor describes it (IDataEditor), and focuses it when a record check
// failed on that field. Field and control names are compared without the
// record store's column prefix ("C_"), ignoring letter case.
class TDataEditorCtrlFinder
{
public:
    TDataEditorCtrlFinder() = delete;

    // With fcCtrlFieldMap the editor's map is asked first (entries matched
    // by table too with fcMatchTableName); else, or when it names no
    // control, the controls below the editor control are searched depth
    // first: a control bound to the field (fcDataField, not with
    // fcMatchTableName), then its children, then the control by its object
    // name (fcEqualName: equal; fcNameContains: containing the field name).
    // nullptr when nothing matches.
    static QWidget *FindCtrl(IDataEditor *AEditor, const QString &AFieldName, const QString &ATableName);

    // The record checks' focuser: for an invalid field value, focuses the
    // control of its field with its text selected; nothing for other errors
    // or when no control matches.
    static void FocusFieldControl(const Exception &AError, IDataEditor *AEditor);

    // The field name without the column prefix of the record store's schema.
    static QString FieldNameExcludePrefix(const QString &AFieldName);

    // Makes FocusFieldControl the focuser of TkwDataChecker (the window
    // layer does it when it starts), or withdraws it.
    static void Register();
    static void Unregister();
};
