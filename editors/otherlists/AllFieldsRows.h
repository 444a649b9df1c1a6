#pragma once

#include <QtCore/QString>

#include <initializer_list>
#include <memory>

class TcxCategoryRow;
class TcxEditorRow;
class TcxImageComboBoxProperties;
class TcxVerticalGrid;
class TImageComboBoxProperties;

// One row of an all-fields pane: the field it shows (also the end of the
// row's name) and its caption.
struct TAllFieldsRowDef
{
    const char *Field;
    const char *Caption;
};

// The rows of the all-fields panes of the simple record types, made from a
// table of fields and captions.
class TAllFieldsRows
{
public:
    TAllFieldsRows() = delete;

    // The rows, in the given order, named after the grid and their field,
    // under AParent when given; Boolean fields show "Yes" or "No".
    static void Create(TcxVerticalGrid *AGrid, std::initializer_list<TAllFieldsRowDef> ARows,
                       TcxCategoryRow *AParent = nullptr);
    // The row of a field; nullptr when the pane has none.
    static TcxEditorRow *Row(const TcxVerticalGrid *AGrid, const QString &AField);
    // An image combo's items for a grid or vertical-grid row (descriptions
    // shown, the shared small pictures).
    static std::unique_ptr<TcxImageComboBoxProperties> ComboProperties(const TImageComboBoxProperties &AItems);
    // "No" and "Yes" for a Boolean field.
    static std::unique_ptr<TcxImageComboBoxProperties> YesNoProperties();
    // The Boolean fields of the simple record types (their flags).
    static bool IsYesNoField(const QString &AField);
    // The two outgoing-server authentication types as such items.
    static std::unique_ptr<TcxImageComboBoxProperties> AuthenticationTypeProperties();
};
