#pragma once

// Plugs the records layer in; the program calls it once while it starts,
// after RegisterDataFileLayer: the record types of this layer register with
// the record-type registry (in the order of their record type IDs; events and
// tasks register with the calendar layer) and get their mappers, folders and attachments get their mappers, and the
// record-type manager observes the data file, so the record types of a file
// are known by ID while it is open. The user's settings row of the open file
// (TFileOptions) is kept from then on and answers the data-file layer and
// the attachment components.
void RegisterRecordsLayer();
// Undoes what outlives the program's singletons: the manager leaves the data
// file's observers and the record base's services fall back to their own.
void UnregisterRecordsLayer();
