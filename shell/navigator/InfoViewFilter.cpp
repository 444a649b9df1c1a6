/*
 * Out-of-line destructor for the abstract filter-state base.
 */
#include "shell/navigator/InfoViewFilter.h"

TInfoViewFilter::~TInfoViewFilter() = default;
