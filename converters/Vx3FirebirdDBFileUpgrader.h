#pragma once

#include "converters/DBFileUpgraderBase.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>
#include <memory>

class TDataSet;
class TGlobalFileOptions;
class TkwConnectionBase;
class TVx5FirebirdDBFile;

// Converts a data file of the previous Firebird format into a new file of
// the current format. One generic table copier moves every table row by row,
// matching columns by name, mapping record-type and calendar keys through
// their GUIDs, fitting texts to the narrower current columns and calling a
// small hook per table for renamed and new columns. The original file is
// read in slices of FMaxRecordCountsInCache rows; when memory runs out, the
// whole conversion runs once more with slices of one row.
//
// A row that cannot be written is tried once more with its troublesome texts
// cleared (users, folders, settings, labels) or left out (other tables); the
// rows left out are listed by GetLeftOutRows. A secret that the file
// password does not decipher is carried over as it was stored. Any failure
// or cancel removes the new file; the original file is only read.
class TVx3FirebirdDBFileUpgrader : public TDBFileUpgraderBase
{
public:
    TVx3FirebirdDBFileUpgrader(TCreateVxDBFileProc AOriginalDBFile, QString AOriginalFile, QString ATargetFile);
    ~TVx3FirebirdDBFileUpgrader() override;

    void StartUpgrade() override;

    static constexpr int SliceSize = 100;
    int MaxRecordCountsInCache() const { return FMaxRecordCountsInCache; }

    // Told the table and the number of rows of every slice read from the
    // original file (a single read for the link tables).
    using TSliceObserver = std::function<void(const QString &ATableName, int ARowCount)>;
    void SetSliceObserver(TSliceObserver AObserver) { FSliceObserver = std::move(AObserver); }
    // Called before each row is copied, with the table and the slice size;
    // what it raises takes the conversion's failure path (tests inject
    // faults with it).
    using TRowProbe = std::function<void(const QString &ATableName, int ASliceSize)>;
    void SetRowProbe(TRowProbe AProbe) { FRowProbe = std::move(AProbe); }

protected:
    QList<const TInfoObjectClass *> ItemClasses() const override;

private:
    using TRowHook = std::function<void(TDataSet *ASource, TDataSet *ATarget)>;

    // One run; AReportOutOfMemory: an out-of-memory failure is reported to
    // the dialog (not in the first run, which is tried again).
    void RunConversion(bool AReportOutOfMemory);
    void DiscardTarget();
    void CloseFiles();

    void Prepare();
    void LoadKeyMap(const QString &ATableName, const QString &AGUIDColumn, QHash<int, int> &AMap);
    void SetGenerators();
    void AddConstraints();
    void CopyTable(const QString &ATableName, const TRowHook &AHook, double AWeight, int AItemIndex);
    void CopyRow(const QString &ATableName, TDataSet *ASource, TDataSet *ATarget, const TRowHook &AHook);
    void CopyColumns(TDataSet *ASource, TDataSet *ATarget);
    // The second try of a row whose post failed; false: the row is left out.
    bool ClearTroublesomeTexts(const QString &ATableName, TDataSet *ATarget);
    void CopyItemTables(int AItemIndex, const QList<std::pair<QString, std::pair<double, TRowHook>>> &ATables);
    void ConvertSecrets(TDataSet *ASource, TDataSet *ATarget, const QStringList &AFieldNames);

    TkwConnectionBase *SourceConn() const;
    TkwConnectionBase *TargetConn() const;

    int FMaxRecordCountsInCache = SliceSize;
    std::unique_ptr<TVxDBFileBase> FVx3FirebirdDBFile;
    std::unique_ptr<TVx5FirebirdDBFile> FVx5FirebirdDBFile;
    std::unique_ptr<TGlobalFileOptions> FVx3GlobalFileOptions;
    QHash<int, int> FInfoTypeMap;
    QHash<int, int> FCalendarMap;
    QHash<int, QString> FTargetInfoTypeGUIDs;
    TSliceObserver FSliceObserver;
    TRowProbe FRowProbe;
};
