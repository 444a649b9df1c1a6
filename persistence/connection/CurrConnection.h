#pragma once

#include <functional>

class TkwConnectionBase;

// The connection of the open data file, as the data-file layer hands it out.
using TCurrConnectionProvider = std::function<TkwConnectionBase *()>;

// The connection of the open data file. Raises EInvalidOperation when no
// provider is installed or it has no connection to give.
TkwConnectionBase *GetCurrConnection();
// Installed by the data-file layer when it starts; an empty function withdraws it.
void SetCurrConnectionProvider(const TCurrConnectionProvider &AProvider);
