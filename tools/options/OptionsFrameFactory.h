#pragma once

#include "datafile/services/OptionsSubType.h"

class QWidget;
class TOptionsBaseFrame;

// Makes the page of the options dialog for a page kind, placed in AParent
// (which owns it). The page is not yet initialised.
TOptionsBaseFrame *CreateOptionsFrame(TOptionsSubType ASubType, QWidget *AParent);
