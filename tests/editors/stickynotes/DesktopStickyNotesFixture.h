#pragma once

#include "editors/stickynotes/DesktopStickyNoteForm.h"
#include "editors/stickynotes/DesktopStickyNoteManager.h"
#include "editors/stickynotes/DesktopWindowSystem.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteFormBounds.h"
#include "records/notes/StickyNoteSettings.h"
#include "tests/editors/EditorsTestSupport.h"

#include <QtCore/QPointer>

#include <memory>

// The data file with a desktop-note manager following it, on a platform of
// the test's choosing (by default one that places windows, keeps them on
// top and has window opacity). Every test starts without notes.
class DesktopStickyNotesTest : public EditorsFileTest
{
protected:
    void SetUp() override
    {
        EditorsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_UserStickyNote"));
        Exec(QStringLiteral("DELETE FROM T_StickyNote"));
        TDesktopWindowSystem::Inject(TDesktopWindowAnswers{});
        StartManager();
    }
    void TearDown() override
    {
        FManager.reset();
        Settle();
        TDesktopWindowSystem::Inject(std::nullopt);
        EditorsFileTest::TearDown();
    }

    // A manager made while the file is open hears of it at once.
    void StartManager()
    {
        FManager = std::make_unique<TDesktopStickyNoteManager>();
        FManager->DBFileOpened(TVxDBFileBase::Sole());
    }

    static TDesktopWindowAnswers Wayland()
    {
        return {false, false, TDesktopWindowTransparency::TranslucentBackground, false};
    }
    static TDesktopWindowAnswers X11(bool ACompositor)
    {
        return {true, true,
                ACompositor ? TDesktopWindowTransparency::WindowOpacity : TDesktopWindowTransparency::None, true};
    }

    // A note saved by this program, as the editor saves it.
    static int SaveNewNote(const QString &AContent, bool AShow = true,
                           const std::function<void(TStickyNote *)> &AMore = nullptr)
    {
        auto note = TDomainObject::New<TStickyNote>();
        note->SetContent(AContent);
        note->SetShowOnDesktop(AShow);
        if (AMore)
            AMore(note.get());
        note->Save();
        return note->GetKey();
    }
    // Changes a stored note as an editor does: read, change, save.
    static void EditNote(int AKey, const std::function<void(TStickyNote *)> &AChange)
    {
        auto note = TDomainObject::New<TStickyNote>(AKey);
        AChange(note.get());
        note->Save();
    }
    // The window bounds stored for the logged-in user (null rect: none).
    static QRect StoredBounds(int AKey)
    {
        const QVariant text = Scalar(
            QStringLiteral("SELECT C_FormBounds FROM V_UserStickyNote WHERE C_StickyNoteID = %1").arg(AKey));
        if (text.isNull())
            return QRect();
        TStickyNoteFormBounds bounds(nullptr, text.toString());
        return QRect(bounds.Left(), bounds.Top(), bounds.Width(), bounds.Height());
    }
    // The note as the logged-in user reads it.
    static std::unique_ptr<TStickyNote> Stored(int AKey) { return TDomainObject::New<TStickyNote>(AKey); }

    TDesktopStickyNoteForm *Window(int AKey) const { return FManager->FindStickyNoteForm(AKey); }

    std::unique_ptr<TDesktopStickyNoteManager> FManager;
};
