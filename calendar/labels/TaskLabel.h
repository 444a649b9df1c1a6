#pragma once

#include "calendar/labels/EventTaskLabelBase.h"
#include "calendar/labels/EventTaskLabelTypes.h"

// The class of the task labels: every one may be removed.
class TTaskLabelClass : public TEventTaskLabelClass
{
public:
    using TEventTaskLabelClass::TEventTaskLabelClass;

    QString GetLabelManagerCaption() const override;      // "Task Labels"
    bool CanDeleteLabelType(int) const override { return true; }
    int GetDefaultLabelType() const override { return tltNone; }
    int GetUserDefinedLabelType() const override { return UserDefinedLabelType; }
};

// A row of T_TaskLabel.
class TTaskLabel : public TEventTaskLabelBase
{
    QAB_DOMAIN_OBJECT(TTaskLabel)
public:
    TTaskLabel();
    ~TTaskLabel() override;

    // The catalogue's name of a built-in task label type in the current
    // language: "None" for type 0, "Custom n" for type n of 1 to 11; empty
    // for any other value.
    static QString GetTaskLabelTypeName(int ATaskLabelType);

    // C_LabelType as a task label type (-1 for a label the user made).
    TTaskLabelType GetTaskLabelType() const;
    void SetTaskLabelType(TTaskLabelType AValue);

    // C_Name; for a built-in label without one, its type's name.
    QString GetName() const override;
};
