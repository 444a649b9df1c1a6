#include "editors/KwDBComboBox.h"

#include "platform/core/StringList.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldDataLink.h"

#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>

TkwDBComboBox::TkwDBComboBox(QWidget *AParent, bool AEditable)
    : QComboBox(AParent), FDataLink(std::make_unique<TFieldDataLink>())
{
    setEditable(AEditable);
    setInsertPolicy(QComboBox::NoInsert);
    if (AEditable) {
        // Completion proposes, it never replaces what the user typed.
        completer()->setCompletionMode(QCompleter::PopupCompletion);
        completer()->setCaseSensitivity(Qt::CaseInsensitive);
        connect(this, &QComboBox::editTextChanged, this, [this] {
            if (!FLoading)
                FModified = true;
        });
        connect(this, &QComboBox::activated, this, [this] { UpdateRecord(); });
        connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { UpdateRecord(); });
    } else {
        connect(this, &QComboBox::currentIndexChanged, this, [this] {
            if (FLoading)
                return;
            FModified = true;
            UpdateRecord();
        });
    }
    FDataLink->OnDataChange = [this] { LoadFromField(); };
    FDataLink->OnUpdateData = [this] { UpdateRecord(); };
}

TkwDBComboBox::~TkwDBComboBox()
{
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
}

QString TkwDBComboBox::DataField() const
{
    return FDataLink->FieldName();
}

void TkwDBComboBox::SetDataField(const QString &AName)
{
    FDataLink->SetFieldName(AName);
    LoadFromField();
}

TDataSource *TkwDBComboBox::DataSource() const
{
    return FDataLink->DataSource();
}

void TkwDBComboBox::SetDataSource(TDataSource *ASource)
{
    FDataLink->SetDataSource(ASource);
    LoadFromField();
}

TField *TkwDBComboBox::Field() const
{
    return FDataLink->Field();
}

void TkwDBComboBox::SetItems(const QStringList &AItems, bool ASorted)
{
    QStringList items = AItems;
    if (ASorted)
        items.sort(Qt::CaseInsensitive);
    const QString text = currentText();
    const int index = currentIndex();
    const bool loading = FLoading;
    FLoading = true;
    clear();
    addItems(items);
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(index < count() ? index : -1);
    FLoading = loading;
}

void TkwDBComboBox::SetItems(const TStringList &AItems, bool ASorted)
{
    QStringList items;
    for (int i = 0; i < AItems.Count(); ++i)
        items.append(AItems.Get(i));
    SetItems(items, ASorted);
}

QStringList TkwDBComboBox::Items() const
{
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result.append(itemText(i));
    return result;
}

bool TkwDBComboBox::Editing() const
{
    return FDataLink->Editing();
}

QString TkwDBComboBox::ShownText() const
{
    TField *field = Field();
    if (!field)
        return QString();
    if (isEditable())
        return field->AsString();
    return field->IsNull() ? QString() : QString::number(field->AsInteger());
}

void TkwDBComboBox::UpdateRecord()
{
    TField *field = Field();
    // Only what the user changed is written.
    if (!field || FLoading || !FModified || !isEnabled() || field->ReadOnly())
        return;
    FModified = false;
    const QString value = isEditable() ? currentText() : (currentIndex() < 0 ? QString()
                                                                             : QString::number(currentIndex()));
    if (value == ShownText())
        return;
    FWriting = true;
    try {
        if (FDataLink->Edit()) {
            if (isEditable())
                field->SetAsString(value);
            else if (value.isEmpty())
                field->Clear();
            else
                field->SetAsInteger(currentIndex());
        }
    } catch (...) {
        FWriting = false;
        throw;
    }
    FWriting = false;
}

void TkwDBComboBox::LoadFromField()
{
    if (FWriting)
        return;
    FLoading = true;
    FModified = false;
    TField *field = Field();
    if (isEditable()) {
        setEditText(field ? field->AsString() : QString());
    } else {
        const int index = field && !field->IsNull() ? field->AsInteger() : -1;
        setCurrentIndex(index >= 0 && index < count() ? index : -1);
    }
    const bool writable = field && !field->ReadOnly() && FDataLink->CanModify();
    if (isEditable() && lineEdit())
        lineEdit()->setReadOnly(!writable);
    setProperty("dataReadOnly", !writable);
    FLoading = false;
}

void TkwDBComboBox::focusOutEvent(QFocusEvent *AEvent)
{
    UpdateRecord();
    QComboBox::focusOutEvent(AEvent);
}
