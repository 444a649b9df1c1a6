#pragma once

#include "records/core/InfoObjectMapper.h"

// The mapper of e-mail accounts: the record mapper's writes, with nothing of its own.
class TEmailAccountMapper : public TInfoObjectMapper
{
};
