#include "persistence/domain/DomainDataSetState.h"
