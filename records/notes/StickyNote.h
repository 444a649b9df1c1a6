#pragma once

#include "records/core/InfoObject.h"

#include <memory>

class TFont;
class TStickyNoteFormBounds;
class TStickyNoteSettings;

// The record type of TStickyNote: its class-level answers.
class TStickyNoteClass : public TInfoObjectClass
{
public:
    using TInfoObjectClass::TInfoObjectClass;

    QString GetNameFieldName() const override { return QStringLiteral("C_Content"); }
    // Read through the procedure that merges each user's own desktop state,
    // written through the view.
    QString GetTableName() const override { return QStringLiteral("P_StickyNote"); }
    QString GetActualTableName() const override { return QStringLiteral("V_StickyNote"); }
    // The plain text is the content column, also the comment column.
    QString GetCommentFieldName() const override { return QStringLiteral("C_Content"); }
    QString GetCommentFieldDisplayName() const override;
    QString GetCommentPlainTextFieldName() const override { return QString(); }
    // Lists show the content below the details.
    TGeneralViewSettingRec DefaultGeneralViewSetting() const override;
    QUuid InfoTypeGUID() const override;
    QString InfoTypeName() const override;
    QString InfoTypePluralName() const override;
    QString TitleOfAll() const override;
    QString TitleOfDeleted() const override;
    QString TitleOfMyInfos() const override;
    int ImageIndex() const override;
    int ImageIndexOfAll() const override;
    int SelectedIndexOfAll() const override;
    QString GotoShortCut() const override { return QStringLiteral("Ctrl+1"); }
    QString NewInfoShortCut() const override { return QStringLiteral("Shift+Ctrl+K"); }
};

// A desktop note: plain text shown as a small window on the desktop; each user
// sees the desktop state of his own.
// Record type 6 of every data file.
//
// The appearance (TStickyNoteSettings) and the window bounds
// (TStickyNoteFormBounds) are kept as XML texts; their objects are made on
// first use, and changes made to them are written back to the texts before
// the texts are read and before a save. Moving, resizing or recolouring a
// note does not count as a change of its content: the last-modification time
// follows the content only. A note that fits its text (AutoSize when loaded,
// and every new note) is sized to its text again when it is saved.
class TStickyNote : public TInfoObject
{
    QAB_DOMAIN_OBJECT(TStickyNote)
public:
    TStickyNote();
    ~TStickyNote() override;

    bool ShowOnDesktop() const { return GetBoolField(QStringLiteral("C_ShowOnDesktop")); }
    void SetShowOnDesktop(bool AValue) { SetBoolField(QStringLiteral("C_ShowOnDesktop"), AValue); }
    // The plain text of the note (also its name and comment column).
    QString Content() const { return GetTextField(QStringLiteral("C_Content")); }
    void SetContent(const QString &AValue) { SetTextField(QStringLiteral("C_Content"), AValue); }
    // The XML texts; reading writes pending changes of the object back first.
    QString Settings();
    void SetSettings(const QString &AValue) { SetTextField(QStringLiteral("C_Settings"), AValue); }
    QString FormBounds();
    void SetFormBounds(const QString &AValue) { SetTextField(QStringLiteral("C_FormBounds"), AValue); }
    // Made from the texts on first use; owned by the note.
    TStickyNoteSettings *SettingsObj();
    TStickyNoteFormBounds *FormBoundsObj();
    // That of FormBoundsObj.
    bool AutoSize();
    void SetAutoSize(bool AValue);

    // The font of the settings into AFont, and back.
    void FontAssignTo(TFont &AFont);
    void SetFont(const TFont &AFont);
    // The window has never been placed.
    bool NeedSetPosition();

    // The first line of the trimmed content.
    QString GetName() const override;
    // Content := "Copy of %s" with the content.
    void SetNameAsCopy() override;

    bool GetModified() const override;
    void SetModified(bool AValue) override;
    // The size of a self-sizing or new note follows its text; pending
    // settings and bounds are written back.
    void DoBeforeSave() override;
    // Only a change of the content stamps the last-modification time.
    bool NeedUpdateLastModificationTime() override { return FContentChanged; }

protected:
    // Shown on the desktop, the user's default appearance, never placed,
    // sized to its text.
    void InitNewObject() override;
    void RegisterFieldOnChanges() override;
    void DataHolderAfterScroll() override;
    void AfterConstruction() override;

private:
    void SettingsChanged();
    void FormBoundsChanged();
    void ContentChanged();
    // The objects differ from their stored texts.
    bool SettingsDiffer() const;
    bool FormBoundsDiffer() const;
    // Stores the objects' texts where they differ, without change handlers.
    void WriteBackObjects();
    // AutoSize and no content change, as of now.
    void RefreshState();

    std::unique_ptr<TStickyNoteSettings> FSettingsObj;
    std::unique_ptr<TStickyNoteFormBounds> FFormBoundsObj;
    bool FOldIsAutoSize = false;
    bool FContentChanged = false;
};
