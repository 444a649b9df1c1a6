/*
 * Declares the CSV file type's overrides of the TImportFileTypeHelper hooks, and a Sole accessor
 * to one shared constant instance.
 */
#pragma once

#include "tools/import/ImportFileTypeHelper.h"

// Comma-separated files: read by TCSVFileReader, mapped by
// TImportTableDataFieldMapping.
class TImportCSVFileTypeHelper : public TImportFileTypeHelper
{
public:
    // Returns a reference to a function-local static, so callers never own or delete it.
    static const TImportCSVFileTypeHelper &Sole();

    std::unique_ptr<TkwOpenDialog> CreateOpenDialog(QObject *AOwner, const QString &AInitialDir) const override;
    // When no handler is given, an empty AOnProgress is passed on to the reader.
    std::shared_ptr<IImportDataProvider> CreateDataProvider(const QString &AFile,
                                                            const TOnProgressEvent &AOnProgress = {}) const override;
    std::shared_ptr<IImportFieldMapping> CreateFieldMapping(
        const std::shared_ptr<IImportDataProvider> &ADataProvider, const std::shared_ptr<IImportFieldMatchRule> &AMatchRule,
        const TFieldNameDisplayNamePairDynArray &ATargetFieldInfos) const override;
    bool IsValidFile(const QString &AFile) const override;
    QString GetFileTypeName() const override;
};
