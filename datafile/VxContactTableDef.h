#pragma once

class TkwDataSchema;

// The lengths of the contact's text columns in the data schema, so that a
// value too long is refused by the record check (with the field's name)
// before the database would refuse it: 64 characters for the phone, fax
// and mobile columns, 256 for the other texts.
void AddVxContactTableDef(TkwDataSchema &ASchema);
