#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The kinds of a search. The ordinals are kept in list items and compared:
// the order is fixed.
enum TFieldDataKind { fdkText, fdkDateTime };
enum TTextConditionKind { txtckAny, txtckContains, txtckStartsWith, txtckEquals };
enum TDateConditionKind {
    dtckAny,
    dtckEarlierThan,
    dtckEarlierThanOrEquals,
    dtckLaterThan,
    dtckLaterThanOrEquals,
    dtckEquals
};
enum TConditionCombinationKind { cckAnd, cckOr };

// One searchable group of columns as a search panel offers it: the text
// shown ("[Any]", "Phone Fields") and its column names (one or more).
struct TFindFieldInfo
{
    QString DisplayName;
    QStringList FieldNames;

    friend bool operator==(const TFindFieldInfo &, const TFindFieldInfo &) = default;
};
using TFindFieldInfoDynArray = QList<TFindFieldInfo>;

// One search as entered in a search panel, handed unchanged to whoever runs
// it (copied where it is altered). The text is already trimmed; the date is
// the null date-time when no date was entered.
struct TFindCondition
{
    QStringList TextFieldNames;
    TTextConditionKind TextConditionKind = txtckAny;
    QString TextConditionValue;
    QStringList DateFieldNames;
    TDateConditionKind DateConditionKind = dtckAny;
    TDateTime DateConditionValue = NullDateTime;
    TConditionCombinationKind ConditionCombinationKind = cckAnd;
};

// An item of a kind or field-group list (a combo box's item): its text and
// the ordinal or array index it stands for.
struct TFindListItem
{
    QString Text;
    int Tag = 0;

    friend bool operator==(const TFindListItem &, const TFindListItem &) = default;
};
using TFindListItems = QList<TFindListItem>;
