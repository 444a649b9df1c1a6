// Built into the program itself: the search tools register their services
// before the program's entry runs, so the main window and the record-list
// pages find them when they are made. Registering only stores pointers and
// functions; nothing of Qt is touched here.
#include "tools/ToolsLayer.h"

namespace {

struct TToolsProgramStart
{
    TToolsProgramStart() { RegisterToolsLayer(); }
};

const TToolsProgramStart ToolsProgramStart;

} // namespace
