/*
 * The unbound date edit: the child editors' signals update the base state directly through
 * ApplyDate and ApplyCalendarID. Nothing is written elsewhere, and nothing is echoed back to the
 * child editors.
 */
#include "ui/dates/KwDateEdit.h"

#include "platform/editors/CxDateEdit.h"
#include "platform/editors/CxImageComboBox.h"

TkwDateEdit::TkwDateEdit(QWidget *AParent)
    : TkwDateEditBase(AParent)
{
    // Must run in this constructor, so that the editor-creating calls reach this class's
    // overrides.
    Initialize();
}

TcxImageComboBox *TkwDateEdit::CreateCalendarList()
{
    auto *list = new TcxImageComboBox(this);
    // The user's choice changes the calendar without echoing it back.
    connect(list, &TcxImageComboBox::EditValueChanged, this, [this, list] {
        if (list->Value().isValid())
            ApplyCalendarID(list->Value().toInt());
    });
    return list;
}

TcxDateEdit *TkwDateEdit::CreateDateEdit()
{
    auto *edit = new TcxDateEdit(this);
    // ApplyDate, not SetDate, so the editor is not set again with the value it just reported.
    connect(edit, &TcxDateEdit::EditValueChanged, this, [this, edit] { ApplyDate(edit->Date()); });
    return edit;
}
