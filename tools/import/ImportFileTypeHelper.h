#pragma once

#include "foundation/ProgressEvent.h"
#include "shell/infoview/ImportableFieldInfoProvider.h"

#include <QtCore/QString>

#include <memory>

class IImportDataProvider;
class IImportFieldMapping;
class IImportFieldMatchRule;
class QObject;
class TkwOpenDialog;

// What the import wizard needs of one kind of import file: the dialog that
// picks such a file, the reader of its rows, the proposed column mapping,
// whether a file holds anything to import, and the kind's name for
// messages. One sole object per kind.
class TImportFileTypeHelper
{
public:
    virtual ~TImportFileTypeHelper() = default;

    // A new open dialog for files of this kind (AOwner and AInitialDir as
    // TDialogFactory takes them).
    virtual std::unique_ptr<TkwOpenDialog> CreateOpenDialog(QObject *AOwner, const QString &AInitialDir) const = 0;
    // A reader of the file; the reader's errors pass to the caller.
    // AOnProgress hears the progress of reading a long file and may stop it
    // (EAbort).
    virtual std::shared_ptr<IImportDataProvider> CreateDataProvider(const QString &AFile,
                                                                    const TOnProgressEvent &AOnProgress = {}) const = 0;
    // The mapping the rule proposes for the reader's columns among the
    // target fields; errors of the rule (a broken expression) pass on.
    virtual std::shared_ptr<IImportFieldMapping> CreateFieldMapping(
        const std::shared_ptr<IImportDataProvider> &ADataProvider, const std::shared_ptr<IImportFieldMatchRule> &AMatchRule,
        const TFieldNameDisplayNamePairDynArray &ATargetFieldInfos) const = 0;
    // True when a reader of the file has at least one column and one row;
    // false when it has not or cannot read the file.
    virtual bool IsValidFile(const QString &AFile) const = 0;
    // A reader of the file that has at least one column and one row; else
    // EReadError saying why not, the reader's notes with it. The reader's
    // own errors (its message the reason) and EAbort pass on.
    std::shared_ptr<IImportDataProvider> ReadFile(const QString &AFile, const TOnProgressEvent &AOnProgress = {}) const;
    // The kind's name in the user's language ("CSV file").
    virtual QString GetFileTypeName() const = 0;
};
