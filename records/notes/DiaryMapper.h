#pragma once

#include "records/core/InfoObjectMapper.h"

// The mapper of diary entries: the record mapper's writes, with nothing of its own.
class TDiaryMapper : public TInfoObjectMapper
{
};
