/*
 * Binds a QPlainTextEdit to one field through a TFieldDataLink, in the same way as the one-line
 * editor. Loads run on the link's data changes, and writes run on focus loss or the link's update
 * request. FReadOnlyWanted adds a caller-chosen read-only state on top of the read-only state of
 * the field and data set.
 */
#include "editors/KwDBMemo.h"

#include "platform/dataset/Field.h"
#include "platform/dataset/FieldDataLink.h"

TkwDBMemo::TkwDBMemo(QWidget *AParent) : QPlainTextEdit(AParent), FDataLink(std::make_unique<TFieldDataLink>())
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus instead of inserting a tab character.
    setTabChangesFocus(true);
    FDataLink->OnDataChange = [this] { LoadFromField(); };
    FDataLink->OnUpdateData = [this] { UpdateRecord(); };
}

TkwDBMemo::~TkwDBMemo()
{
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    // The callbacks are cleared first, so detaching the source cannot reach a widget that is being
    // destroyed.
    FDataLink->SetDataSource(nullptr);
}

QString TkwDBMemo::DataField() const
{
    return FDataLink->FieldName();
}

void TkwDBMemo::SetDataField(const QString &AName)
{
    FDataLink->SetFieldName(AName);
    LoadFromField();
}

TDataSource *TkwDBMemo::DataSource() const
{
    return FDataLink->DataSource();
}

void TkwDBMemo::SetDataSource(TDataSource *ASource)
{
    FDataLink->SetDataSource(ASource);
    LoadFromField();
}

TField *TkwDBMemo::Field() const
{
    return FDataLink->Field();
}

void TkwDBMemo::SetReadOnlyWanted(bool AValue)
{
    FReadOnlyWanted = AValue;
    LoadFromField();
}

bool TkwDBMemo::Editing() const
{
    return FDataLink->Editing();
}

bool TkwDBMemo::TextChanged() const
{
    return document()->isModified() && !isReadOnly() && toPlainText() != FShownText;
}

void TkwDBMemo::UpdateRecord()
{
    TField *field = Field();
    // FLoading keeps a load's own text from being written back.
    if (!field || FLoading || isReadOnly() || !document()->isModified())
        return;
    if (field->AsString() != toPlainText()) {
        FWriting = true;
        try {
            // The field is set only when the link's Edit returns true; FWriting makes any data
            // change raised here skip the reload.
            if (FDataLink->Edit())
                field->SetEditText(toPlainText());
        } catch (...) {
            FWriting = false;
            throw;
        }
        FWriting = false;
    }
    FShownText = toPlainText();
    document()->setModified(false);
}

void TkwDBMemo::LoadFromField()
{
    if (FWriting)
        return;
    FLoading = true;
    TField *field = Field();
    const QString text = field ? field->AsString() : QString();
    // The caller's wish only adds to the read-only state. A read-only field, a missing field or a
    // data set that cannot be modified stays read-only even when the wish is false.
    const bool readOnly = FReadOnlyWanted || !field || field->ReadOnly() || !FDataLink->CanModify();
    // What the person typed stays through a change of the row's values; it
    // stands over the value the row holds now.
    const bool keepTyped = !readOnly && FDataLink->SameRow() && TextChanged();
    FShownText = text;
    if (!keepTyped) {
        // setPlainText clears the undo history and moves the cursor, so it runs only when the text
        // really differs.
        if (toPlainText() != text)
            setPlainText(text);
        document()->setModified(false);
    }
    // Only a change: the control tells itself and its style of every call.
    if (isReadOnly() != readOnly)
        setReadOnly(readOnly);
    FLoading = false;
}

void TkwDBMemo::focusOutEvent(QFocusEvent *AEvent)
{
    // The text is written before the base class handles the focus loss.
    UpdateRecord();
    QPlainTextEdit::focusOutEvent(AEvent);
}
