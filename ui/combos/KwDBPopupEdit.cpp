/*
 * Binds a popup editor's typed text to a string field. Data-change notices run DataChange, which
 * shows the field's text and makes the editor read-only unless the field can be written. Both
 * editingFinished and the link's update-data notice run UpdateRecord, which writes the text only
 * when the user modified it. FShownValue holds the text last shown or written, and FWriting mutes
 * the notices that the editor's own write raises.
 */
#include "ui/combos/KwDBPopupEdit.h"

#include "platform/dataset/Field.h"
#include "platform/dataset/FieldDataLink.h"

#include <QtWidgets/QLineEdit>

TkwDBPopupEdit::TkwDBPopupEdit(QWidget *AParent)
    : TcxPopupEdit(AParent)
    , FDataLink(std::make_unique<TFieldDataLink>())
{
    // The editor starts read-only; DataChange clears that once a writable field is bound.
    SetTextEditable(true);
    SetReadOnly(true);
    FDataLink->OnDataChange = [this] { DataChange(); };
    FDataLink->OnUpdateData = [this] { UpdateRecord(); };
    connect(Editor(), &QLineEdit::editingFinished, this, [this] { UpdateRecord(); });
}

TkwDBPopupEdit::~TkwDBPopupEdit()
{
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
}

QString TkwDBPopupEdit::DataField() const
{
    return FDataLink->FieldName();
}

void TkwDBPopupEdit::SetDataField(const QString &AName)
{
    FDataLink->SetFieldName(AName);
}

TDataSource *TkwDBPopupEdit::DataSource() const
{
    return FDataLink->DataSource();
}

void TkwDBPopupEdit::SetDataSource(TDataSource *ASource)
{
    FDataLink->SetDataSource(ASource);
}

TField *TkwDBPopupEdit::Field() const
{
    return FDataLink->Field();
}

bool TkwDBPopupEdit::CanWrite() const
{
    TField *field = FDataLink->Field();
    // Writable only when there is a field, the field is not read-only, and the link can modify the
    // data set.
    return field && !field->ReadOnly() && FDataLink->CanModify();
}

bool TkwDBPopupEdit::Editing() const
{
    return FDataLink->Editing();
}

bool TkwDBPopupEdit::WriteText(const QString &AText)
{
    TField *field = FDataLink->Field();
    if (!field || ReadOnly() || !CanWrite())
        return false;
    // Unchanged text skips Edit, so the data set does not enter edit mode; the text is still shown
    // and marked unmodified.
    if (field->AsString() != AText) {
        // Edit and SetAsString may raise data-change notices, and this flag makes DataChange
        // ignore them.
        FWriting = true;
        try {
            // When edit mode is refused, the field's current text replaces what was typed.
            if (!FDataLink->Edit()) {
                FWriting = false;
                DataChange();
                return false;
            }
            field->SetAsString(AText);
        } catch (...) {
            FWriting = false;
            DataChange();
            throw;
        }
        FWriting = false;
    }
    FShownValue = AText;
    if (Text() != AText)
        SetText(AText);
    Editor()->setModified(false);
    return true;
}

void TkwDBPopupEdit::UpdateRecord()
{
    // Unmodified text is never written, which leaves a loaded value alone.
    if (Editor()->isModified())
        WriteText(Text());
}

bool TkwDBPopupEdit::TextChanged() const
{
    return Editor()->isModified() && !ReadOnly() && Text() != FShownValue;
}

void TkwDBPopupEdit::DataChange()
{
    // Ignores the notices raised by WriteText's own write.
    if (FWriting)
        return;
    TField *field = FDataLink->Field();
    const QString value = field ? field->AsString() : QString();
    SetReadOnly(!CanWrite());
    // The text was typed, the field still holds what was last shown, and the row is in edit mode.
    // This is the case where another control started the edit, so the typing is kept.
    if (Editor()->isModified() && value == FShownValue && FDataLink->Editing() && !ReadOnly())
        return;
    // What the person typed stays through a change of the row's values; it
    // stands over the value the row holds now.
    const bool keepTyped = FDataLink->SameRow() && TextChanged();
    FShownValue = value;
    if (keepTyped)
        return;
    // The same text with nothing to undo is what a load would leave: the
    // caret stays where it is.
    if (value != Text() || Editor()->isUndoAvailable() || Editor()->isRedoAvailable())
        SetText(value);
    // Whatever the text is now counts as loaded, not typed.
    Editor()->setModified(false);
}
