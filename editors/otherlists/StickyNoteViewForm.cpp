/*
 * Runs the sticky note list page. An observer on the page's dataset watches for edits to the
 * show-on-desktop field and, after one event-loop turn, has the page save the row. The constructor
 * attaches this observer and the destructor detaches it. The content column is not editable in
 * place, and the show-on-desktop column gets yes/no properties, which are set again on a language
 * change. Import reads a text file into a new note's editor, export writes the focused note's
 * content to a chosen file, and EnsureItVisible brings the desktop windows of the selected notes
 * into view.
 */
#include "editors/otherlists/StickyNoteViewForm.h"

#include "editors/EditInfoBaseForm.h"
#include "editors/InfoMemoCommentFrame.h"
#include "editors/otherlists/AllFieldsRows.h"
#include "editors/otherlists/InfoListColumns.h"
#include "editors/stickynotes/DesktopStickyNoteForm.h"
#include "editors/stickynotes/DesktopStickyNoteManager.h"
#include "foundation/files/FileTextCoding.h"
#include "foundation/files/FileUtils.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSetObserver.h"
#include "platform/dataset/Field.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "records/notes/StickyNote.h"
#include "shell/InfoClassOf.h"
#include "shell/workpage/WorkPageClass.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/KwCreateForm.h"
#include "ui/dialogs/KwOpenDialog.h"
#include "ui/dialogs/KwSaveDialog.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>

namespace {

// One function-local name, shared by the observer's check and FillShowOnDesktopList.
const QString &StickyNoteShowOnDesktopField()
{
    static const QString name = QStringLiteral("C_ShowOnDesktop");
    return name;
}

} // namespace

// Hears the grid write "Show on Desktop" into the list's current row and
// has the page save the row once the grid's edit is over.
class TStickyNoteViewForm::TShowOnDesktopWatch : public IDataSetObserver
{
public:
    explicit TShowOnDesktopWatch(TStickyNoteViewForm *APage) : FPage(APage) {}

    void RecordChanged(TDataSet *ADataSet, TField *AField) override
    {
        // The field name is matched without regard to case, and a change reported while the
        // dataset is in browse state is ignored, so only an edit in progress leads to a save.
        if (!AField || AField->FieldName().compare(StickyNoteShowOnDesktopField(), Qt::CaseInsensitive) != 0
            || ADataSet->State() == TDataSetState::dsBrowse)
            return;
        // The save waits for a zero-delay timer, so it runs after the grid's current write has
        // returned. The QPointer skips the call if the page is gone by then, and with FPage as the
        // timer's context Qt also drops the call once the page is destroyed.
        QPointer<TStickyNoteViewForm> page(FPage);
        QTimer::singleShot(0, FPage, [page] {
            if (page)
                page->grdListMainViewC_ShowOnDesktopPropertiesEditValueChanged();
        });
    }

private:
    // Not owned: the page owns this watch through FShowOnDesktopWatch.
    TStickyNoteViewForm *FPage;
};

TStickyNoteViewForm::TStickyNoteViewForm(QWidget *AOwner)
    : TInfoViewBaseForm(AOwner), FShowOnDesktopWatch(std::make_unique<TShowOnDesktopWatch>(this))
{
    setObjectName(QStringLiteral("StickyNoteViewForm"));
    // The watch is made in the initializer list, so it exists before it is added as an observer.
    dsInfo.AddObserver(FShowOnDesktopWatch.get());
}

TStickyNoteViewForm::~TStickyNoteViewForm()
{
    // The destructor body runs before the members are destroyed, so the observer is removed before
    // the unique_ptr frees it.
    dsInfo.RemoveObserver(FShowOnDesktopWatch.get());
}

void TStickyNoteViewForm::AfterConstruction()
{
    SetInfoClass(GetInfoClass());
    TInfoViewBaseForm::AfterConstruction();
    // Runs after the base's setup. If the column is not found, nothing is set.
    FillShowOnDesktopList();
}

void TStickyNoteViewForm::Register()
{
    static const TWorkPageClass pageClass(
        QStringLiteral("TStickyNoteViewForm"),
        [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TStickyNoteViewForm>(AOwner); },
        InfoClassOf<TStickyNote>());
    TInfoViewBaseForm::RegisterInfoViewForm(pageClass);
}

const TInfoObjectClass *TStickyNoteViewForm::GetInfoClass() const
{
    return InfoClassOf<TStickyNote>();
}

void TStickyNoteViewForm::CreateDesignedColumns()
{
    TcxGridTableView *view = GetTableView();
    TInfoListColumns::CreateLeading(view, *GetInfoClass());
    TInfoListColumns::Create(view, {{"C_ShowOnDesktop", nullptr, "Show on Desktop", 110, true},
                                    {"C_Content", nullptr, "Content", 320, true},
                                    {"C_Categories", nullptr, "Categories", 112, true},
                                    {"C_CreationTime", nullptr, "Creation Time", 150, true},
                                    {"C_LastModificationTime", nullptr, "Last Modification Time", 150, true}});
    // The content is edited in the pane below the list, its lines kept.
    if (TcxCustomGridTableItem *content = TInfoListColumns::Column(view, QStringLiteral("C_Content")))
        content->Options()->SetEditing(false);
}

void TStickyNoteViewForm::FillShowOnDesktopList()
{
    if (TcxCustomGridTableItem *column = TInfoListColumns::Column(GetTableView(), StickyNoteShowOnDesktopField()))
        column->SetProperties(TAllFieldsRows::YesNoProperties());
}

void TStickyNoteViewForm::AppLanguageChanged()
{
    TInfoViewBaseForm::AppLanguageChanged();
    FillShowOnDesktopList();
}

QString TStickyNoteViewForm::GetInfoCommentFrameClass()
{
    return TInfoMemoCommentFrame::ClassName();
}

bool TStickyNoteViewForm::IsExportableColumn(TcxCustomGridTableItem *AColumn)
{
    if (TInfoListColumns::ColumnIs(AColumn, "C_CreationTime") || TInfoListColumns::ColumnIs(AColumn, "C_LastModificationTime")
        || TInfoListColumns::ColumnIs(AColumn, "C_Content"))
        return true;
    return TInfoViewBaseForm::IsExportableColumn(AColumn);
}

bool TStickyNoteViewForm::IsSearchableColumn(TcxCustomGridTableItem *AColumn)
{
    return TInfoListColumns::ColumnIs(AColumn, "C_Content") || TInfoViewBaseForm::IsSearchableColumn(AColumn);
}

// EAbort ends the save silently. Any other Exception shows as a warning on this page instead of
// escaping the deferred timer call.
void TStickyNoteViewForm::grdListMainViewC_ShowOnDesktopPropertiesEditValueChanged()
{
    // Stored and broadcast at once: the desktop-note manager follows.
    try {
        SaveData();
    } catch (const EAbort &) {
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowWarning(error.Message(), this);
    }
}

// --- files ---------------------------------------------------------------------------

bool TStickyNoteViewForm::ReadImportFile(const QString &AFileName, QString &AText)
{
    // Returns false when the file cannot be opened or when reading it reports an error. An empty
    // file still returns true.
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    AText = TFileTextCoding::DecodeText(bytes);
    return true;
}

void TStickyNoteViewForm::DoImportFromFile()
{
    // The dialog is parented to the page's top-level window.
    std::unique_ptr<TkwOpenDialog> dialog = TDialogFactory::CreateOpenTextFileDialog(window(), QString());
    if (!dialog->Execute())
        return;
    const QString fileName = dialog->FileName();
    // Only the file name is needed, so the dialog is freed before the wait and before the editor
    // opens.
    dialog.reset();
    // Stops without a message when WaitForReadFile returns false.
    if (!TFileUtils::WaitForReadFile(fileName))
        return;
    QString text;
    if (!ReadImportFile(fileName, text))
        return;
    // FImportFileName holds the name only while ExecuteForNew runs. The scope guard clears it on
    // every exit, including an exception from the editor.
    FImportFileName = fileName;
    const auto forget = qScopeGuard([this] { FImportFileName.clear(); });
    TEditInfoBaseForm *editor =
        TEditInfoBaseForm::ExecuteForNew(nullptr, *GetInfoClass(), FolderID(), [text](TInfoObject *ANew) {
            if (auto *note = dynamic_cast<TStickyNote *>(ANew)) {
                note->EnsureEditMode();
                note->SetContent(text);
            }
        });
    // Closing the editor asks to save the imported note (the editor starts
    // a new record unmodified, whatever its initialisation wrote).
    if (editor && editor->InfoObject())
        editor->InfoObject()->SetModified(true);
}

void TStickyNoteViewForm::DoExportToFile()
{
    // Pending list edits are saved before the focused note is read.
    SaveData();
    const auto *note = dynamic_cast<const TStickyNote *>(FocusedInfoObject());
    if (!note)
        return;
    // The content is taken before the dialog opens, so the text written is the note's content at
    // the time of the command.
    const QString content = note->Content();
    std::unique_ptr<TkwSaveDialog> dialog = TDialogFactory::CreateSaveTextFileDialog(window(), QString());
    if (!dialog->Execute())
        return;
    const QString fileName = dialog->FileName();
    dialog.reset();
    const TVxRSStore *texts = TVxRSStore::Sole();
    try {
        // Only an Exception from the write is caught. In that case the warning names the file and
        // the method returns without the success message.
        TFileUtils::WriteUnicodeFile(fileName, content);
    } catch (const Exception &) {
        TMsgBoxUtils::ShowWarning(Format(texts->ExportToFileFailPrompt(), {fileName}), this);
        return;
    }
    TMsgBoxUtils::ShowInfo(Format(texts->ExportToFileSuccessPromptFmt(), {fileName}), this);
}

// --- desktop windows -----------------------------------------------------------------

void TStickyNoteViewForm::EnsureItVisible()
{
    // Records deleted by another user are checked, and pending edits saved, before any window is
    // looked up.
    CheckIfSelectedRecordsDeletedByOtherUser();
    SaveData();
    TDesktopStickyNoteManager *manager = TDesktopStickyNoteManager::Sole();
    if (!manager)
        return;
    // When only the focused record is selected, its key finds the window. Otherwise each selected
    // ID is looked up in turn, and IDs without a window are skipped.
    if (SelectedFocusedRecordOnly()) {
        if (TInfoObject *focused = FocusedInfoObject())
            if (TDesktopStickyNoteForm *form = manager->FindStickyNoteForm(focused->GetKey()))
                form->EnsureItVisible();
        return;
    }
    const QList<int> ids = GetSelectedRecordIDs();
    // A busy state covers the loop, and the scope guard ends it on every exit.
    TUIUtils::DoBusy(true);
    const auto idle = qScopeGuard([] { TUIUtils::DoBusy(false); });
    for (const int id : ids)
        if (TDesktopStickyNoteForm *form = manager->FindStickyNoteForm(id))
            form->EnsureItVisible();
}
