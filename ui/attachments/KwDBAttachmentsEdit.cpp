/*
 * Shows and edits a record's attachment text as list items. The field data link calls LoadItems on
 * each data change; LoadItems parses the field into FAttachmentList and rebuilds the items with
 * pictures from the two image lists. Every edit goes through ChangeCopy, which changes a copy of
 * the list, and then WriteToField, which puts the copy's text in the field and reloads. The Can
 * methods gate the commands from the menu, the mouse and the keys, and DataCanBeModified holds the
 * rule that all edits share.
 */
#include "ui/attachments/KwDBAttachmentsEdit.h"

#include "foundation/attachments/KwAttachmentListEx.h"
#include "foundation/attachments/KwAttachmentOptions.h"
#include "foundation/attachments/KwAttachmentUtils.h"
#include "foundation/i18n/KwMenuFont.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldDataLink.h"
#include "ui/attachments/AttachmentImageList.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/attachments/KwAttachmentFileChooser.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QMenu>

#include <algorithm>

TkwDBAttachmentsEdit::TkwDBAttachmentsEdit(QWidget *AParent)
    : QListWidget(AParent)
    , FDataLink(std::make_unique<TFieldDataLink>())
    , FAttachmentList(std::make_unique<TkwAttachmentListEx>())
{
    setObjectName(QStringLiteral("kwDBAttachmentsEdit"));
    FLargeImageList = new TAttachmentImageList(TAttachmentImageList::ikLarge, this);
    FSmallImageList = new TAttachmentImageList(TAttachmentImageList::ikSmall, this);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    setUniformItemSizes(false);
    setFont(TkwMenuFont::Font());
    setToolTipDuration(-1);

    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // Actions start without text; ReadTexts gives them their texts now and again on each language
    // change.
    const auto addItem = [this](const char *AName, auto ASlot) {
        QAction *action = FPopupMenu->addAction(QString());
        action->setObjectName(QLatin1String(AName));
        connect(action, &QAction::triggered, this, ASlot);
        return action;
    };
    itmAdd = addItem("itmAdd", [this] { Add(); });
    itmAddLink = addItem("itmAddLink", [this] { AddLink(); });
    itmOpen = addItem("itmOpen", [this] { Open(); });
    itmSaveAs = addItem("itmSaveAs", [this] { SaveAs(); });
    itmDelete = addItem("itmDelete", [this] { Delete(); });
    FPopupMenu->addSeparator()->setObjectName(QStringLiteral("sepIcons"));
    itmLargeIcon = addItem("itmLargeIcon", [this] { ChooseViewStyle(vsIcon); });
    itmSmallIcon = addItem("itmSmallIcon", [this] { ChooseViewStyle(vsSmallIcon); });
    itmLargeIcon->setCheckable(true);
    itmSmallIcon->setCheckable(true);
    connect(FPopupMenu, &QMenu::aboutToShow, this, &TkwDBAttachmentsEdit::UpdateActions);
    ReadTexts();

    // The field name and the change handler are set before the first LoadItems below, which reads
    // an empty text while there is no field.
    FDataLink->SetFieldName(DefaultDataField());
    FDataLink->OnDataChange = [this] { LoadItems(); };
    IkwAttachmentOptions *options = GetAttachmentOptions();
    // Without attachment options, the large icons are used.
    SetViewStyle(options ? options->GetAttachmentViewStyle() : vsIcon);
    if (TkwMultiLang *engine = TkwMultiLang::Sole(false))
        engine->RegisterAppLanguageChangedListener(this);
    LoadItems();
}

TkwDBAttachmentsEdit::~TkwDBAttachmentsEdit()
{
    if (TkwMultiLang *engine = TkwMultiLang::Sole(false))
        engine->UnRegisterAppLanguageChangedListener(this);
    // Cleared so that no data change reaches LoadItems of a control that is being destroyed.
    FDataLink->OnDataChange = nullptr;
}

QString TkwDBAttachmentsEdit::DataField() const
{
    return FDataLink->FieldName();
}

void TkwDBAttachmentsEdit::SetDataField(const QString &AName)
{
    // An empty name falls back to C_Attachments.
    FDataLink->SetFieldName(AName.isEmpty() ? DefaultDataField() : AName);
}

TDataSource *TkwDBAttachmentsEdit::DataSource() const
{
    return FDataLink->DataSource();
}

void TkwDBAttachmentsEdit::SetDataSource(TDataSource *ASource)
{
    FDataLink->SetDataSource(ASource);
}

void TkwDBAttachmentsEdit::SetAutoHide(bool AValue)
{
    FAutoHide = AValue;
    ApplyVisibility();
}

void TkwDBAttachmentsEdit::ApplyVisibility()
{
    // With AutoHide off, the visibility is left to the caller.
    if (FAutoHide)
        setVisible(count() > 0);
}

void TkwDBAttachmentsEdit::SetViewStyle(TViewStyle AValue)
{
    FViewStyle = AValue;
    // vsIcon gives icon mode with 32-pixel pictures on an 84 by 64 grid; vsSmallIcon gives a
    // wrapping left-to-right list of 16-pixel pictures; vsReport gives one column top to bottom
    // without wrapping; any other style runs top to bottom with wrapping.
    const bool large = AValue == vsIcon;
    setViewMode(large ? QListView::IconMode : QListView::ListMode);
    setFlow(AValue == vsSmallIcon || large ? QListView::LeftToRight : QListView::TopToBottom);
    setWrapping(AValue != vsReport);
    setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    setGridSize(large ? QSize(84, 64) : QSize());
    setSpacing(large ? 0 : 2);
    UpdateItemIcons();
}

void TkwDBAttachmentsEdit::UpdateItemIcons()
{
    // Each item stores its index in the large list; the small list is filled in the same calls of
    // LoadItems, so the same index names the same kind in both.
    TAttachmentImageList *images = FViewStyle == vsIcon ? FLargeImageList : FSmallImageList;
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *entry = item(i);
        entry->setIcon(images->Icon(entry->data(Qt::UserRole).toInt()));
    }
}

QList<int> TkwDBAttachmentsEdit::SelectedIndexes() const
{
    QList<int> indexes;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            indexes.append(i);
    return indexes;
}

void TkwDBAttachmentsEdit::SelectIndex(int AIndex)
{
    clearSelection();
    if (AIndex < 0 || AIndex >= count()) {
        // An index out of range leaves nothing selected and no current row.
        setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        return;
    }
    setCurrentRow(AIndex, QItemSelectionModel::ClearAndSelect);
}

void TkwDBAttachmentsEdit::LoadItems()
{
    // Set while WriteToField stores text, so the data change that the store causes does not
    // rebuild the items halfway; WriteToField reloads itself afterwards.
    if (FWriting)
        return;
    TField *field = FDataLink->Field();
    const QString text = field && !field->IsNull() ? field->AsString() : QString();
    // The same attachments again (a record saved, a field of another control
    // changed): the items and the selection stay as they are.
    if (FItemsLoaded && text == FLoadedText && count() == FAttachmentList->GetCount()) {
        ApplyVisibility();
        return;
    }
    const int oldCount = count();
    // The item to find again is the current row if it is selected, else the first selected item,
    // else none.
    const int oldIndex = currentRow() >= 0 && item(currentRow())->isSelected()
                             ? currentRow()
                             : (SelectedIndexes().isEmpty() ? -1 : SelectedIndexes().first());
    QString oldFile;
    int oldKey = NullID;
    // The file name and the key are kept, because the new list may hold that attachment at another
    // place.
    if (oldIndex >= 0 && oldIndex < FAttachmentList->GetCount()) {
        oldFile = FAttachmentList->GetAttachments(oldIndex);
        oldKey = FAttachmentList->GetKey(oldIndex);
    }

    FAttachmentList->SetAsString(text);

    // No repaints and no selection signals while the items are rebuilt one by one.
    setUpdatesEnabled(false);
    blockSignals(true);
    clear();
    for (int i = 0; i < FAttachmentList->GetCount(); ++i) {
        const QString file = FAttachmentList->GetAttachments(i);
        const bool link = FAttachmentList->GetIsLink(i);
        const int imageIndex = FLargeImageList->GetImageIndex(file, link);
        // Called only to fill the small list in step with the large one; its index is not needed.
        FSmallImageList->GetImageIndex(file, link);
        auto *entry = new QListWidgetItem(TkwAttachmentUtils::ExtractBareFileName(file), this);
        entry->setData(Qt::UserRole, imageIndex);
        entry->setToolTip(file);
    }
    UpdateItemIcons();

    int select = -1;
    if (count() > 0) {
        // A list that grew selects its last item; for example, 3 items before and 4 now selects
        // index 3. Otherwise the old attachment is looked up by file and key, then the old index
        // is used, clamped to the new end. On a first load from an empty list, nothing is
        // selected.
        if (oldCount > 0 && count() > oldCount)
            select = count() - 1;
        else {
            select = oldIndex >= 0 ? FAttachmentList->IndexOf(oldFile, oldKey) : -1;
            if (select < 0)
                select = oldIndex;
        }
        select = std::min(select, count() - 1);
    }
    SelectIndex(select);
    blockSignals(false);
    setUpdatesEnabled(true);
    FItemsLoaded = true;
    FLoadedText = text;
    ApplyVisibility();
}

bool TkwDBAttachmentsEdit::DataCanBeModified() const
{
    TDataSet *dataSet = FDataLink->DataSet();
    if (!dataSet || !FDataLink->CanModify())
        return false;
    // Modifiable when the link allows it and either the record is already being edited or the data
    // set stands on an existing record.
    return FDataLink->Editing() || (!dataSet->IsEmpty() && !dataSet->Eof());
}

bool TkwDBAttachmentsEdit::CanAdd() const
{
    return !FReadOnly && DataCanBeModified();
}

bool TkwDBAttachmentsEdit::CanDelete() const
{
    return !FReadOnly && !SelectedIndexes().isEmpty() && DataCanBeModified();
}

bool TkwDBAttachmentsEdit::CanMoveUp() const
{
    const QList<int> selected = SelectedIndexes();
    // Moves act on the current row, not on the whole selection.
    return !FReadOnly && !selected.isEmpty() && currentRow() > 0 && DataCanBeModified();
}

bool TkwDBAttachmentsEdit::CanMoveDown() const
{
    const QList<int> selected = SelectedIndexes();
    return !FReadOnly && !selected.isEmpty() && currentRow() >= 0 && currentRow() < count() - 1
           && DataCanBeModified();
}

bool TkwDBAttachmentsEdit::CanOpen() const
{
    return !SelectedIndexes().isEmpty();
}

bool TkwDBAttachmentsEdit::CanSaveAs() const
{
    return SelectedIndexes().size() == 1;
}

void TkwDBAttachmentsEdit::WriteToField(const QString &AText)
{
    TField *field = FDataLink->Field();
    // With no field, or when the data set will not enter editing, nothing is written and no reload
    // happens.
    if (!field || !FDataLink->Edit())
        return;
    FWriting = true;
    try {
        field->SetAsString(AText);
    } catch (...) {
        FWriting = false;
        throw;
    }
    FWriting = false;
    LoadItems();
}

template <class F>
void TkwDBAttachmentsEdit::ChangeCopy(F AChange)
{
    // The shown list stays untouched until the field holds the new text, so a cancelled change
    // leaves everything as it was.
    TkwAttachmentListEx copy;
    copy.SetAsString(FAttachmentList->GetAsString());
    const int index = AChange(copy);
    if (index == -1)
        return;
    WriteToField(copy.GetAsString());
    // Runs after the reload in WriteToField; clamped because the returned index can lie past the
    // new end, as after deleting the last items.
    SelectIndex(std::min(index, count() - 1));
}

void TkwDBAttachmentsEdit::Add()
{
    if (CanAdd())
        ChangeCopy([this](TkwAttachmentListEx &AList) { return TkwAttachmentFileChooser::Add(AList, this); });
}

void TkwDBAttachmentsEdit::AddLink()
{
    if (CanAdd())
        ChangeCopy([this](TkwAttachmentListEx &AList) { return TkwAttachmentFileChooser::AddLink(AList, this); });
}

void TkwDBAttachmentsEdit::Add(const QString &AFile)
{
    // The name is checked here because a given file skips the chooser's own checks.
    if (CanAdd() && TkwAttachmentFileChooser::CheckFileName(AFile, this))
        ChangeCopy([&AFile](TkwAttachmentListEx &AList) { return AList.Add(AFile); });
}

void TkwDBAttachmentsEdit::AddLink(const QString &AFile)
{
    if (CanAdd() && TkwAttachmentFileChooser::CheckFileName(AFile, this))
        ChangeCopy([&AFile](TkwAttachmentListEx &AList) { return AList.AddLink(AFile); });
}

void TkwDBAttachmentsEdit::Delete()
{
    if (!CanDelete())
        return;
    const QList<int> selected = SelectedIndexes();
    ChangeCopy([&selected](TkwAttachmentListEx &AList) {
        // From the last down, so that the indexes stay valid.
        for (auto it = selected.crbegin(); it != selected.crend(); ++it)
            AList.Delete(*it);
        // Returns the first deleted place; with items 0 to 3 and items 2 and 3 deleted, ChangeCopy
        // clamps 2 to the new last index, 1.
        return selected.first();
    });
}

void TkwDBAttachmentsEdit::MoveUp()
{
    if (!CanMoveUp())
        return;
    const int index = currentRow();
    ChangeCopy([index](TkwAttachmentListEx &AList) {
        AList.MoveUp(index);
        return index - 1;
    });
}

void TkwDBAttachmentsEdit::MoveDown()
{
    if (!CanMoveDown())
        return;
    const int index = currentRow();
    ChangeCopy([index](TkwAttachmentListEx &AList) {
        AList.MoveDown(index);
        return index + 1;
    });
}

void TkwDBAttachmentsEdit::Open()
{
    const QList<int> selected = SelectedIndexes();
    if (selected.isEmpty())
        return;
    for (int i = selected.first(); i < FAttachmentList->GetCount(); ++i)
        if (item(i)->isSelected())
            FAttachmentList->Open(i);
}

void TkwDBAttachmentsEdit::SaveAs()
{
    if (!CanSaveAs())
        return;
    const int index = SelectedIndexes().first();
    std::unique_ptr<TkwSaveDialog> dialog = TDialogFactory::CreateSaveAsDialog(this, QString());
    const QString name = TkwAttachmentUtils::ExtractBareFileName(FAttachmentList->GetAttachments(index));
    QString folder = dialog->InitialDir();
    // The folder the dialog will start in: its initial folder, else its current one.
    if (folder.isEmpty())
        folder = dialog->directory().absolutePath();
    // The name is offered only when no file of that name is in that folder, so the suggested name
    // does not point at an existing file.
    if (!name.isEmpty() && !QFileInfo::exists(QDir(folder).filePath(name)))
        dialog->selectFile(name);
    if (dialog->Execute())
        FAttachmentList->SaveAs(index, dialog->FileName());
}

void TkwDBAttachmentsEdit::ChooseViewStyle(TViewStyle AValue)
{
    SetViewStyle(AValue);
    // Only the two icon styles are stored in the attachment options.
    if (FViewStyle == vsIcon || FViewStyle == vsSmallIcon)
        if (IkwAttachmentOptions *options = GetAttachmentOptions())
            options->SetAttachmentViewStyle(FViewStyle);
}

void TkwDBAttachmentsEdit::UpdateActions()
{
    itmAdd->setEnabled(CanAdd());
    itmAddLink->setEnabled(CanAdd());
    itmOpen->setEnabled(CanOpen());
    itmSaveAs->setEnabled(CanSaveAs());
    itmDelete->setEnabled(CanDelete());
    // The icon-size entries show only in the two icon styles.
    const bool icons = FViewStyle == vsIcon || FViewStyle == vsSmallIcon;
    itmLargeIcon->setVisible(icons);
    itmSmallIcon->setVisible(icons);
    itmLargeIcon->setChecked(FViewStyle == vsIcon);
    itmSmallIcon->setChecked(FViewStyle == vsSmallIcon);
}

void TkwDBAttachmentsEdit::ReadTexts()
{
    TkwRSStore *texts = TkwRSStore::Sole();
    itmAdd->setText(texts->AddFile());
    itmAddLink->setText(texts->AddLinkToFile());
    itmOpen->setText(texts->Open());
    itmSaveAs->setText(texts->SaveAs());
    itmDelete->setText(texts->Delete());
    itmLargeIcon->setText(texts->LargeIcon());
    itmSmallIcon->setText(texts->SmallIcon());
    setAccessibleName(texts->FileSpell());
}

void TkwDBAttachmentsEdit::AppLanguageChanged()
{
    ReadTexts();
}

void TkwDBAttachmentsEdit::contextMenuEvent(QContextMenuEvent *AEvent)
{
    UpdateActions();
    FPopupMenu->popup(AEvent->globalPos());
    AEvent->accept();
}

void TkwDBAttachmentsEdit::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    // The base handling runs first; then a double click with a selection opens it, and one without
    // a selection asks for files to add.
    QListWidget::mouseDoubleClickEvent(AEvent);
    if (CanOpen())
        Open();
    else
        Add();
}

void TkwDBAttachmentsEdit::keyPressEvent(QKeyEvent *AEvent)
{
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        Open();
        return;
    }
    if (AEvent->key() == Qt::Key_Delete) {
        Delete();
        return;
    }
    // Only Ctrl alone counts; with other modifiers these keys go to the list as usual.
    if (AEvent->modifiers() == Qt::ControlModifier && AEvent->key() == Qt::Key_Up) {
        MoveUp();
        return;
    }
    if (AEvent->modifiers() == Qt::ControlModifier && AEvent->key() == Qt::Key_Down) {
        MoveDown();
        return;
    }
    QListWidget::keyPressEvent(AEvent);
}
