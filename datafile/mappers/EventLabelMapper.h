#pragma once

#include "datafile/mappers/EventTaskLabelMapperBase.h"

// The mapper of the event labels (rows of T_EventLabel).
class TEventLabelMapper : public TEventTaskLabelMapperBase
{
public:
    // Registers the mapper for the domain class TEventLabel (by its name).
    static void Register();
};
