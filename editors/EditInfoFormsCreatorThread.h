#pragma once

#include "shell/RecordEditingServices.h"

#include <functional>

class TEditInfoBaseForm;
class QWidget;

// Fills the pool once after a data file opened: a hidden editor of the
// pre-created class (the contact editor) is built while the program is
// idle, so that the first record of that type opens in a window that is
// already made. Linux has no wait for input idleness: the work is queued
// behind everything pending on the main thread and runs when its event
// loop is idle. Windows are only ever made on the main thread.
class TEditInfoFormsCreatorThread : public IEditInfoFormsCreatorThread
{
public:
    // Makes the hidden editor (owner: the main form; nullptr when the
    // program is going down or no such editor is registered).
    using TCreateProc = std::function<TEditInfoBaseForm *(QWidget *AOwner)>;

    // AFormCreator: how the hidden editor is made (the contact editor's
    // CreateForNew with the default folder).
    explicit TEditInfoFormsCreatorThread(TCreateProc AFormCreator);

    // Queues the one pre-creation; it runs when the event loop is idle, and
    // only while a data file is open.
    void Create() override;
    // Queued pre-creations that have not run yet do nothing.
    void Terminate() { ++FGeneration; }

private:
    TCreateProc FFormCreator;
    int FGeneration = 0;
};
