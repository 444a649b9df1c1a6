#include "editors/KwDBEdit.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

TkwDBEdit::TkwDBEdit(QWidget *AParent)
    : QLineEdit(AParent)
{
    connect(this, &QLineEdit::editingFinished, this, [this] { UpdateRecord(); });
}

TkwDBEdit::~TkwDBEdit()
{
    SetDataSource(nullptr);
}

void TkwDBEdit::SetDataField(const QString &AName)
{
    FDataField = AName;
    LoadFromField();
}

void TkwDBEdit::SetDataSource(TDataSource *ASource)
{
    if (FDataSource == ASource)
        return;
    if (FDataSource)
        FDataSource->RemoveObserver(this);
    FDataSource = ASource;
    if (FDataSource)
        FDataSource->AddObserver(this);
    LoadFromField();
}

TField *TkwDBEdit::Field() const
{
    TDataSet *dataSet = FDataSource ? FDataSource->DataSet() : nullptr;
    if (!dataSet || !dataSet->Active() || FDataField.isEmpty())
        return nullptr;
    return dataSet->FindField(FDataField);
}

bool TkwDBEdit::Editing() const
{
    TDataSet *dataSet = FDataSource ? FDataSource->DataSet() : nullptr;
    return dataSet && (dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert);
}

void TkwDBEdit::UpdateRecord()
{
    TField *field = Field();
    if (!field || FLoading || isReadOnly() || !isModified())
        return;
    if (field->AsString() == text()) {
        setModified(false);
        return;
    }
    FWriting = true;
    try {
        TDataSet *dataSet = FDataSource->DataSet();
        if (dataSet->State() != TDataSetState::dsEdit && dataSet->State() != TDataSetState::dsInsert)
            dataSet->Edit();
        field->SetEditText(text());
    } catch (...) {
        FWriting = false;
        throw;
    }
    FWriting = false;
    setModified(false);
}

void TkwDBEdit::LoadFromField()
{
    if (FWriting)
        return;
    FLoading = true;
    TField *field = Field();
    // The same text with nothing to undo is what a load would leave: the
    // caret stays where it is.
    const QString value = field ? field->AsString() : QString();
    if (value != text() || isUndoAvailable() || isRedoAvailable())
        setText(value);
    setModified(false);
    TDataSet *dataSet = FDataSource ? FDataSource->DataSet() : nullptr;
    setReadOnly(!field || field->ReadOnly() || !dataSet->CanModify());
    FLoading = false;
}

void TkwDBEdit::DataSetChanged(TDataSet * /*ADataSet*/)
{
    LoadFromField();
}

void TkwDBEdit::DataSetScrolled(TDataSet * /*ADataSet*/)
{
    LoadFromField();
}

void TkwDBEdit::RecordChanged(TDataSet * /*ADataSet*/, TField *AField)
{
    if (!AField || (FDataSource && !FDataField.isEmpty() && AField->IsNamed(FDataSource->DataSet(), FDataField)))
        LoadFromField();
}

void TkwDBEdit::ActiveChanged(TDataSet * /*ADataSet*/)
{
    LoadFromField();
}

void TkwDBEdit::UpdateRecord(TDataSet * /*ADataSet*/)
{
    UpdateRecord();
}

void TkwDBEdit::DataSourceDestroyed(TDataSource *ASource)
{
    if (ASource != FDataSource)
        return;
    FDataSource = nullptr;
    LoadFromField();
}
