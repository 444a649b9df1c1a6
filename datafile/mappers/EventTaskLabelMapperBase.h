#pragma once

#include "datafile/mappers/VxDataMapper.h"

// The base of the event and task label mappers. A label row is never
// removed (records and changed occurrences refer to it): deleting a label
// retires it by its C_DeletedFlag, as the label manager does, and the data
// file then moves the label's records to the first label.
class TEventTaskLabelMapperBase : public TVxDataMapper
{
public:
    void DoDelete(TDomainObject *AObject) override;
};
