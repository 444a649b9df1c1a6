#pragma once

#include "datafile/dbfile/VxFirebirdDBFile.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The data file of the current format, version 5.0.0, ".vktw": a Firebird
// database with page size 4096 and the default character set UTF8, built by
// the current schema script and talked to in UTF8. Registered as the sole
// data-file class when the program starts, so every new file is of this
// format. A new file made from scratch receives the rows of WriteInitialRows.
class TVx5FirebirdDBFile : public TVxFirebirdDBFile
{
public:
    // One record type of a new file, in the order of its key (1 to 11).
    struct TInfoTypeRow
    {
        const char *ClassName;
        const char *InfoTypeGUID;
    };

    TVx5FirebirdDBFile();
    ~TVx5FirebirdDBFile() override;

    int GetMajorVer() const override { return 5; }
    int GetMinorVer() const override { return 0; }
    int GetRevisionVer() const override { return 0; }
    QString GetDefaultFileExt() const override;
    // The base's line, then "PAGE_SIZE = 4096" (a page no longer than a memory
    // page, so a killed program never leaves half a page written) and
    // "DEFAULT CHARACTER SET UTF8".
    void SetCreateDatabaseParams(QStringList &AParams) const override;
    bool GetUTF8Connect() const override { return true; }

    // The record types of a new file, keys 1 to 11.
    static const QList<TInfoTypeRow> &InfoTypeRows();
    // The colour of the built-in event and task labels by label type 0 to 11
    // (Windows colour values, red in the low byte).
    static int LabelColor(int ALabelType);
    // Labels of each kind in a new file: 12 built-in, the rest reserved.
    static constexpr int LabelCount = 50;
    static constexpr int BuiltInLabelCount = 12;
    // The colour of a reserved label and of label type 0 (0x20000000).
    static constexpr int NoLabelColor = 536870912;

protected:
    // Every file of this format is made with its settings row: one without
    // it is damaged, never a file without a password.
    bool PasswordCheckRowRequired() const override { return true; }
    // The base's checks, then the referential constraint FK_TASK_PARENTID
    // must exist (a conversion that stopped half-way lacks it). Then the
    // indexes of the schema script that the file lacks are added when the
    // opener may change its structure (AddMissingIndexes).
    void CheckFile(TkwConnectionBase *AConn, const QString &AFilePassword, const QString &AUsername,
                   const QString &AServer) override;
    QString GetCreateTablesSQL() const override;
    // T_Common, the administrator, the settings rows, the calendars, the
    // record types with their default folders, and the event and task labels.
    void WriteInitialRows(TkwConnectionBase *AConn) override;

private:
    // A local file (no user name), or a server file opened by the
    // administrator while no other user is connected; never in repair mode.
    bool MayAddIndexes(TkwConnectionBase *AConn, const QString &AUsername) const;
    // Creates the indexes of the current script the file lacks (a file made
    // before they joined it), when MayAddIndexes. A failure is logged: the
    // file opens without them.
    void AddMissingIndexes(TkwConnectionBase *AConn, const QString &AUsername);
    void WriteLabels(TkwConnectionBase *AConn, const QString &ATableName);
};
