#pragma once

#include "records/core/InfoObjectMapper.h"

// The mapper of favourite web addresses: the record mapper's writes, with nothing of its own.
class TFavoriteURLMapper : public TInfoObjectMapper
{
};
