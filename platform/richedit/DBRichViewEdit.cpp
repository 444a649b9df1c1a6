#include "platform/richedit/DBRichViewEdit.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/richedit/RichTextStore.h"

#include <QtCore/QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcDBRichViewEdit, "qab.richedit")
} // namespace

TDBRichViewEdit::TDBRichViewEdit(QWidget *AParent)
    : TRichViewEdit(AParent)
{
    connect(document(), &QTextDocument::contentsChanged, this, &TDBRichViewEdit::DocumentChanged);
}

TDBRichViewEdit::~TDBRichViewEdit()
{
    if (FDataSource)
        FDataSource->RemoveObserver(this);
}

void TDBRichViewEdit::SetDataSource(TDataSource *ASource)
{
    if (FDataSource == ASource)
        return;
    if (FDataSource)
        FDataSource->RemoveObserver(this);
    FDataSource = ASource;
    if (FDataSource)
        FDataSource->AddObserver(this);
    LoadField();
}

void TDBRichViewEdit::SetDataField(const QString &AName)
{
    if (FDataField == AName)
        return;
    FDataField = AName;
    LoadField();
}

QString TDBRichViewEdit::PlainTextDataField() const
{
    return FPlainTextDataField.isEmpty() && !FDataField.isEmpty() ? FDataField + QStringLiteral("PlainText")
                                                                   : FPlainTextDataField;
}

void TDBRichViewEdit::SetReadOnly(bool AValue)
{
    FReadOnly = AValue;
    UpdateReadOnly();
}

void TDBRichViewEdit::UpdateReadOnly()
{
    setReadOnly(FReadOnly || FForeign);
}

TField *TDBRichViewEdit::Field() const
{
    if (!FDataSource || FDataField.isEmpty())
        return nullptr;
    TDataSet *dataSet = FDataSource->DataSet();
    if (!dataSet || !dataSet->Active())
        return nullptr;
    return dataSet->FindField(FDataField);
}

void TDBRichViewEdit::LoadField()
{
    if (FWriting)
        return;
    FLoading = true;
    const bool wasForeign = FForeign;
    FForeign = false;
    bool empty = true;
    TField *field = Field();
    TDataSet *dataSet = field ? FDataSource->DataSet() : nullptr;
    const QByteArray data = field && !field->IsNull() ? field->AsBytes() : QByteArray();
    if (data.isEmpty()) {
        clear();
        SetLayout(TRichViewLayout());
    } else if (TRichTextStore::Decodes(data)) {
        empty = false;
        try {
            LoadFromBytes(data);
        } catch (const std::exception &e) {
            qCWarning(lcDBRichViewEdit) << "A stored document does not load:" << e.what();
            FForeign = true;
        }
    } else {
        empty = false;
        FForeign = true;
    }
    if (FForeign) {
        TField *plain = dataSet ? dataSet->FindField(PlainTextDataField()) : nullptr;
        setPlainText(plain && !plain->IsNull() ? plain->AsString() : QString());
        SetLayout(TRichViewLayout());
    }
    document()->setModified(false);
    document()->clearUndoRedoStacks();
    FChanged = false;
    FShownKnown = field && !FForeign;
    FShownBytes = FShownKnown ? data : QByteArray();
    FLoading = false;
    UpdateReadOnly();
    if (wasForeign != FForeign)
        Q_EMIT ForeignContentChanged(FForeign);
    Q_EMIT FieldLoaded(empty);
}

void TDBRichViewEdit::ReplaceForeignContent()
{
    if (!FForeign)
        return;
    FForeign = false;
    UpdateReadOnly();
    Q_EMIT ForeignContentChanged(false);
    DocumentChanged();
}

void TDBRichViewEdit::DocumentChanged()
{
    if (FLoading || FForeign || FWriting)
        return;
    TField *field = Field();
    if (!field)
        return;
    TDataSet *dataSet = FDataSource->DataSet();
    if (dataSet->State() != TDataSetState::dsEdit && dataSet->State() != TDataSetState::dsInsert) {
        if (!dataSet->CanModify() || FReadOnly)
            return;
        dataSet->Edit();
    }
    FChanged = true;
    dataSet->SetModified(true);
}

void TDBRichViewEdit::UpdateRecord()
{
    if (!FChanged || FForeign)
        return;
    TField *field = Field();
    if (!field)
        return;
    const QByteArray bytes = SaveToBytes();
    FWriting = true;
    try {
        field->SetAsBytes(bytes);
    } catch (...) {
        FWriting = false;
        FShownKnown = false;
        throw;
    }
    FWriting = false;
    FChanged = false;
    FShownBytes = bytes;
    FShownKnown = true;
}

bool TDBRichViewEdit::ShowsField() const
{
    if (!FShownKnown || FChanged || FForeign)
        return false;
    TField *field = Field();
    if (!field)
        return false;
    return (field->IsNull() ? QByteArray() : field->AsBytes()) == FShownBytes;
}

void TDBRichViewEdit::DataSetChanged(TDataSet *)
{
    if (FChanged)
        return;
    // The same document again (a save, a refresh of the same row): reading it
    // anew would only lose the caret and scroll position. It is a fresh start
    // for undo all the same, as a load is.
    if (ShowsField()) {
        document()->setModified(false);
        document()->clearUndoRedoStacks();
        return;
    }
    LoadField();
}

void TDBRichViewEdit::DataSetScrolled(TDataSet *)
{
    LoadField();
}

void TDBRichViewEdit::RecordChanged(TDataSet *, TField *AField)
{
    // A document changed and not written yet stays, as above: the person's
    // change is written over what the row holds now.
    if (!FWriting && !FChanged
        && (!AField || (FDataSource && !FDataField.isEmpty() && AField->IsNamed(FDataSource->DataSet(), FDataField))))
        LoadField();
}

void TDBRichViewEdit::ActiveChanged(TDataSet *)
{
    LoadField();
}

void TDBRichViewEdit::DataSourceDestroyed(TDataSource *ASource)
{
    if (ASource != FDataSource)
        return;
    FDataSource = nullptr;
    LoadField();
}

void TDBRichViewEdit::StateChanged(TDataSet *ADataSet)
{
    // A cancelled edit shows the stored document again.
    if (FChanged && ADataSet && ADataSet->State() == TDataSetState::dsBrowse) {
        FChanged = false;
        LoadField();
    }
}

void TDBRichViewEdit::UpdateRecord(TDataSet *)
{
    UpdateRecord();
}
