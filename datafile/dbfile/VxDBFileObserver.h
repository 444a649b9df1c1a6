#pragma once

class TObject;
class TVxDBFileBase;

// Observer of the one open data file, registered class-wide with
// TVxDBFileBase::RegisterObserver. Observers are told in the order of their
// registration; every implementer compares ADBFile with TVxDBFileBase::Sole
// and acts only for the sole file (temporary file objects of a converter or
// of the repair tell nobody anyway).
class IVxDBFileObserver
{
public:
    virtual ~IVxDBFileObserver() = default;
    // The sole file has just been opened (or connected to a server).
    virtual void DBFileOpened(TVxDBFileBase *ADBFile) = 0;
    // The sole file is being closed; its connection is still open.
    virtual void DBFileClosed(TVxDBFileBase *ADBFile) = 0;
    // The object that implements the interface; the registry keys its
    // entries by it, so one object is listed once.
    virtual TObject *GetObject() = 0;
};
