/*
 * Wraps CreateDataProvider with a check that the reader found something to import, and turns an
 * empty result into EReadError.
 */
#include "tools/import/ImportFileTypeHelper.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "tools/import/ImportDataProvider.h"

#include <QtCore/QStringList>

std::shared_ptr<IImportDataProvider> TImportFileTypeHelper::ReadFile(const QString &AFile,
                                                                     const TOnProgressEvent &AOnProgress) const
{
    std::shared_ptr<IImportDataProvider> rows = CreateDataProvider(AFile, AOnProgress);
    QString reason;
    // Columns are checked before rows, so a file with neither reports only the missing columns.
    if (rows->GetFieldCount() <= 0)
        reason = TVxRSStore::Sole()->ImportFileHasNoColumns();
    else if (rows->GetRecordCount() <= 0)
        reason = TVxRSStore::Sole()->ImportFileHasNoRows();
    if (reason.isEmpty())
        return rows;
    // The notes may tell why (another separator, say).
    QStringList reasons{reason};
    // The reader's notes follow the reason, and all parts are separated by blank lines.
    reasons.append(rows->GetReadNotes());
    throw EReadError(reasons.join(QLatin1String("\n\n")));
}
