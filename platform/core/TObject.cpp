/*
 * Defines TObject's virtual destructor out of line, with default behaviour.
 */
#include "platform/core/TObject.h"

TObject::~TObject() = default;
