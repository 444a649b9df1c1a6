// What the main window's sources share: whether a data file is open now.
#pragma once

#include "datafile/dbfile/VxDBFileBase.h"

namespace MainFormPrivate {

inline bool FileOpen()
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file && file->Active();
}

} // namespace MainFormPrivate
