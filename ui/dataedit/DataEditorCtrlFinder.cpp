/*
 * Finds the control of a field that failed a record check and focuses it. FindCtrl first consults
 * the editor's control-to-field map when the editor's options ask for it. It then walks the
 * editor's widget tree depth first, matching by field binding, equal name or contained name as the
 * options allow. Register hands FocusFieldControl to the data checker; Unregister clears it.
 */
#include "ui/dataedit/DataEditorCtrlFinder.h"

#include "foundation/data/CtrlFieldMap.h"
#include "foundation/data/DataEditor.h"
#include "foundation/data/DataLinkControl.h"
#include "foundation/data/KwDataChecker.h"
#include "foundation/widgets/UIUtils.h"
#include "persistence/schema/DataSchema.h"
#include "persistence/schema/FieldValueExceptions.h"

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

namespace {

bool CtrlFinderSameName(const QString &AName, const QString &AFieldName)
{
    // Only AName loses its prefix here; callers pass a field name that has already had its prefix
    // removed.
    return TDataEditorCtrlFinder::FieldNameExcludePrefix(AName).compare(AFieldName, Qt::CaseInsensitive) == 0;
}

// Qt's own inner widgets (the line edit of a spin box ...) are never the
// control of a field by name.
bool CtrlFinderIsNamed(const QWidget *ACtrl)
{
    const QString name = ACtrl->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// The control is bound to the field: its "dataField" property names it and,
// when the control has a field link, the link exists.
bool CtrlFinderBoundTo(QWidget *ACtrl, const QString &AFieldName)
{
    const QVariant dataField = ACtrl->property("dataField");
    if (!dataField.isValid() || !CtrlFinderSameName(dataField.toString(), AFieldName))
        return false;
    // A control with a field link counts only when that link is set.
    if (auto *linked = dynamic_cast<IkwDataLinkControl *>(ACtrl))
        return linked->GetDataLink() != nullptr;
    return true;
}

QWidget *CtrlFinderSearchChildren(QWidget *AParent, const QString &AFieldName, TFindCtrlOptions AOptions)
{
    const QList<QWidget *> children = AParent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // fcMatchTableName switches off binding matches, since this test compares field names
        // only.
        if (AOptions.testFlag(fcDataField) && !AOptions.testFlag(fcMatchTableName) && CtrlFinderBoundTo(child, AFieldName))
            return child;
        // Descendants are searched before the child's own name, so a match deeper inside a child
        // wins over a name match on the child itself.
        if (QWidget *found = CtrlFinderSearchChildren(child, AFieldName, AOptions))
            return found;
        if (!CtrlFinderIsNamed(child))
            continue;
        const QString name = TDataEditorCtrlFinder::FieldNameExcludePrefix(child->objectName());
        if (AOptions.testFlag(fcEqualName) && name.compare(AFieldName, Qt::CaseInsensitive) == 0)
            return child;
        // Example: the field "Name" matches a control named "FirstName", because the test ignores
        // case and accepts any containing name.
        if (AOptions.testFlag(fcNameContains) && name.contains(AFieldName, Qt::CaseInsensitive))
            return child;
    }
    return nullptr;
}

} // namespace

QString TDataEditorCtrlFinder::FieldNameExcludePrefix(const QString &AFieldName)
{
    // Without a schema, the name is returned unchanged.
    if (const TkwDataSchema *schema = TkwDataSchema::Sole(true))
        return schema->GetFieldNameExcludePrefix(AFieldName);
    return AFieldName;
}

QWidget *TDataEditorCtrlFinder::FindCtrl(IDataEditor *AEditor, const QString &AFieldName, const QString &ATableName)
{
    if (!AEditor)
        return nullptr;
    // A name that is empty after removing the prefix finds nothing.
    const QString fieldName = FieldNameExcludePrefix(AFieldName);
    if (fieldName.isEmpty())
        return nullptr;
    const TFindCtrlOptions options = AEditor->GetFindCtrlOptions();
    if (options.testFlag(fcCtrlFieldMap)) {
        // The map strips prefixes the same way; its lookup gets the unstripped field name, the
        // table name and the editor's default table name.
        TCtrlFieldMap map(&TDataEditorCtrlFinder::FieldNameExcludePrefix);
        AEditor->InitCtrlFieldMap(map);
        QString defaultTableName;
        AEditor->GetDefaultTableName(defaultTableName);
        if (QWidget *ctrl = map.FindCtrl(AFieldName, ATableName, options.testFlag(fcMatchTableName),
                                         defaultTableName))
            return ctrl;
    }
    QWidget *root = AEditor->GetEditorControl();
    // The widget search is the fallback when the map is not used or finds nothing.
    return root ? CtrlFinderSearchChildren(root, fieldName, options) : nullptr;
}

void TDataEditorCtrlFinder::FocusFieldControl(const Exception &AError, IDataEditor *AEditor)
{
    const auto *fieldError = dynamic_cast<const EkwInvalidFieldValueException *>(&AError);
    // Only invalid-field-value errors name a field; any other error leaves the focus where it is.
    if (!fieldError)
        return;
    if (QWidget *ctrl = FindCtrl(AEditor, fieldError->FieldName(), fieldError->TableName()))
        TUIUtils::FocusAndSelectAll(ctrl);
}

void TDataEditorCtrlFinder::Register()
{
    TkwDataChecker::SetFieldControlFocuser(&TDataEditorCtrlFinder::FocusFieldControl);
}

void TDataEditorCtrlFinder::Unregister()
{
    TkwDataChecker::SetFieldControlFocuser({});
}
