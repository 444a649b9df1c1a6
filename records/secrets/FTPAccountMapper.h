#pragma once

#include "records/core/InfoObjectMapper.h"

// The mapper of FTP accounts: the record mapper's writes, with nothing of its own.
class TFTPAccountMapper : public TInfoObjectMapper
{
};
