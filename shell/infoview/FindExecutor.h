#pragma once

#include "persistence/views/FindTypes.h"

#include <functional>

// Renders a search as the text of an SQL WHERE clause; the search panel
// hands its own, so that a page searching several record types can render
// the search again per type with other column names.
using TGetFindConditionSQLProc = std::function<QString(const TFindCondition &ACondition)>;

// The page that runs the searches of its search panel.
class IFindExecutor
{
public:
    virtual ~IFindExecutor() = default;
    // Runs the search (the WHERE text, the search as entered, and how to
    // render a search) and shows its result; answers the number of records
    // found.
    virtual int Find(const QString &AConditionSQL, const TFindCondition &ACondition,
                     const TGetFindConditionSQLProc &AGetConditionSQL) = 0;
    // Empties the page's result list.
    virtual void ClearFindResults() = 0;
};
