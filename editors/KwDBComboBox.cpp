/*
 * Binds a combo box to one field through a data link, in one of two modes fixed at construction:
 * an editable box writes its text, and an uneditable one writes the current item index as an
 * integer. FLoading marks loads and item refills so that change signals do not count as user
 * edits, while FModified marks real user changes. FWriting stops the reload set off by the box's
 * own write. FShownText holds the text last loaded or written.
 */
#include "editors/KwDBComboBox.h"

#include "platform/core/StringList.h"
#include "platform/core/TextCollation.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldDataLink.h"

#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>

#include <vector>

TkwDBComboBox::TkwDBComboBox(QWidget *AParent, bool AEditable)
    : QComboBox(AParent), FDataLink(std::make_unique<TFieldDataLink>())
{
    setEditable(AEditable);
    // Typed text is never added as an item.
    setInsertPolicy(QComboBox::NoInsert);
    if (AEditable) {
        // Completion proposes, it never replaces what the user typed.
        completer()->setCompletionMode(QCompleter::PopupCompletion);
        completer()->setCaseSensitivity(Qt::CaseInsensitive);
        connect(this, &QComboBox::editTextChanged, this, [this] {
            if (!FLoading)
                FModified = true;
        });
        // Activation and the end of editing both write; the first clears FModified, so the second
        // does nothing.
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
    // Callbacks are cleared before detaching, so detaching cannot call back into a box being
    // destroyed.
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
        TTextCollation::Sort(items);
    const QString text = currentText();
    const int index = currentIndex();
    const bool loading = FLoading;
    // Loading is forced during the refill and the old flag is restored afterwards, so a refill
    // inside a load leaves the load's flag set.
    FLoading = true;
    if (!ReplaceItemsInPlace(items)) {
        clear();
        addItems(items);
        // The text of an editable box is its own, not one of the items: no
        // item is current, so items put in above it later change nothing
        // the user sees.
        if (isEditable())
            setCurrentIndex(-1);
    }
    if (isEditable()) {
        if (currentText() != text)
            setEditText(text);
    } else if (currentIndex() != (index < count() ? index : -1)) {
        // An uneditable box keeps its index if that index still exists: index 5 with 3 items left
        // becomes -1.
        setCurrentIndex(index < count() ? index : -1);
    }
    FLoading = loading;
}

bool TkwDBComboBox::ReplaceItemsInPlace(const QStringList &AItems)
{
    // A few items put in or taken out (a recently used text moved to the
    // top) are changed where they stand; anything more is filled anew.
    constexpr int maxSteps = 4;
    struct TStep
    {
        bool Insert;
        int Row;
    };
    QStringList current = Items();
    if (current.isEmpty() || AItems.isEmpty())
        return false;
    std::vector<TStep> steps;
    int row = 0;
    // Replays the change on a copy: for [b, a, c] becoming [a, b, c], b is removed at 0 because a
    // follows it, then b is inserted at 1, two steps. A fifth step ends the loop, and the whole
    // refill is used instead.
    while (row < AItems.size() && steps.size() <= maxSteps) {
        if (row < current.size() && current[row] == AItems[row]) {
            ++row;
        } else if (row + 1 < current.size() && current[row + 1] == AItems[row]) {
            steps.push_back({false, row});
            current.removeAt(row);
        } else {
            steps.push_back({true, row});
            current.insert(row, AItems[row]);
            ++row;
        }
    }
    // Rows left past the new length are removed from the last one back.
    for (int i = current.size(); i > AItems.size() && steps.size() <= maxSteps; --i)
        steps.push_back({false, i - 1});
    if (steps.size() > maxSteps)
        return false;
    // Steps apply to the box in the order they were worked out on the copy, so each row number is
    // right at its turn.
    for (const TStep &step : steps) {
        if (step.Insert)
            insertItem(step.Row, AItems[step.Row]);
        else
            removeItem(step.Row);
    }
    return true;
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

// Gives the stored value as text in the form UpdateRecord produces: the field's string when
// editable, else the integer, or an empty string for null.
QString TkwDBComboBox::ShownText() const
{
    TField *field = Field();
    if (!field)
        return QString();
    if (isEditable())
        return field->AsString();
    return field->IsNull() ? QString() : QString::number(field->AsInteger());
}

bool TkwDBComboBox::TextChanged() const
{
    // A choice in a list that takes no text is written at once.
    return isEditable() && FModified && !lineEdit()->isReadOnly() && currentText() != FShownText;
}

void TkwDBComboBox::UpdateRecord()
{
    TField *field = Field();
    // Only what the user changed is written.
    if (!field || FLoading || !FModified || !isEnabled() || field->ReadOnly())
        return;
    FModified = false;
    // An uneditable box writes its index as decimal text, and index -1 as the empty string, which
    // clears the field.
    const QString value = isEditable() ? currentText() : (currentIndex() < 0 ? QString()
                                                                             : QString::number(currentIndex()));
    // Recorded before the comparison so a later load treats this value as already shown; an
    // unchanged value stops here without editing.
    FShownText = value;
    if (value == ShownText())
        return;
    FWriting = true;
    // FWriting is reset on every exit, thrown or not; when Edit fails nothing is written and
    // FModified stays cleared.
    try {
        if (FDataLink->Edit()) {
            if (isEditable())
                field->SetEditText(value);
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
    TField *field = Field();
    const bool writable = field && !field->ReadOnly() && FDataLink->CanModify();
    if (isEditable()) {
        const QString value = field ? field->AsString() : QString();
        // What the person typed stays through a change of the row's values;
        // it stands over the value the row holds now.
        const bool keepTyped = writable && FDataLink->SameRow() && TextChanged();
        FShownText = value;
        if (!keepTyped) {
            FModified = false;
            // Equal text is still rewritten when undo or redo is available, since setting the text
            // clears the line edit's undo history.
            if (value != currentText() || lineEdit()->isUndoAvailable() || lineEdit()->isRedoAvailable())
                setEditText(value);
        }
    } else {
        FModified = false;
        const int index = field && !field->IsNull() ? field->AsInteger() : -1;
        // A null field, or an index outside the items, shows no item.
        setCurrentIndex(index >= 0 && index < count() ? index : -1);
    }
    if (isEditable() && lineEdit())
        lineEdit()->setReadOnly(!writable);
    // Kept beside the property, which is slow to look up on every load.
    if (FShownReadOnly != static_cast<int>(!writable)) {
        FShownReadOnly = static_cast<int>(!writable);
        setProperty("dataReadOnly", !writable);
    }
    FLoading = false;
}

void TkwDBComboBox::focusOutEvent(QFocusEvent *AEvent)
{
    // Pending typed text is written before the box loses focus.
    UpdateRecord();
    QComboBox::focusOutEvent(AEvent);
}
