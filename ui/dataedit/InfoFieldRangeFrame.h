#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One choice of the field ranges a details frame can show.
struct TInfoFieldRangeType
{
    QString Text;   // translated ("All Fields" ...)
    int Value = 0;  // 0 all fields, 1 filled fields, 2 empty fields
};

// What the record editor's "All Fields" page asks of the details frame of a
// record class when that frame shows all fields with a choice of field
// range (the all-fields panes of the record lists implement it).
class IInfoFieldRangeFrame
{
public:
    virtual ~IInfoFieldRangeFrame() = default;
    // The ranges in the order they are offered, in the current language.
    virtual QList<TInfoFieldRangeType> GetShowInfoFieldRangeTypes() const = 0;
    virtual void SetShowFieldRange(int AValue) = 0;
};
