#pragma once

#include "persistence/connection/ConnectionTypes.h"
#include "persistence/connection/DataSetSource.h"

#include <QtCore/QString>

// The queries on a label table (T_EventLabel or T_TaskLabel) of the open
// data file, on its connection.
class TEventTaskLabelGatewayBase
{
public:
    TEventTaskLabelGatewayBase() = delete;

    // The rows of the label table that are in use as labels (not flagged
    // deleted), with the given columns, in the given order (the pick lists
    // ask for "C_Order").
    static IDataSetSourcePtr FindAllExcludeDeleted(const QString &ALabelTableName, TkwDataSetType ADataSetType,
                                                   const QString &AColumns = QStringLiteral("*"),
                                                   const QString &AOrderByColumns = QString());
    // True when the table holds no label of that ID in use: a missing row
    // counts as deleted too.
    static bool LabelHasBeenDeleted(const QString &ALabelTableName, int ALabelID);
};
