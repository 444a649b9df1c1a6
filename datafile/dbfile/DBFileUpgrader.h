#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// What a converter reports while it converts a data file: the dialog that
// shows the conversion implements it. The first two let the user interface
// process pending events, so the dialog stays responsive while a conversion
// runs on the main thread.
class IDBFileUpgradeProgressReporter
{
public:
    virtual ~IDBFileUpgradeProgressReporter() = default;
    // The listed item of that index shows the state text.
    virtual void SetItemState(int AItemIndex, const QString &AState) = 0;
    // The caption above the progress bar and its position (0 to 100).
    virtual void SetProgress(const QString &ACaption, int APosition) = 0;
    virtual void UpgradeCompleted() = 0;
    virtual void UpgradeFailed() = 0;
    // The user marked the file as one that several users reach on a server.
    virtual bool GetIsPureFirebirdFile() = 0;
    // A file larger than ALimitMBytes is about to be stored in the new file:
    // false when the user cancels (the file is left out); otherwise AStore
    // tells whether it is stored or kept as a link to its file. Without a
    // user to ask, it is kept as a link.
    virtual bool AskLargeAttachFile(const QString &AFile, int ALimitMBytes, bool &AStore)
    {
        (void)AFile;
        (void)ALimitMBytes;
        AStore = false;
        return true;
    }
};

// One step of the conversion of a data file from an older format into the
// next one, made by the target format's class (UpgradeFromFileOfPreviousVer
// of TVxDBFileBase) and run by the conversion driver's dialog.
class IDBFileUpgrader
{
public:
    virtual ~IDBFileUpgrader() = default;
    // Converts, reporting through the reporter, and ends by calling its
    // UpgradeCompleted or UpgradeFailed.
    virtual void StartUpgrade() = 0;
    // Asks a running conversion to stop (it then reports failure).
    virtual void Cancel() = 0;
    // The file being converted, as the user knows it.
    virtual QString GetOriginalFile() = 0;
    // The names of the conversion items (tables or record kinds) by index.
    virtual QStringList GetUpgradeItemTypes() = 0;
    // Whether the converted file may be marked as a plain Firebird file.
    virtual bool CanSetIsPureFirebirdFile() = 0;
    // Whether the dialog lists the item.
    virtual bool IsUpgradeItemVisible(int AItemIndex) = 0;
    virtual void SetProgressReporter(IDBFileUpgradeProgressReporter *AReporter) = 0;
    // After a completed conversion: the rows of the original file that could
    // not be written into the new one, one line each (table and key). A
    // conversion that left rows out is not a plain success.
    virtual QStringList GetLeftOutRows() { return {}; }
};
