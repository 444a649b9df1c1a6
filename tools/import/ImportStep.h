#pragma once

// The steps of the import wizard, in their order.
enum TImportStep : int { isGeneral, isFieldMapping, isImporting };
