#pragma once

#include "records/core/InfoObjectMapper.h"

// The mapper of passwords: the record mapper's writes, with nothing of its own.
class TPasswordMapper : public TInfoObjectMapper
{
};
