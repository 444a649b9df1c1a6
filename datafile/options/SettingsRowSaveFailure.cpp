/*
 * Logs a settings row that could not be saved under the "qab.datafile.settings" category and, only
 * when ATellUser is set, shows a warning built from the string store's format text with the open
 * file's path and the reason.
 */
#include "datafile/options/SettingsRowSaveFailure.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcSettingsRows, "qab.datafile.settings")

void ReportSettingsRowSaveFailure(const QString &ARowName, const QString &AReason, bool ATellUser)
{
    qCWarning(lcSettingsRows).noquote() << ARowName << "of the open file cannot be saved:" << AReason;
    if (!ATellUser)
        return;
    // Without an open file the warning names an empty path instead of failing.
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    const QString fileName = file ? file->FilePathName() : QString();
    // A std::exception from building or showing the box is only logged, so reporting one failure
    // does not raise another of that kind.
    try {
        TMsgBoxUtils::ShowWarning(Format(TVxRSStore::Sole()->CannotSaveFileSettingsFmt(), {fileName, AReason}));
    } catch (const std::exception &AError) {
        qCWarning(lcSettingsRows) << "The failure cannot be shown:" << AError.what();
    }
}
