#pragma once

#include "datafile/mappers/EventTaskLabelMapperBase.h"

// The mapper of the task labels (rows of T_TaskLabel).
class TTaskLabelMapper : public TEventTaskLabelMapperBase
{
public:
    // Registers the mapper for the domain class TTaskLabel (by its name).
    static void Register();
};
