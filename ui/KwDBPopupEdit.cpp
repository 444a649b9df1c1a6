/*
 * Binds a text-mode popup editor to one field of a data source's current row as an observer of
 * that source. LoadFromField shows the field's text and sets the editor read-only unless the field
 * can be written. WriteText puts the data set into edit mode when needed, writes the text and
 * shows it. The flags FLoading and FWriting keep the two paths from triggering each other. Every
 * data-set notification reloads the field; ending the edit, or the data set asking to update its
 * record, writes a modified text.
 */
#include "ui/KwDBPopupEdit.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

#include <QtWidgets/QLineEdit>

TkwDBPopupEdit::TkwDBPopupEdit(QWidget *AParent)
    : TcxPopupEdit(AParent)
{
    // The text is typeable, but the editor starts read-only; LoadFromField lifts that once a
    // writable field is bound.
    SetTextEditable(true);
    SetReadOnly(true);
    // editingFinished fires on Enter or on focus loss, and UpdateRecord writes only when the text
    // was modified.
    connect(Editor(), &QLineEdit::editingFinished, this, [this] { UpdateRecord(); });
}

TkwDBPopupEdit::~TkwDBPopupEdit()
{
    // Setting a null source unregisters the observer, so the source holds no pointer to a
    // destroyed editor.
    SetDataSource(nullptr);
}

void TkwDBPopupEdit::SetDataField(const QString &AName)
{
    FDataField = AName;
    LoadFromField();
}

void TkwDBPopupEdit::SetDataSource(TDataSource *ASource)
{
    // Setting the same source again neither re-registers nor reloads.
    if (FDataSource == ASource)
        return;
    // Unregistering from the old source comes before the pointer is replaced, so notifications
    // from it stop.
    if (FDataSource)
        FDataSource->RemoveObserver(this);
    FDataSource = ASource;
    if (FDataSource)
        FDataSource->AddObserver(this);
    LoadFromField();
}

TField *TkwDBPopupEdit::Field() const
{
    TDataSet *dataSet = FDataSource ? FDataSource->DataSet() : nullptr;
    // An inactive data set or an empty field name counts as no field, as does a name the data set
    // cannot find.
    if (!dataSet || !dataSet->Active() || FDataField.isEmpty())
        return nullptr;
    return dataSet->FindField(FDataField);
}

bool TkwDBPopupEdit::CanWrite() const
{
    TField *field = Field();
    // FDataSource is not null here because Field returned a field.
    return field && !field->ReadOnly() && FDataSource->DataSet()->CanModify();
}

bool TkwDBPopupEdit::Editing() const
{
    TDataSet *dataSet = FDataSource ? FDataSource->DataSet() : nullptr;
    return dataSet && (dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert);
}

bool TkwDBPopupEdit::WriteText(const QString &AText)
{
    TField *field = Field();
    // FLoading stops writes that SetText may set off while a load is running.
    if (!field || FLoading || ReadOnly() || !CanWrite())
        return false;
    // Writing the same text would still put the data set into edit mode, so an unchanged text only
    // refreshes the display.
    if (field->AsString() != AText) {
        // While FWriting is set, the notifications raised by Edit and SetAsString do not reload
        // the field over the text being written.
        FWriting = true;
        try {
            TDataSet *dataSet = FDataSource->DataSet();
            if (dataSet->State() != TDataSetState::dsEdit && dataSet->State() != TDataSetState::dsInsert)
                dataSet->Edit();
            field->SetAsString(AText);
        } catch (...) {
            FWriting = false;
            LoadFromField();
            throw;
        }
        FWriting = false;
    }
    // The shown text is set only when it differs, so the caret stays put after an ordinary edit.
    if (Text() != AText)
        SetText(AText);
    // Clearing the modified flag keeps UpdateRecord from writing the same text a second time.
    Editor()->setModified(false);
    return true;
}

void TkwDBPopupEdit::UpdateRecord()
{
    if (Editor()->isModified())
        WriteText(Text());
}

void TkwDBPopupEdit::LoadFromField()
{
    // A reload set off by this editor's own write is skipped; WriteText shows the text itself.
    if (FWriting)
        return;
    FLoading = true;
    TField *field = Field();
    // The same text with nothing to undo is what a load would leave: the
    // caret stays where it is.
    const QString value = field ? field->AsString() : QString();
    if (value != Text() || Editor()->isUndoAvailable() || Editor()->isRedoAvailable())
        SetText(value);
    Editor()->setModified(false);
    // The read-only state is decided on every load, because a row or data-set change can make the
    // field writable or not.
    SetReadOnly(!CanWrite());
    FLoading = false;
}

void TkwDBPopupEdit::DataSetChanged(TDataSet * /*ADataSet*/)
{
    LoadFromField();
}

void TkwDBPopupEdit::DataSetScrolled(TDataSet * /*ADataSet*/)
{
    LoadFromField();
}

void TkwDBPopupEdit::RecordChanged(TDataSet * /*ADataSet*/, TField *AField)
{
    // A null field means the whole record changed. Otherwise only a change to the bound field
    // reloads.
    if (!AField || (FDataSource && !FDataField.isEmpty() && AField->IsNamed(FDataSource->DataSet(), FDataField)))
        LoadFromField();
}

void TkwDBPopupEdit::ActiveChanged(TDataSet * /*ADataSet*/)
{
    LoadFromField();
}

void TkwDBPopupEdit::UpdateRecord(TDataSet * /*ADataSet*/)
{
    UpdateRecord();
}

void TkwDBPopupEdit::DataSourceDestroyed(TDataSource *ASource)
{
    if (ASource != FDataSource)
        return;
    // The pointer is dropped without unregistering, since the source is going away; the load then
    // finds no field.
    FDataSource = nullptr;
    LoadFromField();
}
