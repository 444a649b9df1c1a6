#pragma once

// Implemented by the forms and frames that edit a record. The record check
// (TkwDataChecker) hands it to the routine that finds the control showing a
// failing field; the layers beneath the windows only pass it on. The ways an
// editor describes its controls come with the editor base.
class IDataEditor
{
public:
    virtual ~IDataEditor() = default;
};
