/*
 * Gives every product mapper the current connection returned by GetCurrConnection.
 */
#include "datafile/mappers/VxDataMapper.h"

#include "persistence/connection/CurrConnection.h"

TkwConnectionBase *TVxDataMapper::GetConnection()
{
    return GetCurrConnection();
}
