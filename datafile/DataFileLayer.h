#pragma once

// Plugs the data-file layer into the persistence framework; the program calls
// it once while it starts: new record keys come from the Firebird generators
// (TFirebirdKeyGenerator) and records are validated against the record
// store's schema (TVxDataSchema). Both instances are made on first use.
// Domain classes without a mapper of their own are written by TVxDataMapper,
// on the open data file's connection; the record types, calendars, view
// settings, labels and changed occurrences get their own mappers. The data
// files are of the current Firebird format (TVx5FirebirdDBFile). The option
// notification hub, the shared settings row and the module passwords
// (TVxModulePasswords3X) observe the data file.
void RegisterDataFileLayer();
