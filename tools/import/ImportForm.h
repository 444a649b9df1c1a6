#pragma once

#include "shell/infoview/ImportableFieldInfoProvider.h"
#include "tools/import/ImportStep.h"
#include "ui/forms/KwBaseForm.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPoint>
#include <QtCore/QString>

#include <memory>

class IImportDataProvider;
class IImportFieldMapping;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TImportFieldMatchRuleManager;
class TImportFileTypeHelper;
class TObject;

// "Import": the three-step wizard that imports a comma-separated file into
// one record type and folder. Step 1 takes the file (through the file
// dialog only), the record type, the folder and, in network mode, whether
// the records become private; step 2 shows the field each column goes to
// as the rules propose it and lets the user change it; step 3 imports with
// a progress bar, Cancel asking first. The column names of the confirmed
// assignment are learned into the user's rule file of the type.
//
// An error that ends the import early leaves the data file as it was (the
// importer rolls back), shows, and returns the wizard to step 2.
class TImportForm : public TkwBaseForm
{
    Q_OBJECT

public:
    // The columns of lvFieldMapping.
    static constexpr int CSourceFieldColumn = 0;
    static constexpr int CTargetFieldColumn = 1;
    // The least time between two repaints of the progress (ms).
    static constexpr int CProgressRepaintInterval = 40;
    // How long a file is read before its progress shows (ms), unless set.
    static constexpr int CReadProgressDelay = 300;

    TImportForm(QWidget *AOwner, int AInfoTypeID, int ADefaultFolderID);
    ~TImportForm() override;

    // Shows the wizard modally (owner: AOwner, else the active window) on
    // the record type and folder given; true after an import, and then
    // AInfoTypeID holds the type imported into.
    static bool Execute(int &AInfoTypeID, int ADefaultFolderID, QWidget *AOwner);

    void AfterConstruction() override;

    // Makes the type current with that folder selected: the type list,
    // the private box, the importable fields and rules of the type, the
    // caption, the folder tree, the target lists; the file's columns are
    // mapped again when a file is chosen. Shows step 1.
    void SetInfoType(int AInfoTypeID, int ADefaultFolderID);
    // The reader of the chosen file (read when no reader of it is kept)
    // and the mapping the rules propose, shown in the list. False after
    // showing why when that failed (then no mapping is kept).
    bool BuildDataProviderAndFieldMapping();
    // Reads AFile for the import: with the progress in step 1 and Cancel
    // stopping it when it takes long; a file that cannot be imported is
    // refused with the reason, and what the user should know about how it
    // was read is put to the user first. The reader, or none when the file
    // was refused, the user declined it or the read was cancelled.
    std::shared_ptr<IImportDataProvider> ReadImportFile(const QString &AFile);
    void ShowStep(TImportStep AStep);

    bool HasExistingImportFile() const;
    // The caption of the folder selected in the tree; empty when none.
    QString SelectedFolderCaption() const;
    int SelectedFolderID() const;
    // The field name of a target caption: the first importable field with
    // that caption, letter case ignored; empty for none.
    QString FieldNameOfCaption(const QString &ACaption) const;

    int InfoTypeID() const { return FInfoTypeID; }
    TImportStep CurrStep() const { return FCurrStep; }
    bool Importing() const { return FImporting; }
    bool Reading() const { return FReading; }
    bool AbortImporting() const { return FAbortImporting; }
    bool Imported() const { return FImported; }
    const std::shared_ptr<IImportDataProvider> &DataProvider() const { return FDataProvider; }
    const std::shared_ptr<IImportFieldMapping> &FieldMapping() const { return FFieldMapping; }
    const TFieldNameDisplayNamePairDynArray &ImportableFieldInfos() const { return FImportableFieldInfos; }
    // The kind of file the wizard reads: comma-separated files unless
    // another helper is set (not owned; it outlives the form).
    const TImportFileTypeHelper &FileTypeHelper() const { return *FFileTypeHelper; }
    void SetFileTypeHelper(const TImportFileTypeHelper &AHelper) { FFileTypeHelper = &AHelper; }
    void SetReadProgressDelay(int AMilliseconds) { FReadProgressDelay = AMilliseconds; }

    // The commands.
    void actBrowseFileExecute();
    void actPrevStepExecute();
    void actNextStepExecute();
    void actStartImportExecute();
    void actCancelExecute();
    void actCloseExecute();
    void actRestoreFieldMappingAsDefaultExecute();

    // The handlers of the controls.
    void cbInfoTypeChange();
    void lvFieldMappingChange();
    void lvFieldMappingDblClick();
    void cbTargetFieldListChange();
    void pmFieldMappingPopup();
    // Opens the field menu at APos of the list's viewport, when the list
    // has the menu (a row is selected).
    void PopupFieldMappingMenu(const QPoint &APos);

    // The importer's progress: the bar follows, pending window messages are
    // handled (at most every CProgressRepaintInterval ms, and at the start
    // and the end), AAbort is the user's confirmed cancel.
    void ImportProgress(TObject *ASender, int APosition, int AMaxPosition, bool &AAbort);
    // The progress of reading the file: the bar shows once the read has
    // taken CReadProgressDelay ms; AAbort is Cancel.
    void ReadProgress(TObject *ASender, int APosition, int AMaxPosition, bool &AAbort);

    QStackedWidget *stkSteps = nullptr;

    QWidget *pnlGeneralStep = nullptr;
    QLabel *lblImportFile = nullptr;
    QLineEdit *edtImportFile = nullptr;
    QPushButton *btnBrowseFile = nullptr;
    QComboBox *cbImportFileType = nullptr;
    QLabel *lblInfoType = nullptr;
    QComboBox *cbInfoType = nullptr;
    QLabel *lblImportToFolder = nullptr;
    QTreeWidget *tvFolderList = nullptr;
    QCheckBox *cbPrivate = nullptr;
    QProgressBar *pbReadProgress = nullptr;

    QWidget *pnlFieldMappingStep = nullptr;
    QLabel *lblFieldMap = nullptr;
    QTreeWidget *lvFieldMapping = nullptr;
    QLabel *lblSourceFieldNameTitle = nullptr;
    QLabel *lblSourceFieldName = nullptr;
    QLabel *lblTargetFieldNameTitle = nullptr;
    QComboBox *cbTargetFieldList = nullptr;
    QPushButton *btnRestoreFieldMappingAsDefault = nullptr;
    QMenu *pmFieldMapping = nullptr;

    QWidget *pnlImportingStep = nullptr;
    QLabel *lblImportingPrompt = nullptr;
    QLabel *lblImportingFileNameTitle = nullptr;
    QLabel *lblImportingFileName = nullptr;
    QLabel *lblImportToFolderNameTitle = nullptr;
    QLabel *lblImportToFolderName = nullptr;
    QLabel *lblRecordCountTitle = nullptr;
    QLabel *lblRecordCount = nullptr;
    QProgressBar *pbProgress = nullptr;

    QPushButton *btnPrevStep = nullptr;
    QPushButton *btnNextStep = nullptr;
    QPushButton *btnStartImport = nullptr;
    QPushButton *btnCancel = nullptr;

    QAction *actBrowseFile = nullptr;
    QAction *actRestoreFieldMappingAsDefault = nullptr;
    QAction *actPrevStep = nullptr;
    QAction *actNextStep = nullptr;
    QAction *actStartImport = nullptr;
    QAction *actCancel = nullptr;
    QAction *actClose = nullptr;

public slots:
    // Escape and the window's close command: as Cancel (asking while the
    // import runs); after an import as Close. While the file is read, the
    // read stops and the wizard closes.
    void reject() override;

private:
    // The button runs the action and follows its caption and state, in
    // place of the action it had.
    static void SetButtonAction(QPushButton *AButton, QAction *AAction);
    void CreateControls();
    void CreateGeneralStep();
    void CreateFieldMappingStep();
    void CreateImportingStep();
    void SetStepTitleAndValueFonts();
    void FillInfoTypeList();
    void FillFolderList(int AFolderID);
    void FillTargetFieldLists();
    void FillFieldMappingList();
    void UpdateCaption();
    void UpdateButtons();
    // The row's column name and its target caption.
    static QString SourceFieldOf(const QTreeWidgetItem *AItem);
    // Puts the targets of the list into the mapping and learns the column
    // names of the non-empty ones.
    void ApplyFieldMapping();
    void SetImportingControls(bool AImporting);
    // Asks whether the running import is to stop.
    void QueryAbortImport();

    const TImportFileTypeHelper *FFileTypeHelper;
    int FInfoTypeID;
    int FDefaultFolderID;
    std::shared_ptr<IImportDataProvider> FDataProvider;
    std::shared_ptr<IImportFieldMapping> FFieldMapping;
    std::unique_ptr<TImportFieldMatchRuleManager> FFieldMatchRuleManager;
    TFieldNameDisplayNamePairDynArray FImportableFieldInfos;
    TImportStep FCurrStep = isGeneral;
    bool FImporting = false;
    bool FAbortImporting = false;
    bool FImported = false;
    bool FInfoTypesFilled = false;
    // The file FDataProvider was read from.
    QString FDataProviderFile;
    bool FReading = false;
    bool FAbortReading = false;
    bool FCloseAfterReading = false;
    int FReadProgressDelay = CReadProgressDelay;
    QElapsedTimer FReadTime;
    // The step's prompt while the import runs (the result replaces it).
    QString FImportingPrompt;
    QElapsedTimer FProgressRepaint;
};
