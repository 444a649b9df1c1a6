#pragma once

// The node Qt's HTML reader made last, where the text that follows goes.
// After a close tag or an element that holds nothing it is an empty one,
// which the next element takes for itself, and the next close tag too: then
// it stays not shown when it was made where nothing is shown, and so does
// an element the reader does not know that takes it.
struct TRichHtmlLastNode
{
    bool Empty = false;
    bool Hidden = false;

    // An element opens, shown or not.
    void Taken(bool AHidden)
    {
        Empty = false;
        Hidden = AHidden;
    }
    // A close tag, or an element that holds nothing, ends inside an element
    // shown or not.
    void Made(bool AParentHidden)
    {
        Hidden = (Empty && Hidden) || AParentHidden;
        Empty = true;
    }
    void Filled() { Empty = false; }
    bool HidesNewElement() const { return Empty && Hidden; }
};
