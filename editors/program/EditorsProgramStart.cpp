// Built into the program itself: the record editors register their services
// before the program's entry runs, so the main window finds them when it is
// made. Registering only stores pointers; nothing of Qt is touched here.
#include "editors/EditorsLayer.h"

namespace {

struct TEditorsProgramStart
{
    TEditorsProgramStart() { RegisterEditorsLayer(); }
};

const TEditorsProgramStart EditorsProgramStart;

} // namespace
