#pragma once

#include "foundation/i18n/KwLocalizable.h"
#include "ui/forms/KwScrollingWinControl.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class IkwScrollingWinControlContainer;

// Base class of every frame (a reusable panel of widgets placed inside forms).
//
// Creation: always through CreateForm<T>(...) (ui/KwCreateForm.h), which runs
// AfterConstruction after the most-derived constructor: the frame is
// translated from the language-file section named after its Qt class (declare
// Q_OBJECT in every derived frame), between its BeginLocalize and EndLocalize.
//
// The frame can be hosted by a TkwScrollingWinControlContainer, which sizes it
// to its whole content and scrolls it; a frame whose layout changes asks the
// container to measure again.
class TkwBaseFrame : public QWidget, public IkwLocalizable, public IkwScrollingWinControl
{
    Q_OBJECT

public:
    explicit TkwBaseFrame(QWidget *AOwner = nullptr);
    // AParent, when given, is where the frame is placed (its Qt parent, which
    // frees it); AOwner is the parent otherwise.
    TkwBaseFrame(QWidget *AOwner, QWidget *AParent);
    ~TkwBaseFrame() override;

    // Runs once after the most-derived constructor: translates the frame.
    virtual void AfterConstruction();

    void BeginLocalize() override {}
    void EndLocalize() override {}

    QWidget *GetControl() override { return this; }
    void SetContainer(IkwScrollingWinControlContainer *AContainer) override;
    IkwScrollingWinControlContainer *Container() const { return FContainer; }

    // The parent given to the two-argument constructor (not owned).
    QWidget *ParentControl() const { return FParentControl.data(); }

protected:
    bool event(QEvent *AEvent) override;

private:
    QPointer<QWidget> FParentControl;
    IkwScrollingWinControlContainer *FContainer = nullptr;
};
