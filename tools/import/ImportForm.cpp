/*
 * Runs a three-step import wizard: pick a record type, target folder and file; assign each file
 * column to a field; then import. The chosen type drives a rule manager and a field list. The file
 * is read into a reader kept in FDataProvider, and the reader plus the rules yield FFieldMapping,
 * which fills the mapping list. Captions in the list are turned back into field names only when
 * the import starts, and each assigned name is handed to the user's rule storage, which is saved
 * after a successful import. Flags FReading, FImporting and FImported gate the actions, and the
 * progress callbacks pump events so Cancel can stop a long read or import.
 */
#include "tools/import/ImportForm.h"

#include "datafile/services/MainWindowServices.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/files/FileUtils.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeMgr.h"
#include "tools/import/ImportCSVFileTypeHelper.h"
#include "tools/import/ImportDataProvider.h"
#include "tools/import/ImportFieldMapping.h"
#include "tools/import/ImportFieldMatchRuleManager.h"
#include "tools/import/ImportFieldMatchRuleStorage.h"
#include "tools/import/ImportOriginalDataParser.h"
#include "tools/import/ImportStepHelper.h"
#include "tools/import/ImportableFieldInfoProvider.h"
#include "tools/import/Importer.h"
#include "ui/folders/FolderUtils.h"
#include "ui/KwCreateForm.h"
#include "ui/dialogs/KwOpenDialog.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include <exception>

namespace {

// The record types the wizard offers, in the order of its list.
const QStringList &ImportFormInfoClassNames()
{
    // Names that TInfoTypeMgr does not resolve, or that the split does not support, are dropped in
    // FillInfoTypeList, so the combo may hold fewer entries than this list.
    static const QStringList names = {
        QStringLiteral("TContact"),     QStringLiteral("TEvent"),        QStringLiteral("TTask"),
        QStringLiteral("TDiary"),       QStringLiteral("TNote"),         QStringLiteral("TStickyNote"),
        QStringLiteral("TPassword"),    QStringLiteral("TSoftRegCode"),  QStringLiteral("TEmailAccount"),
        QStringLiteral("TFTPAccount"),  QStringLiteral("TFavoriteURL")};
    return names;
}

// An Exception gives its own message; any other std::exception falls back to what(), decoded from
// the local 8-bit encoding.
QString ImportFormErrorText(const std::exception &AError)
{
    if (const auto *error = dynamic_cast<const Exception *>(&AError))
        return error->Message();
    return QString::fromLocal8Bit(AError.what());
}

} // namespace

// FInfoTypeID stays NullID only until SetInfoType at the end of the constructor; every file kind
// goes through the sole CSV helper.
TImportForm::TImportForm(QWidget *AOwner, int AInfoTypeID, int ADefaultFolderID)
    : TkwBaseForm(AOwner), FFileTypeHelper(&TImportCSVFileTypeHelper::Sole()), FInfoTypeID(NullID),
      FDefaultFolderID(ADefaultFolderID)
{
    setWindowTitle(QStringLiteral("Import"));
    CreateControls();
    // The designed prompt is kept so SetImportingControls can restore it after a finished import
    // has replaced the text with its result.
    FImportingPrompt = lblImportingPrompt->text();

    connect(actBrowseFile, &QAction::triggered, this, &TImportForm::actBrowseFileExecute);
    connect(actRestoreFieldMappingAsDefault, &QAction::triggered, this,
            &TImportForm::actRestoreFieldMappingAsDefaultExecute);
    connect(actPrevStep, &QAction::triggered, this, &TImportForm::actPrevStepExecute);
    connect(actNextStep, &QAction::triggered, this, &TImportForm::actNextStepExecute);
    connect(actStartImport, &QAction::triggered, this, &TImportForm::actStartImportExecute);
    connect(actCancel, &QAction::triggered, this, &TImportForm::actCancelExecute);
    connect(actClose, &QAction::triggered, this, &TImportForm::actCloseExecute);
    connect(cbInfoType, &QComboBox::currentIndexChanged, this, &TImportForm::cbInfoTypeChange);
    connect(lvFieldMapping, &QTreeWidget::itemSelectionChanged, this, &TImportForm::lvFieldMappingChange);
    connect(lvFieldMapping, &QTreeWidget::itemDoubleClicked, this, &TImportForm::lvFieldMappingDblClick);
    connect(lvFieldMapping, &QWidget::customContextMenuRequested, this, &TImportForm::PopupFieldMappingMenu);
    connect(cbTargetFieldList, &QComboBox::currentIndexChanged, this, &TImportForm::cbTargetFieldListChange);
    connect(pmFieldMapping, &QMenu::aboutToShow, this, &TImportForm::pmFieldMappingPopup);

    FillInfoTypeList();
    // A type the wizard does not offer (the current page shows another
    // kind of record) gives way to the first one it offers.
    int infoTypeID = AInfoTypeID;
    int folderID = ADefaultFolderID;
    // For example, when the caller passes a type missing from the combo, the combo's first type is
    // used with that type's default folder rather than the caller's folder, which belongs to the
    // other type.
    if (cbInfoType->count() > 0 && cbInfoType->findData(infoTypeID) < 0) {
        infoTypeID = cbInfoType->itemData(0).toInt();
        folderID = TInfoTypeMgr::Sole()->GetDefaultFolderID(infoTypeID);
    }
    SetInfoType(infoTypeID, folderID);
}

TImportForm::~TImportForm() = default;

// Any close other than Accepted returns false and leaves AInfoTypeID alone; on Accepted it
// receives the type last chosen in the wizard, which may differ from the one passed in.
bool TImportForm::Execute(int &AInfoTypeID, int ADefaultFolderID, QWidget *AOwner)
{
    QWidget *owner = TUIUtils::GetOwner(AOwner, aoActiveForm);
    std::unique_ptr<TImportForm> form(CreateForm<TImportForm>(owner, AInfoTypeID, ADefaultFolderID));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    AInfoTypeID = form->InfoTypeID();
    return true;
}

void TImportForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    // The translation gave the form its font and its plain caption.
    SetStepTitleAndValueFonts();
    UpdateCaption();
    // The prompt is read again because translation may have changed the label text captured in the
    // constructor.
    FImportingPrompt = lblImportingPrompt->text();
}

// --- record type -------------------------------------------------------------------

void TImportForm::FillInfoTypeList()
{
    // SetInfoType calls this on every type change, so the flag limits filling to once.
    if (FInfoTypesFilled)
        return;
    FInfoTypesFilled = true;
    // Blocking stops clear and addItem from firing cbInfoTypeChange, which would call SetInfoType
    // in the middle of filling.
    const QSignalBlocker blocker(cbInfoType);
    cbInfoType->clear();
    for (const TInfoObjectClass *infoClass : TInfoTypeMgr::Sole()->GetInfoClasses(ImportFormInfoClassNames())) {
        if (infoClass && TAppSplitUtils::SupportsInfoType(*infoClass))
            cbInfoType->addItem(infoClass->InfoTypePluralName(), infoClass->InfoTypeID());
    }
}

void TImportForm::SetInfoType(int AInfoTypeID, int ADefaultFolderID)
{
    FInfoTypeID = AInfoTypeID;
    FDefaultFolderID = ADefaultFolderID;
    FillInfoTypeList();
    {
        const QSignalBlocker blocker(cbInfoType);
        // Blocked so that selecting the entry here does not re-enter cbInfoTypeChange; findData
        // gives -1, and so no selection, for a type the combo lacks.
        cbInfoType->setCurrentIndex(cbInfoType->findData(FInfoTypeID));
    }

    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // A missing data file counts as not networked; the private box is then hidden and unchecked,
    // so the import never passes true for it.
    const bool networkMode = file && file->NetworkMode();
    cbPrivate->setVisible(networkMode);
    if (!networkMode)
        cbPrivate->setChecked(false);

    FImportableFieldInfos = TImportableFieldInfoProvider::GetImportableFieldInfos(FInfoTypeID);
    // The old manager is released before the new one reads its rule files, and names it learned
    // but never saved are dropped with it.
    FFieldMatchRuleManager.reset();
    FFieldMatchRuleManager = std::make_unique<TImportFieldMatchRuleManager>(FInfoTypeID);
    UpdateCaption();
    FillFolderList(FDefaultFolderID);
    FillTargetFieldLists();

    // The file read is kept: only its mapping is proposed again.
    FFieldMapping.reset();
    {
        const QSignalBlocker blocker(lvFieldMapping);
        lvFieldMapping->clear();
    }
    lvFieldMappingChange();
    if (HasExistingImportFile())
        BuildDataProviderAndFieldMapping();
    // Changing the type always returns the wizard to step 1.
    ShowStep(isGeneral);
}

void TImportForm::cbInfoTypeChange()
{
    const QVariant data = cbInfoType->currentData();
    // An empty combo gives invalid data, and choosing the type already set would rebuild
    // everything for nothing.
    if (!data.isValid() || data.toInt() == FInfoTypeID)
        return;
    const int infoTypeID = data.toInt();
    SetInfoType(infoTypeID, TInfoTypeMgr::Sole()->GetDefaultFolderID(infoTypeID));
}

void TImportForm::UpdateCaption()
{
    // Without a type manager, or for an unknown type, the caption keeps whatever text it had.
    const TInfoTypeMgr *types = TInfoTypeMgr::Sole(false);
    const TInfoObjectClass *infoClass = types ? types->GetInfoClass(FInfoTypeID) : nullptr;
    if (infoClass)
        setWindowTitle(Format(TVxRSStore::Sole()->ImportInfoCaptionFmt(), {infoClass->InfoTypePluralName()}));
}

void TImportForm::FillFolderList(int AFolderID)
{
    tvFolderList->clear();
    TFolderUtils::FillFolderList(FInfoTypeID, tvFolderList, false, false, true);
    // Expand markers show only when some top-level folder has children, so a flat list is not
    // indented.
    bool anySubFolders = false;
    for (int i = 0; i < tvFolderList->topLevelItemCount() && !anySubFolders; ++i)
        anySubFolders = tvFolderList->topLevelItem(i)->childCount() > 0;
    tvFolderList->setRootIsDecorated(anySubFolders);
    tvFolderList->expandAll();
    // The falls-back chain is the requested folder, then the type's default folder, then the first
    // top-level node; with an empty tree nothing is selected.
    QTreeWidgetItem *node = TFolderUtils::FindNode(tvFolderList, AFolderID);
    if (!node)
        node = TFolderUtils::FindNode(tvFolderList, TInfoTypeMgr::Sole()->GetDefaultFolderID(FInfoTypeID));
    if (!node && tvFolderList->topLevelItemCount() > 0)
        node = tvFolderList->topLevelItem(0);
    if (node) {
        tvFolderList->setCurrentItem(node);
        tvFolderList->scrollToItem(node);
    }
}

QString TImportForm::SelectedFolderCaption() const
{
    const QTreeWidgetItem *node = tvFolderList->currentItem();
    return node ? node->text(0) : QString();
}

int TImportForm::SelectedFolderID() const
{
    if (const QTreeWidgetItem *node = tvFolderList->currentItem())
        return TFolderUtils::NodeID(node);
    // With no folder selected, the import goes to the type's default folder.
    return TInfoTypeMgr::Sole()->GetDefaultFolderID(FInfoTypeID);
}

// --- file, reader and mapping --------------------------------------------------------

bool TImportForm::HasExistingImportFile() const
{
    const QString file = edtImportFile->text();
    // The empty check comes first so an empty name is never passed to QFileInfo.
    return !file.isEmpty() && QFileInfo(file).isFile();
}

void TImportForm::actBrowseFileExecute()
{
    // Browsing is refused while a read or import runs and after an import, when the form only
    // offers Close.
    if (FImporting || FImported || FReading)
        return;
    const QString current = edtImportFile->text();
    // The dialog opens in the current file's folder, or in the helper's default when there is
    // none.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const std::unique_ptr<TkwOpenDialog> dialog = FileTypeHelper().CreateOpenDialog(this, folder);
    if (!dialog->Execute())
        return;
    const QString file = QFileInfo(dialog->FileName()).absoluteFilePath();
    // A program that holds the file may be closed first.
    if (!TFileUtils::WaitForReadFile(file))
        return;
    // The file is read before the edit changes, so a failed or cancelled read leaves the previous
    // file and reader in place.
    std::shared_ptr<IImportDataProvider> rows = ReadImportFile(file);
    if (!rows)
        return;
    edtImportFile->setText(file);
    FDataProvider = std::move(rows);
    FDataProviderFile = file;
    // The reader and its file name are stored first, so the call below sees a matching
    // FDataProviderFile and proposes a mapping without reading again.
    FFieldMapping.reset();
    // Enter goes on from here.
    if (BuildDataProviderAndFieldMapping())
        btnNextStep->setFocus();
}

std::shared_ptr<IImportDataProvider> TImportForm::ReadImportFile(const QString &AFile)
{
    // Progress callbacks pump events, so a second read could start from a click during the first;
    // this guard refuses it.
    if (FReading)
        return nullptr;
    FReading = true;
    FAbortReading = false;
    FCloseAfterReading = false;
    // The bar starts empty and hidden; ReadProgress shows it only once the read has lasted
    // FReadProgressDelay.
    pbReadProgress->setRange(0, 1);
    pbReadProgress->setValue(0);
    FReadTime.start();
    // Invalidated so the first progress call after the delay repaints at once.
    FProgressRepaint.invalidate();
    UpdateButtons();
    std::shared_ptr<IImportDataProvider> rows;
    QString reason;
    bool cancelled = false;
    try {
        rows = FileTypeHelper().ReadFile(AFile, [this](TObject *ASender, int APosition, int AMaxPosition,
                                                       bool &AAbort) {
            ReadProgress(ASender, APosition, AMaxPosition, AAbort);
        });
    } catch (const EAbort &) {
        // A cancel shows no message and returns no reader.
        cancelled = true;
    } catch (const std::exception &AError) {
        reason = ImportFormErrorText(AError);
    }
    // The flags are cleared before any message box so the buttons are usable while it shows.
    FReading = false;
    pbReadProgress->hide();
    UpdateButtons();
    // reject during the read asked for the dialog to close; it closes here, after the reader has
    // unwound, and not from inside the callback.
    if (FCloseAfterReading) {
        done(QDialog::Rejected);
        return nullptr;
    }
    if (cancelled)
        return nullptr;
    // A failed read names the file and kind, then adds the error's text after a blank line when
    // there is one.
    if (!rows) {
        QString message =
            Format(TVxRSStore::Sole()->InvalidImportingFileFmt(), {AFile, FileTypeHelper().GetFileTypeName()});
        if (!reason.isEmpty())
            message += QLatin1String("\n\n") + reason;
        TMsgBoxUtils::ShowInfo(message, this);
        return nullptr;
    }
    const QStringList notes = rows->GetReadNotes();
    // Notes on a readable file still ask the user, with No as the default; No discards the reader.
    if (!notes.isEmpty()) {
        const QString question =
            notes.join(QLatin1String("\n\n")) + QLatin1String("\n\n") +
            Format(TVxRSStore::Sole()->QueryImportFromFileAnywayFmt(), {AFile});
        if (!TMsgBoxUtils::ShowYesNo(question, mbrNo, this))
            return nullptr;
    }
    return rows;
}

void TImportForm::ReadProgress(TObject * /*ASender*/, int APosition, int AMaxPosition, bool &AAbort)
{
    // Repaints are throttled: none before FReadProgressDelay from the start, then at most one per
    // CProgressRepaintInterval. A max of 0 gives a full bar (max 1, value 1). processEvents lets a
    // Cancel click set FAbortReading, which goes back to the reader through AAbort.
    if (FReadTime.elapsed() >= FReadProgressDelay &&
        (!FProgressRepaint.isValid() || FProgressRepaint.elapsed() >= CProgressRepaintInterval)) {
        pbReadProgress->setMaximum(AMaxPosition > 0 ? AMaxPosition : 1);
        pbReadProgress->setValue(AMaxPosition > 0 ? APosition : 1);
        pbReadProgress->show();
        QCoreApplication::processEvents();
        FProgressRepaint.start();
    }
    AAbort = FAbortReading;
}

bool TImportForm::BuildDataProviderAndFieldMapping()
{
    const QString file = edtImportFile->text();
    // The file is read again only when there is no reader or the edit names another file than the
    // one read; the list is cleared first so rows of the old file do not linger through a failed
    // read.
    if (!FDataProvider || FDataProviderFile != file) {
        FDataProvider.reset();
        FFieldMapping.reset();
        FillFieldMappingList();
        std::shared_ptr<IImportDataProvider> rows = ReadImportFile(file);
        if (!rows)
            return false;
        FDataProvider = std::move(rows);
        FDataProviderFile = file;
    }
    try {
        // An error from the rule, such as a broken expression, is shown as a warning and leaves
        // the list empty.
        FFieldMapping =
            FileTypeHelper().CreateFieldMapping(FDataProvider, FFieldMatchRuleManager->MatchRule(), FImportableFieldInfos);
    } catch (const std::exception &AError) {
        FFieldMapping.reset();
        FillFieldMappingList();
        TMsgBoxUtils::ShowWarning(ImportFormErrorText(AError), this);
        return false;
    }
    FillFieldMappingList();
    return true;
}

void TImportForm::actRestoreFieldMappingAsDefaultExecute()
{
    // Restoring the default mapping needs an existing file and is refused while reading, importing
    // or after an import.
    if (FImporting || FImported || FReading || !HasExistingImportFile())
        return;
    BuildDataProviderAndFieldMapping();
    lvFieldMapping->setFocus();
}

// --- the mapping list ------------------------------------------------------------------

QString TImportForm::SourceFieldOf(const QTreeWidgetItem *AItem)
{
    return AItem ? AItem->text(CSourceFieldColumn) : QString();
}

QString TImportForm::FieldNameOfCaption(const QString &ACaption) const
{
    // An empty caption means the column is not imported; otherwise the first field whose caption
    // equals it, ignoring case, gives the name.
    if (ACaption.isEmpty())
        return QString();
    for (const TFieldNameDisplayNamePair &info : FImportableFieldInfos)
        if (info.DisplayName.compare(ACaption, Qt::CaseInsensitive) == 0)
            return info.FieldName;
    return QString();
}

void TImportForm::FillFieldMappingList()
{
    {
        const QSignalBlocker blocker(lvFieldMapping);
        lvFieldMapping->clear();
        if (FDataProvider && FFieldMapping) {
            for (int i = 0; i < FDataProvider->GetFieldCount(); ++i) {
                const QString column = FDataProvider->GetFieldName(i);
                const QString target = FFieldMapping->GetTargetFieldName(column);
                QString caption;
                // The target name is looked up ignoring case; a name with no importable field
                // leaves the caption blank, so the row shows as not imported.
                for (const TFieldNameDisplayNamePair &info : std::as_const(FImportableFieldInfos))
                    if (!target.isEmpty() && info.FieldName.compare(target, Qt::CaseInsensitive) == 0) {
                        caption = info.DisplayName;
                        break;
                    }
                // Rows follow the reader's column order, and each item is owned by the list
                // through its parent.
                new QTreeWidgetItem(lvFieldMapping, {column, caption});
            }
        }
        // The first row is selected so the combo at once shows its target.
        if (QTreeWidgetItem *first = lvFieldMapping->topLevelItem(0)) {
            lvFieldMapping->setCurrentItem(first);
            first->setSelected(true);
        }
    }
    // Called outside the blocker so the combo is synced exactly once, after the whole list is
    // built.
    lvFieldMappingChange();
}

void TImportForm::FillTargetFieldLists()
{
    {
        const QSignalBlocker blocker(cbTargetFieldList);
        cbTargetFieldList->clear();
        // The empty first entry stands for no field; index 0 is relied on by the menu's none item
        // and by lvFieldMappingChange.
        cbTargetFieldList->addItem(QString());
        for (const TFieldNameDisplayNamePair &info : std::as_const(FImportableFieldInfos))
            cbTargetFieldList->addItem(info.DisplayName);
    }
    pmFieldMapping->clear();
    auto *group = new QActionGroup(pmFieldMapping);
    group->setExclusive(true);
    // Each menu item only moves the combo, and the combo's change handler writes the row, so both
    // controls change a row along the same path.
    const auto addItem = [this, group](const QString &ACaption, bool ANone) {
        QAction *item = pmFieldMapping->addAction(ACaption);
        item->setCheckable(true);
        item->setActionGroup(group);
        connect(item, &QAction::triggered, this, [this, ACaption, ANone] {
            if (ANone) {
                cbTargetFieldList->setCurrentIndex(0);
                return;
            }
            // Exact, case-sensitive lookup works because menu and combo are filled from the same
            // captions.
            const int index = cbTargetFieldList->findText(ACaption, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index >= 0)
                cbTargetFieldList->setCurrentIndex(index);
        });
    };
    // The none item must be the menu's first action, since pmFieldMappingPopup treats index 0 as
    // none.
    addItem(TVxRSStore::Sole()->NoneWithBracket(), true);
    for (const TFieldNameDisplayNamePair &info : std::as_const(FImportableFieldInfos))
        addItem(info.DisplayName, false);
}

void TImportForm::lvFieldMappingChange()
{
    const QList<QTreeWidgetItem *> selected = lvFieldMapping->selectedItems();
    QTreeWidgetItem *item = selected.isEmpty() ? nullptr : selected.first();
    const QSignalBlocker blocker(cbTargetFieldList);
    // With no selection the combo is disabled and the context menu is turned off, which also makes
    // double-click and right-click do nothing.
    if (!item) {
        lblSourceFieldName->clear();
        cbTargetFieldList->setCurrentIndex(-1);
        cbTargetFieldList->setEnabled(false);
        lvFieldMapping->setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    lblSourceFieldName->setText(SourceFieldOf(item));
    const QString caption = item->text(CTargetFieldColumn);
    int index = 0;
    if (!caption.isEmpty()) {
        // An exact match is tried first, then one that ignores case; a caption in neither falls to
        // index 0, no field.
        index = cbTargetFieldList->findText(caption, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            index = cbTargetFieldList->findText(caption, Qt::MatchFixedString);
    }
    cbTargetFieldList->setCurrentIndex(qMax(index, 0));
    cbTargetFieldList->setEnabled(true);
    lvFieldMapping->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TImportForm::cbTargetFieldListChange()
{
    const QList<QTreeWidgetItem *> selected = lvFieldMapping->selectedItems();
    if (selected.isEmpty())
        return;
    // The combo's text, empty for none, is written into the row; ApplyFieldMapping turns the
    // captions into field names only when the import starts.
    selected.first()->setText(CTargetFieldColumn, cbTargetFieldList->currentText());
}

void TImportForm::pmFieldMappingPopup()
{
    const QString caption = cbTargetFieldList->currentText();
    const QList<QAction *> items = pmFieldMapping->actions();
    for (int i = 0; i < items.size(); ++i) {
        QAction *item = items.at(i);
        const bool none = i == 0;
        // Only one item ends up checked: none when the caption is empty, otherwise the first field
        // item whose text equals it ignoring case.
        item->setChecked(none ? caption.isEmpty()
                              : !caption.isEmpty() && item->text().compare(caption, Qt::CaseInsensitive) == 0);
    }
}

void TImportForm::lvFieldMappingDblClick()
{
    // The menu policy doubles as the flag that a row is selected, so a double-click on empty space
    // opens nothing.
    if (lvFieldMapping->contextMenuPolicy() != Qt::CustomContextMenu)
        return;
    PopupFieldMappingMenu(lvFieldMapping->viewport()->mapFromGlobal(QCursor::pos()));
}

void TImportForm::PopupFieldMappingMenu(const QPoint &APos)
{
    if (lvFieldMapping->contextMenuPolicy() != Qt::CustomContextMenu || FImporting)
        return;
    QPoint pos = APos;
    // From the keyboard the point may lie outside the list: the menu then
    // opens at the selected row.
    if (!lvFieldMapping->viewport()->rect().contains(pos)) {
        if (QTreeWidgetItem *item = lvFieldMapping->currentItem())
            pos = lvFieldMapping->visualItemRect(item).bottomLeft();
    }
    pmFieldMapping->popup(lvFieldMapping->viewport()->mapToGlobal(pos));
}

// --- steps -------------------------------------------------------------------------------

void TImportForm::ShowStep(TImportStep AStep)
{
    // FCurrStep is set before UpdateButtons, which reads it, and the panel is shown before the
    // helper's InitStep.
    const TImportStepHelper &helper = TImportStepHelper::GetStepHelper(AStep);
    stkSteps->setCurrentWidget(helper.GetStepPanel(this));
    FCurrStep = AStep;
    UpdateButtons();
    helper.InitStep(this);
    switch (AStep) {
    case isGeneral:
        // Without a file, focus goes to Browse; with one, to the type combo.
        if (edtImportFile->text().isEmpty())
            btnBrowseFile->setFocus();
        else
            cbInfoType->setFocus();
        break;
    case isFieldMapping:
        lvFieldMapping->setFocus();
        break;
    case isImporting:
        btnStartImport->setFocus();
        break;
    }
}

void TImportForm::UpdateButtons()
{
    // Choosing is off while reading or importing and stays off after an import, when only Close
    // remains.
    const bool choosing = !FImporting && !FImported && !FReading;
    actBrowseFile->setEnabled(choosing);
    cbInfoType->setEnabled(choosing);
    actPrevStep->setEnabled(choosing && FCurrStep != isGeneral);
    actNextStep->setEnabled(choosing && FCurrStep != isImporting);
    actStartImport->setEnabled(choosing && FCurrStep == isImporting);
    // After an import Cancel is the default (it now closes); on the last step Start Import is;
    // otherwise Next.
    QPushButton *defaultButton = FImported                   ? btnCancel
                                 : FCurrStep == isImporting ? btnStartImport
                                                            : btnNextStep;
    for (QPushButton *button : {btnPrevStep, btnNextStep, btnStartImport, btnCancel})
        button->setDefault(button == defaultButton);
}

void TImportForm::actPrevStepExecute()
{
    // The checks keep the step in range; steps are numbered one apart, so minus one is the
    // previous panel.
    if (!actPrevStep->isEnabled() || FCurrStep == isGeneral)
        return;
    ShowStep(static_cast<TImportStep>(FCurrStep - 1));
}

void TImportForm::actNextStepExecute()
{
    if (!actNextStep->isEnabled() || FCurrStep == isImporting)
        return;
    // The current step's helper may refuse and keep the wizard where it is, as step 2 does with no
    // field assigned.
    if (!TImportStepHelper::GetStepHelper(FCurrStep).CheckData(this))
        return;
    ShowStep(static_cast<TImportStep>(FCurrStep + 1));
}

// --- importing ---------------------------------------------------------------------------

void TImportForm::ApplyFieldMapping()
{
    const std::shared_ptr<IImportFieldMatchRuleStorage> &learned = FFieldMatchRuleManager->CustomMatchRuleStorage();
    for (int i = 0; i < lvFieldMapping->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvFieldMapping->topLevelItem(i);
        const QString column = SourceFieldOf(item);
        const QString caption = item->text(CTargetFieldColumn);
        const QString fieldName = FieldNameOfCaption(caption);
        // Every row, blank ones included, is set, so a row cleared by the user drops the target
        // the rule proposed.
        FFieldMapping->SetTargetFieldName(column, fieldName);
        if (fieldName.isEmpty())
            continue;
        // The name is matched exactly to find the field's pair for the storage, which stores the
        // column under the field's rule key.
        for (const TFieldNameDisplayNamePair &info : std::as_const(FImportableFieldInfos))
            if (info.FieldName == fieldName) {
                learned->AddMatchedFieldName(column, info);
                break;
            }
    }
}

void TImportForm::SetImportingControls(bool AImporting)
{
    // FImporting is set before UpdateButtons so the buttons lock for the import's duration.
    FImporting = AImporting;
    lblImportingPrompt->setText(FImportingPrompt);
    lblImportingPrompt->setVisible(AImporting);
    pbProgress->setVisible(AImporting);
    if (AImporting) {
        pbProgress->setRange(0, 1);
        pbProgress->setValue(0);
    }
    UpdateButtons();
}

void TImportForm::actStartImportExecute()
{
    // The import needs the last step, a reader and a mapping, and runs at most once.
    if (FImporting || FImported || FCurrStep != isImporting || !FDataProvider || !FFieldMapping)
        return;
    const TInfoObjectClass *infoClass = TInfoTypeMgr::Sole()->GetInfoClass(FInfoTypeID);
    if (!infoClass)
        return;
    QString error;
    try {
        // An error while applying the mapping skips the import and is reported the same way as an
        // import error.
        ApplyFieldMapping();
    } catch (const std::exception &AError) {
        error = ImportFormErrorText(AError);
    }
    FAbortImporting = false;
    TImportResult result;
    if (error.isEmpty()) {
        SetImportingControls(true);
        FProgressRepaint.invalidate();
        // The wait cursor is restored on every path because the import's exceptions are caught
        // before restoring it.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            result = TImporter::Execute(
                FFieldMapping, FDataProvider, std::make_shared<TImportOriginalDataParser>(infoClass->GetTableName()),
                // The box is cleared outside network mode.
                FInfoTypeID, SelectedFolderID(), cbPrivate->isChecked(),
                [this](TObject *ASender, int APosition, int AMaxPosition, bool &AAbort) {
                    ImportProgress(ASender, APosition, AMaxPosition, AAbort);
                });
        } catch (const std::exception &AError) {
            error = ImportFormErrorText(AError);
        }
        QApplication::restoreOverrideCursor();
        SetImportingControls(false);
    }
    if (!error.isEmpty()) {
        // Nothing was kept: the user may change the mapping and try again.
        TMsgBoxUtils::ShowWarning(error, this);
        ShowStep(isFieldMapping);
        return;
    }
    // An aborted import closes the wizard as rejected, and the learned names are not saved.
    if (result.Aborted) {
        done(QDialog::Rejected);
        return;
    }

    // FImported locks the choosing controls, and Cancel takes the Close action so the next press
    // accepts.
    FImported = true;
    lblImportingPrompt->setText(result.Message());
    lblImportingPrompt->show();
    pbProgress->show();
    pbProgress->setRange(0, 1);
    pbProgress->setValue(1);
    SetButtonAction(btnCancel, actClose);
    UpdateButtons();
    btnCancel->setFocus();
    // Learned names are saved only after a successful import; a failure to save just warns, and
    // the import stands.
    try {
        FFieldMatchRuleManager->CustomMatchRuleStorage()->Save();
    } catch (const std::exception &AError) {
        TMsgBoxUtils::ShowWarning(ImportFormErrorText(AError), this);
    }
}

void TImportForm::ImportProgress(TObject * /*ASender*/, int APosition, int AMaxPosition, bool &AAbort)
{
    // The first and last positions always repaint, so the bar starts empty and ends full; for
    // example, with a max of 100, positions 0 and 100 always show while those between are
    // throttled.
    const bool edge = APosition <= 0 || APosition >= AMaxPosition;
    if (edge || !FProgressRepaint.isValid() || FProgressRepaint.elapsed() >= CProgressRepaintInterval) {
        pbProgress->setMaximum(AMaxPosition > 0 ? AMaxPosition : 1);
        pbProgress->setValue(AMaxPosition > 0 ? APosition : 1);
        QCoreApplication::processEvents();
        FProgressRepaint.start();
    }
    AAbort = FAbortImporting;
}

void TImportForm::QueryAbortImport()
{
    // Once an abort is requested, later cancels do not ask again.
    if (FAbortImporting)
        return;
    // The question takes the ordinary cursor; the import's comes back after.
    QApplication::restoreOverrideCursor();
    const bool abort = TMsgBoxUtils::ShowYesNo(TVxRSStore::Sole()->QueryAbortImport(), mbrYes, this);
    // The answer only sets the flag; the import sees it through ImportProgress and stops there.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (abort)
        FAbortImporting = true;
}

void TImportForm::actCancelExecute()
{
    if (FReading) {
        // Cancel during a read only asks the reader to stop, and the form stays open.
        FAbortReading = true;
        return;
    }
    if (FImporting) {
        QueryAbortImport();
        return;
    }
    // After an import Cancel has become Close, so the dialog returns Accepted and Execute reports
    // the type.
    done(FImported ? QDialog::Accepted : QDialog::Rejected);
}

void TImportForm::actCloseExecute()
{
    if (!FImporting)
        done(QDialog::Accepted);
}

void TImportForm::reject()
{
    // Escape or closing the window during a read stops it and closes the form once ReadImportFile
    // unwinds.
    if (FReading) {
        FAbortReading = true;
        FCloseAfterReading = true;
        return;
    }
    if (FImporting) {
        QueryAbortImport();
        return;
    }
    if (FImported) {
        done(QDialog::Accepted);
        return;
    }
    // Only in the choosing state does the form close at once as rejected.
    TkwBaseForm::reject();
}
