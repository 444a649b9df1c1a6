#pragma once

#include "platform/core/TObject.h"
#include "platform/core/Variant.h"

#include <QtCore/QString>

#include <memory>

class TExportInfoHelperClass;
class TField;
class TInfoObjectClass;

// What differs per record type when records are exported: which column a
// field of the export list reads (the export pseudo-fields such as
// "StartTime_Date"), its caption and its value. One helper serves one
// export. This base class serves the record types without a helper of
// their own: names and captions unchanged, "C_Comment" as the plain text of
// the rich-text comment, any other field as it is. The helper of a record
// type is found by the class name of its record class (letter case ignored)
// in the registry the tools layer fills when the program starts.
class TExportInfoHelper
{
public:
    explicit TExportInfoHelper(bool AExportForReport);
    virtual ~TExportInfoHelper();
    TExportInfoHelper(const TExportInfoHelper &) = delete;
    TExportInfoHelper &operator=(const TExportInfoHelper &) = delete;

    // The helper registered for the record class, else a base helper.
    static std::unique_ptr<TExportInfoHelper> CreateExportInfoHelper(const TInfoObjectClass &AInfoClass,
                                                                     bool AExportForReport);
    // Registers a helper class under the class name of its record class,
    // in place of one registered before.
    static void RegisterExportInfoHelper(std::unique_ptr<TExportInfoHelperClass> AHelperClass);
    template <class H>
    static void RegisterExportInfoHelper();
    static void UnRegisterAllExportInfoHelpers();
    static const TExportInfoHelperClass *FindExportInfoHelperClass(const TInfoObjectClass &AInfoClass);

    bool ExportForReport() const { return FExportForReport; }

    virtual QString GetActualFieldName(const QString &AFieldName) const;
    virtual QString GetActualDisplayName(const QString &AFieldName, const QString &ADisplayName) const;
    // The value of export field AFieldName read from AField (the column its
    // actual field name names).
    virtual Variant GetFieldValue(const QString &AFieldName, TField *AField) const;

private:
    bool FExportForReport;
};

// The class of an export helper: the record class it serves and the maker
// of its objects.
class TExportInfoHelperClass : public TObject
{
public:
    virtual const TInfoObjectClass &GetInfoClass() const = 0;
    virtual std::unique_ptr<TExportInfoHelper> Create(bool AExportForReport) const = 0;
};

template <class H>
class TExportInfoHelperClassOf final : public TExportInfoHelperClass
{
public:
    const TInfoObjectClass &GetInfoClass() const override { return H::GetInfoClass(); }
    std::unique_ptr<TExportInfoHelper> Create(bool AExportForReport) const override
    {
        return std::make_unique<H>(AExportForReport);
    }
};

template <class H>
void TExportInfoHelper::RegisterExportInfoHelper()
{
    RegisterExportInfoHelper(std::make_unique<TExportInfoHelperClassOf<H>>());
}
