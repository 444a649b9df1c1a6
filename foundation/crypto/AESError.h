#pragma once

#include "platform/core/Exception.h"

// Raised by the AES helpers, with "Invalid buffer size for decryption" when
// the data to decrypt is not a whole number of 16-byte blocks.
QAB_DECLARE_EXCEPTION(EAESError, Exception)
