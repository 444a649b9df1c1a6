/*
 * A desktop note keeps its appearance and window bounds as XML texts in its row, with parsed
 * objects made lazily from them. Changes go to the objects, and WriteBackObjects copies their
 * texts back into the row when a text is read and before a save. Field change handlers do the
 * reverse: they reparse a text that changes under an existing object. RefreshState records, after
 * construction, a scroll or a clean save, whether the note fits its text, and clears the
 * content-change flag. That state drives both the refit on save and the last-modification stamp.
 */
#include "records/notes/StickyNote.h"

#include "foundation/widgets/ImagesStore.h"
#include "foundation/text/StrUtils.h"
#include "platform/core/Format.h"
#include "records/notes/StickyNoteFormBounds.h"
#include "records/notes/StickyNoteSettings.h"
#include "foundation/strings/VxRSStore.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TStickyNote, TInfoObject, TStickyNoteClass)

QUuid TStickyNoteClass::InfoTypeGUID() const
{
    static const QUuid guid = QUuid::fromString(QStringLiteral("{47B7F892-2151-4845-91AE-DFC602E2250A}"));
    return guid;
}

QString TStickyNoteClass::InfoTypeName() const
{
    return TVxRSStore::Sole()->StickyNote();
}

QString TStickyNoteClass::InfoTypePluralName() const
{
    return TVxRSStore::Sole()->StickyNotes();
}

QString TStickyNoteClass::TitleOfAll() const
{
    return TVxRSStore::Sole()->AllStickyNotes();
}

QString TStickyNoteClass::TitleOfDeleted() const
{
    return TVxRSStore::Sole()->DeletedStickyNotes();
}

QString TStickyNoteClass::TitleOfMyInfos() const
{
    return TVxRSStore::Sole()->MyStickyNotes();
}

int TStickyNoteClass::ImageIndex() const
{
    return TImagesStore::ImageIndexOfStickyNote();
}

int TStickyNoteClass::ImageIndexOfAll() const
{
    return TImagesStore::ImageIndexOfAllStickyNotes();
}

int TStickyNoteClass::SelectedIndexOfAll() const
{
    return TImagesStore::SelectedIndexOfAllStickyNotes();
}

QString TStickyNoteClass::GetCommentFieldDisplayName() const
{
    return TVxRSStore::Sole()->StickyNoteContentFieldDisplayName();
}

TGeneralViewSettingRec TStickyNoteClass::DefaultGeneralViewSetting() const
{
    TGeneralViewSettingRec rec = TInfoObjectClass::DefaultGeneralViewSetting();
    rec.ShowComment = true;
    rec.DetailsCommentHeightPercent = 50.0;
    return rec;
}

namespace {
const QString SettingsField = QStringLiteral("C_Settings");
const QString FormBoundsField = QStringLiteral("C_FormBounds");
const QString ContentField = QStringLiteral("C_Content");

// Both texts describe the same object (letter case aside).
bool SameSerialized(const QString &AObjectText, const QString &AStoredText)
{
    // The comparison ignores letter case, so texts that differ only in case count as unchanged and
    // are not rewritten.
    return AObjectText.compare(AStoredText, Qt::CaseInsensitive) == 0;
}
} // namespace

TStickyNote::TStickyNote() = default;

TStickyNote::~TStickyNote() = default;

QString TStickyNote::Settings()
{
    // Pending edits of the object reach the row first, so the text returned is current.
    WriteBackObjects();
    return GetTextField(SettingsField);
}

QString TStickyNote::FormBounds()
{
    WriteBackObjects();
    return GetTextField(FormBoundsField);
}

TStickyNoteSettings *TStickyNote::SettingsObj()
{
    // Parsed from the row's text on first use; a scroll resets it, so the next call reads the new
    // row.
    if (!FSettingsObj)
        FSettingsObj = std::make_unique<TStickyNoteSettings>(GetTextField(SettingsField));
    return FSettingsObj.get();
}

TStickyNoteFormBounds *TStickyNote::FormBoundsObj()
{
    // The bounds get this note so they can measure its content for AutoSize.
    if (!FFormBoundsObj)
        FFormBoundsObj = std::make_unique<TStickyNoteFormBounds>(this, GetTextField(FormBoundsField));
    return FFormBoundsObj.get();
}

bool TStickyNote::AutoSize()
{
    return FormBoundsObj()->AutoSize();
}

void TStickyNote::SetAutoSize(bool AValue)
{
    FormBoundsObj()->SetAutoSize(AValue);
}

void TStickyNote::FontAssignTo(TFont &AFont)
{
    SettingsObj()->FontAssignTo(AFont);
}

void TStickyNote::SetFont(const TFont &AFont)
{
    SettingsObj()->SetFont(AFont);
}

bool TStickyNote::NeedSetPosition()
{
    // InitNewObject sets Left to the null ID; once the window is placed, Left holds a real
    // coordinate.
    return FormBoundsObj()->Left() == NullID;
}

QString TStickyNote::GetName() const
{
    return TStrUtils::GetFirstLine(Content().trimmed());
}

void TStickyNote::SetNameAsCopy()
{
    SetContent(Format(TVxRSStore::Sole()->CopiedNameFmt(), {Content()}));
}

bool TStickyNote::SettingsDiffer() const
{
    // If no object has been made, nothing can have changed it, so there is nothing to write back.
    if (!FSettingsObj)
        return false;
    TStickyNoteSettings stored(GetTextField(SettingsField));
    return !SameSerialized(FSettingsObj->AsString(), stored.AsString());
}

bool TStickyNote::FormBoundsDiffer() const
{
    if (!FFormBoundsObj)
        return false;
    // Parsed without a note, because only the serialized values are compared and no measuring is
    // needed.
    TStickyNoteFormBounds stored(nullptr, GetTextField(FormBoundsField));
    return !SameSerialized(FFormBoundsObj->AsString(), stored.AsString());
}

void TStickyNote::WriteBackObjects()
{
    const bool settings = SettingsDiffer();
    const bool bounds = FormBoundsDiffer();
    if (!settings && !bounds)
        return;
    // Handlers are off so the new texts are not parsed back into the objects they came from; they
    // are turned on again on failure as well.
    DisableFieldOnChange();
    try {
        if (settings)
            SetTextField(SettingsField, FSettingsObj->AsString());
        if (bounds)
            SetTextField(FormBoundsField, FFormBoundsObj->AsString());
    } catch (...) {
        EnableFieldOnChange();
        throw;
    }
    EnableFieldOnChange();
}

bool TStickyNote::GetModified() const
{
    // Pending object edits count as modifications even before they are written back.
    return TInfoObject::GetModified() || SettingsDiffer() || FormBoundsDiffer();
}

void TStickyNote::SetModified(bool AValue)
{
    TInfoObject::SetModified(AValue);
    if (!AValue)
        RefreshState();
}

void TStickyNote::RefreshState()
{
    // Read-only notes and notes without a row keep their earlier state.
    if (ReadOnly() || !DataHolder())
        return;
    FOldIsAutoSize = AutoSize();
    FContentChanged = false;
}

void TStickyNote::InitNewObject()
{
    TInfoObject::InitNewObject();
    SetShowOnDesktop(true);
    SettingsObj()->SetAsDefault();
    SetSettings(FSettingsObj->AsString());
    TStickyNoteFormBounds *bounds = FormBoundsObj();
    bounds->SetLeft(NullID);
    bounds->SetTop(NullID);
    bounds->SetAutoSize(true);
    SetFormBounds(bounds->AsString());
}

void TStickyNote::RegisterFieldOnChanges()
{
    TInfoObject::RegisterFieldOnChanges();
    RegisterFieldOnChange(SettingsField, TFieldOnChangeProc(this, &TStickyNote::SettingsChanged));
    RegisterFieldOnChange(FormBoundsField, TFieldOnChangeProc(this, &TStickyNote::FormBoundsChanged));
    RegisterFieldOnChange(ContentField, TFieldOnChangeProc(this, &TStickyNote::ContentChanged));
}

void TStickyNote::SettingsChanged()
{
    if (FSettingsObj)
        FSettingsObj->SetAsString(GetTextField(SettingsField));
}

void TStickyNote::FormBoundsChanged()
{
    if (FFormBoundsObj)
        FFormBoundsObj->SetAsString(GetTextField(FormBoundsField));
}

void TStickyNote::ContentChanged()
{
    FContentChanged = true;
}

void TStickyNote::DoBeforeSave()
{
    TInfoObject::DoBeforeSave();
    // A note that fitted its text when loaded, or a new note, is refitted to its current content,
    // so edited text resizes the window. A note the user sized by hand stays as it is.
    if (GetModified() && (IsNew() || FOldIsAutoSize))
        FormBoundsObj()->SetAutoSize(true);
    WriteBackObjects();
}

void TStickyNote::DataHolderAfterScroll()
{
    TInfoObject::DataHolderAfterScroll();
    if (ReadOnly())
        return;
    // Dropped so the objects are rebuilt from the new row's texts instead of carrying the previous
    // row's values.
    FSettingsObj.reset();
    FFormBoundsObj.reset();
    RefreshState();
}

void TStickyNote::AfterConstruction()
{
    TInfoObject::AfterConstruction();
    RefreshState();
}
