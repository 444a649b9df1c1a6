#pragma once

#include "persistence/connection/DataSetSource.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>

class TDataSet;

// Copies between the current rows of data sets.
class TDataSetUtils
{
public:
    TDataSetUtils() = delete;

    // For each field of ADest, the namesake of ASource (fields without one
    // are skipped): equal non-null values are left alone, a NULL clears the
    // field, any other value is written. ADest must be in edit or insert
    // state. EInvalidOperation for a missing data set.
    static void CopyDataSetValues(TDataSet *ASource, TDataSet *ADest);
    static void CopyDataSetValues(const IDataSetSourcePtr &ASource, const IDataSetSourcePtr &ADest);

    // ATo's current row takes in a save of the row made elsewhere, whose
    // values AFrom's current row holds: each field that its user has not
    // changed (value and old value of one type and equal) takes the value of
    // its namesake in AFrom when that differs; changed fields keep the
    // user's value. When ATo is editing a stored row, AFrom's values become
    // its stored row (see TDataSet::TakeStoredValues), so that what a post
    // writes is what differs from them. A field without a namesake in AFrom
    // raises EDatabaseError before anything changes.
    static void SyncUnChangedFieldValues(TDataSet *AFrom, TDataSet *ATo);

    // The values of ADataSet's current row, one per field in field order.
    static QList<Variant> CurrentValues(const TDataSet *ADataSet);
    // ATo's current row (being edited or inserted) takes back the values of
    // AValues (one per field, in field order) that differ from those of
    // ABefore, the values of an earlier moment: what was changed since then
    // is put back, every other field keeps what the row shows. A field that
    // has the value already is not written. EDatabaseError for lists of
    // another size than the fields.
    static void PutBackValuesChangedSince(TDataSet *ATo, const QList<Variant> &AValues,
                                          const QList<Variant> &ABefore);
};
