#pragma once

#include "persistence/domain/DomainObject.h"

#include <QtCore/QString>

// The class of a label record (event or task labels): the class-level
// answers of the label manager. They raise EAbstractError here; the event and
// task label classes answer them. The table comes from the class name
// ("TEventLabel" -> "T_EventLabel").
class TEventTaskLabelClass : public TDomainClass
{
public:
    using TDomainClass::TDomainClass;

    // The caption of the label manager for this kind of label.
    virtual QString GetLabelManagerCaption() const;
    // Whether a label of that type may be removed.
    virtual bool CanDeleteLabelType(int ALabelType) const;
    // The type of the default label (ID 1).
    virtual int GetDefaultLabelType() const;
    // The type value of labels the user made.
    virtual int GetUserDefinedLabelType() const;
};

// A row of a label table (T_EventLabel or T_TaskLabel): a named colour that
// events or tasks carry. Label rows are never removed: a removed label is
// flagged deleted, and the rows flagged deleted are ready to become labels.
class TEventTaskLabelBase : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TEventTaskLabelBase)
public:
    TEventTaskLabelBase();
    ~TEventTaskLabelBase() override;

    // The descriptor of a label class; EInvalidOperation for a class that is no
    // label class.
    static const TEventTaskLabelClass &LabelClassOf(const TDomainClass &AClass);
    // The object's label class.
    const TEventTaskLabelClass &LabelClassType() const;

    // C_DeletedFlag: the row is not in use as a label.
    bool GetDeletedFlag() const;
    void SetDeletedFlag(bool AValue);
    // C_Order: display order.
    int GetOrder() const;
    void SetOrder(int AValue);
    // C_Color: red in the lowest byte, then green, then blue; 536870912 for
    // the system default colour.
    int GetColor() const;
    void SetColor(int AValue);
    // C_LabelType: a built-in type, or -1 for a label the user made.
    int GetLabelType() const;
    void SetLabelType(int AValue);

protected:
    // A new row: in use, order 0, the system default colour, made by the user.
    void InitNewObject() override;
    // C_Name, or, when it is empty and the label is a built-in one, the name
    // ATypeName gives of its type in the current language.
    QString NameOrTypeName(QString (*ATypeName)(int)) const;
};
