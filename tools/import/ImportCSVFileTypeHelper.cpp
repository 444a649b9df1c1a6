/*
 * Supplies the CSV pieces of the import: one shared helper instance, the open dialog, a
 * TCSVFileReader as the data provider, and a table field mapping built from that provider's column
 * names. CreateFieldMapping needs a provider that was already created, since it reads the column
 * names from it. IsValidFile reports whether the base's ReadFile gives a result for the file.
 */
#include "tools/import/ImportCSVFileTypeHelper.h"

#include "foundation/strings/VxRSStore.h"
#include "tools/import/CSVFileReader.h"
#include "tools/import/ImportTableDataFieldMapping.h"
#include "ui/dialogs/DialogFactory.h"

#include <QtCore/QStringList>

#include <exception>

const TImportCSVFileTypeHelper &TImportCSVFileTypeHelper::Sole()
{
    // The function-local static is built on the first call, and every later call returns the same
    // constant object.
    static const TImportCSVFileTypeHelper helper;
    return helper;
}

std::unique_ptr<TkwOpenDialog> TImportCSVFileTypeHelper::CreateOpenDialog(QObject *AOwner,
                                                                          const QString &AInitialDir) const
{
    return TDialogFactory::CreateOpenCSVFileDialog(AOwner, AInitialDir);
}

std::shared_ptr<IImportDataProvider> TImportCSVFileTypeHelper::CreateDataProvider(
    const QString &AFile, const TOnProgressEvent &AOnProgress) const
{
    return std::make_shared<TCSVFileReader>(AFile, AOnProgress);
}

std::shared_ptr<IImportFieldMapping> TImportCSVFileTypeHelper::CreateFieldMapping(
    const std::shared_ptr<IImportDataProvider> &ADataProvider, const std::shared_ptr<IImportFieldMatchRule> &AMatchRule,
    const TFieldNameDisplayNamePairDynArray &ATargetFieldInfos) const
{
    QStringList columns;
    // Column names are collected in the provider's own order, index 0 to GetFieldCount() - 1, and
    // passed with the target fields and match rule to the mapping.
    for (int i = 0; i < ADataProvider->GetFieldCount(); ++i)
        columns.append(ADataProvider->GetFieldName(i));
    return std::make_shared<TImportTableDataFieldMapping>(columns, ATargetFieldInfos, AMatchRule);
}

bool TImportCSVFileTypeHelper::IsValidFile(const QString &AFile) const
{
    try {
        // A null result counts as an invalid file, and so does any std::exception thrown while
        // reading; exceptions of other types are not caught here.
        return ReadFile(AFile) != nullptr;
    } catch (const std::exception &) {
        return false;
    }
}

QString TImportCSVFileTypeHelper::GetFileTypeName() const
{
    return TVxRSStore::Sole()->CSVFileTypeName();
}
