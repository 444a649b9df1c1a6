#pragma once

#include "records/InfoObjectMapper.h"

// The mapper of diary entries: the record mapper's writes, with nothing of its own.
class TDiaryMapper : public TInfoObjectMapper
{
};
