#pragma once

#include "platform/core/TObject.h"
#include "platform/core/Variant.h"

#include <QtCore/QString>

#include <memory>

class TField;
class TImportInfoHelperClass;
class TInfoObject;
class TInfoObjectClass;

// What differs per record type when records are imported: which column a
// target name of the column mapping writes (the import pseudo-fields), how
// a value is stored and how a record is made ready before its row is
// posted. One helper object serves one import and keeps nothing between
// rows. This base class serves the record types without a helper of their
// own; the helper of a record type is found by its record class in the
// registry that the tools layer fills when the program starts.
//
// The importer calls, for each row: DoInitNewRecord once the record object
// stands on the new row, SetFieldValue for each mapped value (already
// converted to the field's kind where that was possible), DoPrepareSaveRecord
// before the row is posted and DoAfterSaveRecord after it.
class TImportInfoHelper
{
public:
    explicit TImportInfoHelper(const TInfoObjectClass &AInfoClass);
    virtual ~TImportInfoHelper();
    TImportInfoHelper(const TImportInfoHelper &) = delete;
    TImportInfoHelper &operator=(const TImportInfoHelper &) = delete;

    // The helper registered for the record class, or a base helper when
    // none is registered.
    static std::unique_ptr<TImportInfoHelper> CreateImportInfoHelper(const TInfoObjectClass &AInfoClass);
    // Registers a helper class under the class name of its record class
    // (letter case ignored), in place of one registered before; the
    // registry keeps the descriptor.
    static void RegisterImportInfoHelper(std::unique_ptr<TImportInfoHelperClass> AHelperClass);
    template <class H>
    static void RegisterImportInfoHelper();
    static void UnRegisterImportInfoHelper(const TInfoObjectClass &AInfoClass);
    static void UnRegisterAllImportInfoHelpers();
    // The descriptor registered for the record class; nullptr when none is.
    static const TImportInfoHelperClass *FindImportInfoHelperClass(const TInfoObjectClass &AInfoClass);

    const TInfoObjectClass &InfoClass() const { return FInfoClass; }

    // After the record is made on its row, before any value.
    virtual void DoInitNewRecord(TInfoObject *AInfoObject);
    // Stores one value: a non-empty text for "C_Comment" becomes the
    // record's rich-text comment (with its plain-text copy), an empty one
    // clears it; a text field that holds a non-empty text keeps it when the
    // value is empty (so the last non-empty of several columns wins); texts
    // are cut to the size of their column; any other value is stored as it
    // is.
    virtual void SetFieldValue(TField *AField, const QString &AOriginalFieldName, const Variant &AValue);
    // Made ready for its post: the record's own before-save step (as a save
    // through its mapper runs it), a new key from the key generator, the
    // creation and modification times, a priority outside the known ones
    // made normal, and every text cut to the size of its column.
    virtual void DoPrepareSaveRecord(TInfoObject *AInfoObject);
    // After the row is posted; nothing here.
    virtual void DoAfterSaveRecord(TInfoObject *AInfoObject);
    // The column a target name of the mapping writes: the name itself here.
    virtual QString GetActualFieldName(const QString &AOriginalFieldName) const;

protected:
    // Stores a value as it is, a text cut to the size of a text column.
    static void StoreValue(TField *AField, const Variant &AValue);
    // The field of the same row by name; nullptr when the row lacks it.
    static TField *SiblingField(const TField *AField, const QString &AFieldName);
    // A text into the rich-text field ARichTextFieldName of AField's row, its
    // plain text into APlainTextFieldName and its first line into
    // ABriefFieldName (empty names are skipped); an empty text clears the
    // three.
    static void StoreRichText(TField *AField, const QString &AText, const QString &APlainTextFieldName,
                              const QString &ABriefFieldName, const QString &ARichTextFieldName);
    // For the target "C_ContentPlainText" of the types whose rich text is
    // their content (diary entries, notes): the text becomes the content
    // C_Content with its plain text and its brief C_ContentBrief; true then.
    // False, and nothing stored, for any other target.
    static bool StoreContentText(TField *AField, const QString &AOriginalFieldName, const Variant &AValue);

private:
    const TInfoObjectClass &FInfoClass;
};

// The class of an import helper: the record class it serves and the maker
// of its objects.
class TImportInfoHelperClass : public TObject
{
public:
    virtual const TInfoObjectClass &GetInfoClass() const = 0;
    virtual std::unique_ptr<TImportInfoHelper> Create() const = 0;
};

// The descriptor of helper class H, which answers its record class with a
// static GetInfoClass and is made without arguments.
template <class H>
class TImportInfoHelperClassOf final : public TImportInfoHelperClass
{
public:
    const TInfoObjectClass &GetInfoClass() const override { return H::GetInfoClass(); }
    std::unique_ptr<TImportInfoHelper> Create() const override { return std::make_unique<H>(); }
};

template <class H>
void TImportInfoHelper::RegisterImportInfoHelper()
{
    RegisterImportInfoHelper(std::make_unique<TImportInfoHelperClassOf<H>>());
}
