#pragma once

// The steps of the export dialog, in their order.
enum TExportStep : int { esGeneral, esExporting };
