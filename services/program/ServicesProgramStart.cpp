// Built into the program itself: the connected services register before the
// program's entry runs, so the main window finds them when it is made.
// Registering only stores pointers and functions; nothing of Qt is touched
// here.
#include "services/ServicesLayer.h"

namespace {

struct TServicesProgramStart
{
    TServicesProgramStart() { RegisterServicesLayer(); }
};

const TServicesProgramStart ServicesProgramStart;

} // namespace
