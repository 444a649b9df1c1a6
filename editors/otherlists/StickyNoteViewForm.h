#pragma once

#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/WorkPageCommandTargets.h"

#include <memory>

class TField;

// The record list of sticky notes: icon, attachment flag, priority, "Show
// on Desktop" (switched right in the list: the row is saved at once, and the
// desktop-note manager opens or closes the note's window), content,
// categories and the two times; the focused note's content shows in a plain
// memo pane. A text file is imported as a new note (opened modified in its
// editor); a note's content is exported as UTF-16 text. "Ensure It Is
// Visible" brings the desktop windows of the selected notes into view.
// Registered as the sticky note's list page.
class TStickyNoteViewForm : public TInfoViewBaseForm, public IStickyNoteViewCommands
{
    Q_OBJECT

public:
    explicit TStickyNoteViewForm(QWidget *AOwner = nullptr);
    ~TStickyNoteViewForm() override;
    void AfterConstruction() override;

    static void Register();

    const TInfoObjectClass *GetInfoClass() const override;
    bool ShowImportExportFileAction() override { return true; }
    // "Yes" and "No" of the "Show on Desktop" column again.
    void AppLanguageChanged() override;

    // --- IStickyNoteViewCommands
    // The windows of the selected notes moved fully into view; notes
    // without a window are skipped; nothing without the desktop-note
    // manager.
    void EnsureItVisible() override;

    // The text of a file to import as the user meant it (by its mark;
    // unmarked valid UTF-8 with non-ASCII text as UTF-8; else the ANSI code
    // page); false when it cannot be read.
    static bool ReadImportFile(const QString &AFileName, QString &AText);

    // "Show on Desktop" changed in the list: the row is saved at once.
    void grdListMainViewC_ShowOnDesktopPropertiesEditValueChanged();

protected:
    void CreateDesignedColumns() override;
    QString GetInfoCommentFrameClass() override;
    // Also the two times and the content.
    bool IsExportableColumn(TcxCustomGridTableItem *AColumn) override;
    // Also the content.
    bool IsSearchableColumn(TcxCustomGridTableItem *AColumn) override;
    void DoImportFromFile() override;
    void DoExportToFile() override;

private:
    class TShowOnDesktopWatch;
    void FillShowOnDesktopList();

    // The file being imported, between the command and the new note's
    // initialisation.
    QString FImportFileName;
    std::unique_ptr<TShowOnDesktopWatch> FShowOnDesktopWatch;
};
