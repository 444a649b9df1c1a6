#pragma once

#include "converters/DBFileUpgraderBase.h"
#include "persistence/connection/DataSetSource.h"
#include "platform/core/DateTime.h"

#include <QtCore/QHash>
#include <QtCore/QUuid>

#include <functional>
#include <memory>

class TCalendarArithmetic;
class TDataSet;
class TkwConnectionBase;
class TVxFirebirdDBFile;
class TVxSerializedPasswords;

// Converts a data file of the second Access format (read into its working
// copy) into a new file of the previous Firebird format, the step before the
// conversion into the current format. Keys of records, folders and users are
// kept; record-type and calendar keys are mapped through their GUIDs. The
// link texts of every record are rebuilt from the link tables, attachment
// and photo files beside the old file are moved into the new one, and the
// secrets kept in the password sets are enciphered under the file password.
//
// Rows that cannot be written are listed (GetLeftOutRows), never dropped
// silently; a secret that does not decipher is carried over as stored; an
// attachment name that would leave the attachment folder is skipped and
// listed. The old file is only read.
class TAccessDBFileUpgrader : public TDBFileUpgraderBase
{
public:
    // Opens the original file and creates the new one (a silent abort when
    // the original does not open).
    TAccessDBFileUpgrader(TCreateVxDBFileProc AOriginalDBFile, QString AOriginalFile, QString ATargetFile);
    ~TAccessDBFileUpgrader() override;

    void StartUpgrade() override;
    // The original file has a password and the option allows the choice.
    bool CanSetIsPureFirebirdFile() override;

    // The largest attachment stored without asking (10 MiB); for a larger
    // one the user chooses between storing it and a link, or leaves it out.
    static constexpr qint64 MaxStoredAttachmentSize = 10485760;

protected:
    QList<const TInfoObjectClass *> ItemClasses() const override;

private:
    using TRowHook = std::function<void(TDataSet *ASource, TDataSet *ATarget)>;

    TkwConnectionBase *SourceConn() const;
    TkwConnectionBase *TargetConn() const;
    void PhaseStep(const QString &ACaption, double AFraction, const std::function<void()> &AStep);
    void ItemStep(int AItemIndex, const std::function<void()> &AStep);

    void LoadLookups();
    void ConvertSettings();
    void ConvertFolders();
    void ConvertViewSettings();
    void ConvertLabelNames(const QString &ATableName);
    void CopyRecords(int AItemIndex, const QString &ATableName, const TRowHook &AHook);
    void CopyEventItems();
    void CommonFixUps(int AItemIndex, TDataSet *ASource, TDataSet *ATarget);
    QString LinkedTexts(const QString &ASQL, const QString &ASeparator, int AMaxLength);
    QString ConvertAttachments(int ATargetTypeID, int ARecordID, const QString &AText);
    QString ConvertPhotos(int AContactID, const QString &AText);
    // The font, colours and window bounds of the old columns become the
    // note's settings and bounds texts.
    static void ConvertStickyNoteLook(TDataSet *ASource, TDataSet *ATarget);
    void ConvertSecrets(int AItemIndex, TDataSet *ASource, TDataSet *ATarget);
    // The reminder row of a record that has one pending (none for a record
    // without remind type).
    void WriteReminder(int ATargetTypeID, TDataSet *ASource, bool AEvent);
    // That of a recurring event: for its next occurrence after the one last
    // dismissed, else for its first one on or after today, with the
    // settings of that occurrence's changed copy where it keeps its own.
    void WriteRecurringEventReminder(int ATargetTypeID, TDataSet *ASource);
    // One row of T_Reminder; nothing unless the due and remind times are set
    // and every set time lies within the years 100 to 9999.
    void InsertReminderRow(int ATargetTypeID, int AInfoID, const QString &AContent, const QString &APlace,
                           bool AWholeDay, TDateTime AScheduledTime, TDateTime ADueTime, TDateTime ARemindTime,
                           const QString &ASoundFile);
    // The arithmetic of a calendar of the new file: the Gregorian one for
    // the Gregorian calendar's row, the lunar one for any other.
    TCalendarArithmetic *CalendarArithmeticOf(int ATargetCalendarID) const;
    void CopyLinks(const QString &ATableName, const QString &ALinkColumn);
    void SetGenerators();
    int SourceTypeIDOf(int AItemIndex) const;
    int TargetTypeIDOf(int AItemIndex) const;
    QString OriginalAttachPath() const;

    std::unique_ptr<TVxDBFileBase> FAccessDBFile;
    std::unique_ptr<TVxFirebirdDBFile> FFirebirdDBFile;
    QHash<int, int> FInfoTypeMap;
    QHash<int, int> FCalendarMap;
    QHash<int, QUuid> FTargetCalendarGUIDs;  // by target calendar ID
    std::unique_ptr<TCalendarArithmetic> FGregorianCalendar;
    std::unique_ptr<TCalendarArithmetic> FLunarCalendar;
    // The target row being copied while a row hook runs.
    IDataSetSourcePtr FTargetRow;
    QHash<QString, int> FSourceTypeIDs;   // by GUID in upper case
    QHash<QString, int> FTargetTypeIDs;
    // The password sets C_P1 to C_P6 of the original file.
    std::vector<std::unique_ptr<TVxSerializedPasswords>> FPasswordSets;
};
