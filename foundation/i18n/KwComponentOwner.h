#pragma once

// Marks a control class that makes controls of its own (a panel class, a tab
// page class, the rich-text editor): the translation engine translates them
// from the language-file section named after that class (its Qt class name),
// not from the window's section, and a translation template leaves them out.
class IkwComponentOwner
{
public:
    virtual ~IkwComponentOwner() = default;
};
