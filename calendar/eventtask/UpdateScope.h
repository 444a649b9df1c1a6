#pragma once

// Holds a list's BeginUpdate/EndUpdate for one scope (string lists, the
// coloured item lists).
template <class TList>
class TUpdateScope
{
public:
    explicit TUpdateScope(TList &AList) : FList(AList) { FList.BeginUpdate(); }
    ~TUpdateScope() { FList.EndUpdate(); }
    TUpdateScope(const TUpdateScope &) = delete;
    TUpdateScope &operator=(const TUpdateScope &) = delete;

private:
    TList &FList;
};
