#pragma once

#include "records/core/InfoObjectMapper.h"

// The mapper of software registration codes: the record mapper's writes, with nothing of its own.
class TSoftRegCodeMapper : public TInfoObjectMapper
{
};
