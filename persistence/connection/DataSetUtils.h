#pragma once

#include "persistence/connection/DataSetSource.h"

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
};
