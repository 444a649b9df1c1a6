/*
 * Supplies what every converter shares: the item names come from ItemClasses, and progress, item
 * states and the final outcome go to an optional reporter. Each progress call first checks the
 * cancel flag and throws EAbort once Cancel has been called, so a cancel takes effect at the next
 * report, even for a hidden item. Rows that cannot be written build up in FLeftOutRows as "table
 * key" texts.
 */
#include "converters/DBFileUpgraderBase.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "records/core/InfoObject.h"

#include <cmath>

TDBFileUpgraderBase::TDBFileUpgraderBase(TCreateVxDBFileProc AOriginalDBFile, QString AOriginalFile,
                                         QString ATargetFile)
    : FCreateVxDBFileProc(std::move(AOriginalDBFile)),
      FOriginalFile(std::move(AOriginalFile)),
      FTargetFile(std::move(ATargetFile))
{
}

TDBFileUpgraderBase::~TDBFileUpgraderBase() = default;

QStringList TDBFileUpgraderBase::GetUpgradeItemTypes()
{
    QStringList names;
    for (const TInfoObjectClass *infoClass : ItemClasses())
        names << infoClass->InfoTypePluralName();
    return names;
}

bool TDBFileUpgraderBase::IsUpgradeItemVisible(int AItemIndex)
{
    // Indexes 1 to 10 are hidden; 0, any negative index and 11 or more are shown, so -1 and 0 are
    // visible while 5 is not.
    return AItemIndex < 1 || AItemIndex > 10;
}

void TDBFileUpgraderBase::CheckCancel() const
{
    if (FCancel)
        throw EAbort();
}

void TDBFileUpgraderBase::ReportProgress(const QString &ACaption, double AFraction)
{
    CheckCancel();
    // The fraction becomes a rounded percentage, e.g. 0.375 gives lround(37.5) = 38.
    if (FProgressReporter)
        FProgressReporter->SetProgress(ACaption, static_cast<int>(std::lround(AFraction * 100.0)));
}

void TDBFileUpgraderBase::BeginItem(int AItemIndex)
{
    // A hidden item sets no state and shows no caption, but it still honours a pending cancel.
    if (!IsUpgradeItemVisible(AItemIndex)) {
        CheckCancel();
        return;
    }
    CheckCancel();
    if (FProgressReporter)
        FProgressReporter->SetItemState(AItemIndex, TVxRSStore::Sole()->InProgressStateName());
    ReportItemProgress(AItemIndex, 0.0);
}

void TDBFileUpgraderBase::EndItem(int AItemIndex)
{
    if (!IsUpgradeItemVisible(AItemIndex)) {
        CheckCancel();
        return;
    }
    ReportItemProgress(AItemIndex, 1.0);
    if (FProgressReporter)
        FProgressReporter->SetItemState(AItemIndex, TVxRSStore::Sole()->CompletedStateName());
}

void TDBFileUpgraderBase::ReportItemProgress(int AItemIndex, double AFraction)
{
    if (!IsUpgradeItemVisible(AItemIndex)) {
        CheckCancel();
        return;
    }
    const QList<const TInfoObjectClass *> classes = ItemClasses();
    // An index past the class list, e.g. 11 with eleven classes, is still visible and gets an
    // empty name in the caption.
    const QString name = AItemIndex >= 0 && AItemIndex < classes.size() ? classes[AItemIndex]->InfoTypePluralName()
                                                                        : QString();
    ReportProgress(Format(TVxRSStore::Sole()->UpgradingItemsCaptionFmt(), {name}), AFraction);
}

void TDBFileUpgraderBase::ReportCompleted()
{
    if (FProgressReporter)
        FProgressReporter->UpgradeCompleted();
}

void TDBFileUpgraderBase::ReportFailed()
{
    if (FProgressReporter)
        FProgressReporter->UpgradeFailed();
}

bool TDBFileUpgraderBase::IsPureFirebirdFileChosen()
{
    return FProgressReporter && FProgressReporter->GetIsPureFirebirdFile();
}

void TDBFileUpgraderBase::NoteLeftOutRow(const QString &ATableName, const QString &AKey)
{
    // The table name and key are joined by one space, e.g. "T_Folder 12"; an empty key leaves a
    // trailing space.
    FLeftOutRows << ATableName + QStringLiteral(" ") + AKey;
}

bool TDBFileUpgraderBase::AskLargeAttachFile(const QString &AFile, int ALimitMBytes, bool &AStore)
{
    AStore = false;
    // Without a reporter the answer is true with AStore left false.
    return !FProgressReporter || FProgressReporter->AskLargeAttachFile(AFile, ALimitMBytes, AStore);
}
