#pragma once

class QObject;
class TkwSectionReader;
class TkwSectionWriter;

// A kind of component that a stand-in of the window layer brings along (grid
// columns, vertical-grid rows, toolbar items, navigation-bar groups, banded
// grid views), and how the translation engine translates it and writes it
// into a translation template. The stand-in registers its hook with
// TkwComponentLocalizer::RegisterHook when it is built.
class IkwLocalizeHook
{
public:
    virtual ~IkwLocalizeHook() = default;
    // Whether AComponent is of this hook's kind (the first hook that says yes
    // handles it).
    virtual bool Handles(QObject *AComponent) const = 0;
    // Translates AComponent from its window's section: the component's name
    // (objectName) is the key; an empty value leaves its text.
    virtual void Localize(QObject *AComponent, const TkwSectionReader &AReader) = 0;
    // Writes AComponent's current texts into a template.
    virtual void Generate(QObject *AComponent, TkwSectionWriter &AWriter) = 0;
};
