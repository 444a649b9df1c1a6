#pragma once

#include "datafile/dbfile/DBFileUpgrader.h"
#include "datafile/dbfile/VxDBFileBase.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TInfoObjectClass;

// What the converters of older data files share: their items (record kinds
// shown by their plural names, only the first one listed in the dialog), the
// progress reports to the dialog and the cancel request, which the next
// report turns into the silent abort.
class TDBFileUpgraderBase : public IDBFileUpgrader
{
public:
    TDBFileUpgraderBase(TCreateVxDBFileProc AOriginalDBFile, QString AOriginalFile, QString ATargetFile);
    ~TDBFileUpgraderBase() override;

    void Cancel() override { FCancel = true; }
    QString GetOriginalFile() override { return FOriginalFile; }
    QStringList GetUpgradeItemTypes() override;
    bool CanSetIsPureFirebirdFile() override { return false; }
    // Only item 0 (the contacts) and any index past the record items.
    bool IsUpgradeItemVisible(int AItemIndex) override;
    void SetProgressReporter(IDBFileUpgradeProgressReporter *AReporter) override { FProgressReporter = AReporter; }
    QStringList GetLeftOutRows() override { return FLeftOutRows; }

    const QString &TargetFile() const { return FTargetFile; }

protected:
    // The record classes of the items, by item index.
    virtual QList<const TInfoObjectClass *> ItemClasses() const = 0;

    // Reports the phase caption and position (fraction 0 to 1).
    void ReportProgress(const QString &ACaption, double AFraction);
    // Item state "In Progress" and its caption at 0, or "Completed" at 100.
    void BeginItem(int AItemIndex);
    void EndItem(int AItemIndex);
    // Within the current item: its caption at APosition (0 to 100).
    void ReportItemProgress(int AItemIndex, double AFraction);
    // Raises the silent abort when the user asked to cancel.
    void CheckCancel() const;
    void ReportCompleted();
    void ReportFailed();
    bool IsPureFirebirdFileChosen();
    // The reporter's question about a large attachment; a link without a
    // reporter.
    bool AskLargeAttachFile(const QString &AFile, int ALimitMBytes, bool &AStore);
    // Notes a row of the original file that could not be written.
    void NoteLeftOutRow(const QString &ATableName, const QString &AKey);

    TCreateVxDBFileProc FCreateVxDBFileProc;
    QString FOriginalFile;
    QString FTargetFile;
    IDBFileUpgradeProgressReporter *FProgressReporter = nullptr;
    bool FCancel = false;
    QStringList FLeftOutRows;
};
