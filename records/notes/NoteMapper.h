#pragma once

#include "records/core/InfoObjectMapper.h"

// The mapper of notes: the record mapper's writes, with nothing of its own.
class TNoteMapper : public TInfoObjectMapper
{
};
