#pragma once

// Plugs the data-file layer into the persistence framework; the program calls
// it once while it starts: new record keys come from the Firebird generators
// (TFirebirdKeyGenerator) and records are validated against the record
// store's schema (TVxDataSchema). Both instances are made on first use.
// Domain classes without a mapper of their own are written by TVxDataMapper,
// on the open data file's connection. The data files are of the current
// Firebird format (TVx5FirebirdDBFile). The module passwords
// (TVxModulePasswords3X) follow the open file.
void RegisterDataFileLayer();
