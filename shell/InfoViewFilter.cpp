/*
 * Defines the filter's destructor out of line as the default.
 */
#include "shell/InfoViewFilter.h"

TInfoViewFilter::~TInfoViewFilter() = default;
