#pragma once

#include "platform/core/Exception.h"

// A failure of the Access stand-in: a file that is no readable Access file,
// or a statement the working copy refuses.
class EAdoError : public Exception
{
public:
    using Exception::Exception;
};

// The file is not an Access (Jet) database that can be read.
class EAdoInvalidFile : public EAdoError
{
public:
    using EAdoError::EAdoError;
};
