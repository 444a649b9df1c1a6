#pragma once

#include "calendar/labels/EventTaskLabelBase.h"
#include "calendar/labels/EventTaskLabelTypes.h"

// The class of the event labels: the birthday, anniversary and holiday
// labels stay, every other one may be removed.
class TEventLabelClass : public TEventTaskLabelClass
{
public:
    using TEventTaskLabelClass::TEventTaskLabelClass;

    QString GetLabelManagerCaption() const override;      // "Event Labels"
    bool CanDeleteLabelType(int ALabelType) const override;
    int GetDefaultLabelType() const override { return eltNone; }
    int GetUserDefinedLabelType() const override { return UserDefinedLabelType; }
};

// A row of T_EventLabel.
class TEventLabel : public TEventTaskLabelBase
{
    QAB_DOMAIN_OBJECT(TEventLabel)
public:
    TEventLabel();
    ~TEventLabel() override;

    // The catalogue's name of a built-in event label type in the current
    // language; empty for any other value.
    static QString GetEventLabelTypeName(int AEventLabelType);

    // C_LabelType as an event label type (-1 for a label the user made).
    TEventLabelType GetEventLabelType() const;
    void SetEventLabelType(TEventLabelType AValue);

    // C_Name; for a built-in label without one, its type's name.
    QString GetName() const override;
};
