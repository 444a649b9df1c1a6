/*
 * Class-level answers of notes come from the shared string and image stores. Each note keeps its
 * plain-text copy and its first-line brief in step with the rich content, and the brief is cut to
 * its column just before the record is written.
 */
#include "records/notes/Note.h"

#include "foundation/widgets/ImagesStore.h"
#include "foundation/text/StrUtils.h"
#include "foundation/strings/VxRSStore.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TNote, TInfoObject, TNoteClass)

QUuid TNoteClass::InfoTypeGUID() const
{
    // Parsed once on the first call; every later call returns the same value.
    static const QUuid guid = QUuid::fromString(QStringLiteral("{F0E23D57-9C71-416C-ACF2-188CD6A1F961}"));
    return guid;
}

QString TNoteClass::InfoTypeName() const
{
    return TVxRSStore::Sole()->Note();
}

QString TNoteClass::InfoTypePluralName() const
{
    return TVxRSStore::Sole()->Notes();
}

QString TNoteClass::TitleOfAll() const
{
    return TVxRSStore::Sole()->AllNotes();
}

QString TNoteClass::TitleOfDeleted() const
{
    return TVxRSStore::Sole()->DeletedNotes();
}

QString TNoteClass::TitleOfMyInfos() const
{
    return TVxRSStore::Sole()->MyNotes();
}

int TNoteClass::ImageIndex() const
{
    return TImagesStore::ImageIndexOfNote();
}

int TNoteClass::ImageIndexOfAll() const
{
    return TImagesStore::ImageIndexOfAllNotes();
}

int TNoteClass::SelectedIndexOfAll() const
{
    return TImagesStore::SelectedIndexOfAllNotes();
}

QString TNoteClass::GetCommentFieldDisplayName() const
{
    return TVxRSStore::Sole()->NoteContentFieldDisplayName();
}

TGeneralViewSettingRec TNoteClass::DefaultGeneralViewSetting() const
{
    TGeneralViewSettingRec rec = TInfoObjectClass::DefaultGeneralViewSetting();
    rec.ShowComment = true;
    // The content pane takes half the height of the details area.
    rec.DetailsCommentHeightPercent = 50.0;
    return rec;
}

void TNote::RegisterFieldOnChanges()
{
    TInfoObject::RegisterFieldOnChanges();
    RegisterFieldOnChange(QStringLiteral("C_Content"), TFieldOnChangeProc(this, &TNote::ContentChanged));
}

void TNote::ContentChanged()
{
    const QString text = CommentText();
    // Both copies are refreshed on every content change, so the brief is already the first line of
    // the current text before any write.
    SetContentPlainText(text);
    SetContentBrief(TStrUtils::GetFirstLine(text));
}

void TNote::DoBeforeWrite()
{
    TInfoObject::DoBeforeWrite();
    const QString brief = ContentBrief();
    // For example, a 300-character brief keeps its first 256 characters, and a shorter one is left
    // as it is.
    if (brief.size() > ContentBriefSize)
        SetContentBrief(brief.left(ContentBriefSize));
}
