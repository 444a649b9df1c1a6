/*
 * Binds a QLineEdit to one field through a TFieldDataLink. The link's data-change callback runs
 * LoadFromField, which reads the field and sets the read-only state. The link's update-data
 * callback, and editingFinished, run UpdateRecord, which writes the typed text. FShownText,
 * FLoading and FWriting are shared between the two directions so that neither one undoes the
 * other.
 */
#include "editors/KwDBEdit.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldDataLink.h"

TkwDBEdit::TkwDBEdit(QWidget *AParent)
    : QLineEdit(AParent), FDataLink(std::make_unique<TFieldDataLink>())
{
    // QLineEdit emits editingFinished on Return or on losing the focus, so both of these write the
    // text.
    connect(this, &QLineEdit::editingFinished, this, [this] { UpdateRecord(); });
    FDataLink->OnDataChange = [this] { LoadFromField(); };
    FDataLink->OnUpdateData = [this] { UpdateRecord(); };
}

TkwDBEdit::~TkwDBEdit()
{
    // The callbacks are cleared before the source is detached, so detaching cannot call back into
    // a widget that is being destroyed.
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
}

QString TkwDBEdit::DataField() const
{
    return FDataLink->FieldName();
}

void TkwDBEdit::SetDataField(const QString &AName)
{
    FDataLink->SetFieldName(AName);
    LoadFromField();
}

TDataSource *TkwDBEdit::DataSource() const
{
    return FDataLink->DataSource();
}

void TkwDBEdit::SetDataSource(TDataSource *ASource)
{
    FDataLink->SetDataSource(ASource);
    LoadFromField();
}

TField *TkwDBEdit::Field() const
{
    return FDataLink->Field();
}

bool TkwDBEdit::Editing() const
{
    return FDataLink->Editing();
}

bool TkwDBEdit::TextChanged() const
{
    // All three must hold. For example, typing "a" and deleting it again leaves isModified true,
    // but the text equals FShownText, so this gives false.
    return isModified() && !isReadOnly() && text() != FShownText;
}

void TkwDBEdit::UpdateRecord()
{
    TField *field = Field();
    // During a load the widget's own text must never be written back into the field.
    if (!field || FLoading || isReadOnly() || !isModified())
        return;
    // The text is unchanged, so the data set is not put into edit mode; only the modified mark is
    // cleared.
    if (field->AsString() == text()) {
        FShownText = text();
        setModified(false);
        return;
    }
    // While FWriting is set, a data change that Edit or SetEditText raises makes LoadFromField
    // return early and leave the text alone. It is reset before the exception is rethrown.
    FWriting = true;
    try {
        TDataSet *dataSet = FDataLink->DataSet();
        if (dataSet->State() != TDataSetState::dsEdit && dataSet->State() != TDataSetState::dsInsert)
            dataSet->Edit();
        field->SetEditText(text());
    } catch (...) {
        FWriting = false;
        throw;
    }
    FWriting = false;
    FShownText = text();
    setModified(false);
}

void TkwDBEdit::LoadFromField()
{
    if (FWriting)
        return;
    FLoading = true;
    TField *field = Field();
    const QString value = field ? field->AsString() : QString();
    const bool readOnly = !field || field->ReadOnly() || !FDataLink->CanModify();
    // Typed text is kept only for the same row; moving to another row always shows that row's
    // value.
    const bool keepTyped = !readOnly && FDataLink->SameRow() && TextChanged();
    // What the person typed stays through a change of the row's values; it
    // stands over the value the row holds now.
    FShownText = value;
    if (!keepTyped) {
        // The same text with nothing to undo is what a load would leave: the
        // caret stays where it is.
        if (value != text() || isUndoAvailable() || isRedoAvailable())
            setText(value);
        setModified(false);
    }
    setReadOnly(readOnly);
    FLoading = false;
}
