#pragma once

#include "records/core/InfoObjectMapper.h"

class TStickyNote;

// The mapper of desktop notes. The desktop window of a note stores its own
// bounds per user (SaveFormBounds); a save from elsewhere (an editor) takes
// over the stored window position, and the stored size unless the note sizes
// itself to its text, so that an edit does not move the note's window.
class TStickyNoteMapper : public TInfoObjectMapper
{
public:
    void Update(TDomainObject *AObject) override;

    // Stores the note's window bounds as the logged-in user's own (in
    // V_UserStickyNote; a user without a row of his own for the note gets
    // one, with the note's desktop flag and appearance), in a transaction of
    // its own. Any failure is rolled back and passed by: losing a window
    // position must not disturb the user.
    static void SaveFormBounds(TStickyNote *ANote);

protected:
    // The desktop flag, appearance and window bounds are the user's own:
    // the table stores whatever an update carries for them as the user's
    // values, so every update carries them, changed or not.
    QStringList FieldsWrittenOnEveryUpdate() const override;
};
