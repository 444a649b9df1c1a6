#pragma once

// The link of a data-aware editor control to the field it edits.
class IkwEditDataLink
{
public:
    virtual ~IkwEditDataLink() = default;
    // True while the linked data set is open and editing or inserting a row.
    virtual bool Editing() const = 0;
    // Writes the control's pending value into the field.
    virtual void UpdateRecord() = 0;
};

// Implemented by data-aware editor controls (besides their QWidget base), so
// that TUIUtils::PostEditValue can reach the field link of a control, of its
// parents or of the editor that contains it.
class IkwDataLinkControl
{
public:
    virtual ~IkwDataLinkControl() = default;
    // The control's field link; nullptr when it has none.
    virtual IkwEditDataLink *GetDataLink() = 0;
};
