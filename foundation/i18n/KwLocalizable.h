#pragma once

// The hooks the translation engine calls around the translation of a base
// form or base frame of the window layer: BeginLocalize right before the texts
// of its components are replaced, EndLocalize right after, also when the
// translation failed. Forms with texts the engine cannot reach (bar menus,
// captions computed in code) rebuild them here.
class IkwLocalizable
{
public:
    virtual ~IkwLocalizable() = default;
    virtual void BeginLocalize() = 0;
    virtual void EndLocalize() = 0;
};
