#pragma once

// Root of the program's own class tree: anything an object list, a string
// list's object slot or a map may hold and free.
class TObject
{
public:
    TObject() = default;
    TObject(const TObject &) = default;
    TObject &operator=(const TObject &) = default;
    virtual ~TObject();
};
