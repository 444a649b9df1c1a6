#pragma once

#include "editors/EditInfoBaseForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QWidgetAction;
class TEditInfoAssociatedInfosFrame;
class TStickyNote;
class TkwColorPicker;
class TkwDBAttachmentsEdit;
class TkwDBCheckBox;
class TkwDBMemo;

// The editor of a desktop note ("Desktop Note"): its plain-text content
// with the attachments beside it, whether it shows on the desktop, and the
// window settings of the note (autosize, always on top, gradient,
// transparency, font and back colour). Saving never moves the note's window:
// the window keeps the place the user gave it. Rows the desktop cannot
// honour (transparency, always on top) are hidden and their stored values
// kept.
class TEditStickyNoteForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditStickyNoteForm(QWidget *AOwner);
    ~TEditStickyNoteForm() override;

    static const TInfoObjectClass &InfoClass();
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    static void Register();
    static void UnRegister();

    TStickyNote *StickyNote() const;

    // --- overrides --------------------------------------------------------
    QWidget *GetFirstFocusControl() const override;
    void RefreshAllFieldsFrame() override;
    void ConfigActions() override;
    // After a language change too: the transparency texts anew.
    void RefreshCaptionAndActions() override;
    void ApplyUserRights() override;
    // The window settings from the note into the controls.
    void DoAfterInfoObjectRefreshed() override;
    // The controls' window settings into the note.
    void PostEditorValues() override;
    bool IsOwnDataModified() const override;
    void DoAfterSaveData() override;

    // --- commands ---------------------------------------------------------
    void actActionFontExecute();
    void actToolsSpellCheckExecute();
    // A colour chosen in the picker.
    void ColorPickerChange();

    TkwDBMemo *mmContent = nullptr;
    TkwDBAttachmentsEdit *aeAttachments = nullptr;
    TkwDBCheckBox *cbShowOnDesktop = nullptr;
    QCheckBox *cbAutoSize = nullptr;
    QCheckBox *cbAlwaysOnTop = nullptr;
    QCheckBox *cbUseGradientBackground = nullptr;
    QLabel *lblTransparency = nullptr;
    QComboBox *cbTransparency = nullptr;
    TEditInfoAssociatedInfosFrame *fraContactsCategories = nullptr;
    QMenu *siBackColor = nullptr;
    QWidgetAction *ciBackColor = nullptr;
    TkwColorPicker *ColorPicker() const { return FColorPicker; }

private:
    void CreateStickyNoteActions();
    // The ten choices in the current language; the selection is kept.
    void FillTransparencyList();
    // The note's back colour on the content.
    void ShowBackColor();
    bool CanEditNote() const;

    TkwColorPicker *FColorPicker = nullptr;
    // The user changed "Autosize" since the record was shown or saved.
    bool FAutoSizeModified = false;
    bool FShowingSettings = false;
};
