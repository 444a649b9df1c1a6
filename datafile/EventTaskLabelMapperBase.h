#pragma once

#include "datafile/VxDataMapper.h"

// The base of the event and task label mappers. Records keep referring to
// their label, so a label row is never removed: deleting a label retires it
// (its C_DeletedFlag is set), as the label manager does.
class TEventTaskLabelMapperBase : public TVxDataMapper
{
public:
    void DoDelete(TDomainObject *AObject) override;
};
