/*
 * Extends a domain data set with copying of rows from other domain objects and with sorting
 * through a connection. Add and UpdateCurrRecord both read the source object's data set row and
 * copy its values into this set's data set. During the copy, the field change handlers of this
 * set's current domain object are switched off. If the copy fails, the pending edit or insert is
 * cancelled and the exception is rethrown. SetSort stores the sort text and asks the connection to
 * re-sort the source.
 */
#include "shell/infoview/DomainDataSetEx.h"

#include "foundation/data/DBUtils.h"
#include "persistence/connection/DataSetUtils.h"
#include "persistence/domain/DomainObject.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"

namespace {

// The current object's field handlers stay off while the guard lives.
class TFieldHandlersOff
{
public:
    // A null object is allowed, and the guard then does nothing. Otherwise the disable here is
    // paired with the enable on scope exit, including exit by exception.
    explicit TFieldHandlersOff(TDomainObject *AObject) : FObject(AObject)
    {
        if (FObject)
            FObject->DisableFieldOnChange();
    }
    ~TFieldHandlersOff()
    {
        if (FObject)
            FObject->EnableFieldOnChange();
    }
    TFieldHandlersOff(const TFieldHandlersOff &) = delete;
    TFieldHandlersOff &operator=(const TFieldHandlersOff &) = delete;

private:
    TDomainObject *FObject;
};

TDataSet *DomainSourceDataSet(TDomainObject *AObject)
{
    // A null object, a null data holder or a holder without a data set all raise the same
    // exception.
    TDataSet *source = AObject && AObject->DataHolder() ? AObject->DataHolder()->DataSet() : nullptr;
    if (!source)
        throw EInvalidOperation(QStringLiteral("The record to copy has no row"));
    return source;
}

} // namespace

TDomainDataSetEx::TDomainDataSetEx(const IDataSetSourcePtr &ADataSetSource, const TDomainClass &ADomainClass,
                                   TkwConnectionBase *AConn)
    : TDomainDataSet(ADataSetSource, ADomainClass, false), FConn(AConn)
{
}

TDomainDataSetEx::~TDomainDataSetEx() = default;

void TDomainDataSetEx::Add(TDomainObject *AObject)
{
    TDataSet *source = DomainSourceDataSet(AObject);
    TDataSet *dataSet = DataSet();
    if (!dataSet)
        throw EInvalidOperation(QStringLiteral("The domain data set has no data set"));
    // Taken before Append, because Append and Post move the cursor to the new row; it is restored
    // after the handlers are back on.
    const TBookmark bookmark = dataSet->GetBookmark();
    {
        TFieldHandlersOff handlers(DomainObject());
        try {
            dataSet->Append();
            TDataSetUtils::CopyDataSetValues(source, dataSet);
            dataSet->Post();
        } catch (...) {
            // A pending insert is cancelled before the exception propagates; in any other state
            // nothing is undone.
            if (dataSet->State() == TDataSetState::dsInsert)
                dataSet->Cancel();
            throw;
        }
    }
    TDBUtils::SafeSetBookmark(dataSet, bookmark);
}

void TDomainDataSetEx::UpdateCurrRecord(TDomainObject *AObject)
{
    TDataSet *source = DomainSourceDataSet(AObject);
    TDataSet *dataSet = DataSet();
    if (!dataSet)
        throw EInvalidOperation(QStringLiteral("The domain data set has no data set"));
    {
        TFieldHandlersOff handlers(DomainObject());
        dataSet->Edit();
        try {
            TDataSetUtils::CopyDataSetValues(source, dataSet);
            dataSet->Post();
        } catch (...) {
            dataSet->Cancel();
            throw;
        }
    }
    // Checked because the set may have no current object to reload.
    if (DomainObject())
        DomainObject()->DataHolderAfterScroll();
}

void TDomainDataSetEx::SetSort(const QString &AValue)
{
    // Example: setting 'Name' after 'name' does nothing, while a different text, even an empty
    // one, is stored and applied.
    if (AValue.compare(FSort, Qt::CaseInsensitive) == 0)
        return;
    FSort = AValue;
    // Without a connection or a source the text is still stored, but no re-sort happens.
    if (FConn && DataSetSource())
        FConn->ReSort(DataSetSource(), FSort, false);
}
