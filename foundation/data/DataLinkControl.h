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
    // The person has changed the text the control shows of its field, and
    // it is not written yet (a text typed back to what the control showed is
    // no change). It is his change: when the values of the row change (a
    // save of the row made elsewhere taken in) the control keeps it, and
    // writes it as it writes any pending value.
    virtual bool TextChanged() const { return false; }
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
