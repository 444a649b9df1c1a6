/*
 * Writes desktop notes so that an ordinary save keeps the window position this user last stored.
 * Update copies the stored position, and the stored size unless the note fits its text, into the
 * note before the base write. SaveFormBounds is the path that stores the current bounds in the
 * user's own row of V_UserStickyNote.
 */
#include "records/notes/StickyNoteMapper.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteFormBounds.h"

#include <QtCore/QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcStickyNote, "qab.records.stickynote")
} // namespace

void TStickyNoteMapper::Update(TDomainObject *AObject)
{
    auto *note = dynamic_cast<TStickyNote *>(AObject);
    if (note && !note->IsNew()) {
        // The note as saved, with this user's window state.
        const std::unique_ptr<TStickyNote> stored = TDomainObject::New<TStickyNote>(note->GetKey(), false);
        // A stored copy still marked new has nothing to copy, so the note's bounds stay as they
        // are.
        if (!stored->IsNew()) {
            const TStickyNoteFormBounds *from = stored->FormBoundsObj();
            TStickyNoteFormBounds *to = note->FormBoundsObj();
            to->SetLeft(from->Left());
            to->SetTop(from->Top());
            // A self-sizing note keeps its freshly measured size rather than the stored one.
            if (!to->AutoSize()) {
                to->SetWidth(from->Width());
                to->SetHeight(from->Height());
            }
            note->FormBounds();  // writes the bounds back into the row
        }
    }
    TInfoObjectMapper::Update(AObject);
}

QStringList TStickyNoteMapper::FieldsWrittenOnEveryUpdate() const
{
    return {QStringLiteral("C_ShowOnDesktop"), QStringLiteral("C_Settings"), QStringLiteral("C_FormBounds")};
}

void TStickyNoteMapper::SaveFormBounds(TStickyNote *ANote)
{
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // Skipped silently for unsaved notes, or when there is no open file or connection.
    if (!ANote || ANote->IsNew() || !file || !file->Conn())
        return;
    TkwConnectionBase *conn = file->Conn();
    const int key = ANote->GetKey();
    const int userID = file->UserID();
    try {
        // Read before the transaction starts; reading writes pending object edits back into the
        // row first.
        const QString bounds = conn->StrToSQL(ANote->FormBounds());
        conn->BeginTrans();
        try {
            const IDataSetSourcePtr own = conn->ExecuteReader(
                Format(QStringLiteral("SELECT C_StickyNoteID FROM V_UserStickyNote "
                                      "WHERE C_StickyNoteID = %d AND C_UserID = %d"),
                       {key, userID}));
            // An existing per-user row gets only its bounds; otherwise a new row is inserted that
            // also holds the note's current desktop flag and settings.
            if (!own->Eof())
                conn->ExecuteNonQuery(
                    Format(QStringLiteral("UPDATE V_UserStickyNote SET C_FormBounds = %s "
                                          "WHERE C_StickyNoteID = %d AND C_UserID = %d"),
                           {bounds, key, userID}));
            else
                conn->ExecuteNonQuery(Format(
                    QStringLiteral("INSERT INTO V_UserStickyNote (C_StickyNoteID, C_UserID, C_ShowOnDesktop, "
                                   "C_Settings, C_FormBounds) VALUES (%d, %d, %s, %s, %s)"),
                    {key, userID, conn->BoolToSQL(ANote->ShowOnDesktop()), conn->StrToSQL(ANote->Settings()),
                     bounds}));
            conn->CommitTrans();
        } catch (...) {
            if (conn->InTransaction())
                conn->RollbackTrans();
            throw;
        }
    } catch (const std::exception &e) {
        qCWarning(lcStickyNote) << "The window bounds of a desktop note were not stored:" << e.what();
    } catch (...) {
        qCWarning(lcStickyNote) << "The window bounds of a desktop note were not stored.";
    }
}
