#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "ui/forms/KwBaseForm.h"

#include <QtGui/QColor>
#include <QtGui/QTextCharFormat>

#include <functional>
#include <memory>

class IkwRichViewAttachmentStrip;
class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class TDBRichViewEditDx;
class TDataSource;
class TkwImagePicker;
class TkwRichViewFindDialog;

// The editing form of a rich-text editor panel (TkwDBRichViewEdit): the
// data-aware control, two tool bars, the edit and read-only pop-up menus,
// colour and emoticon pickers, the attachment strip of the record and the
// commands.
class TkwDBRichViewEditFrame : public TkwBaseForm, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    explicit TkwDBRichViewEditFrame(QWidget *AOwner = nullptr);
    ~TkwDBRichViewEditFrame() override;

    TDBRichViewEditDx *rveMain = nullptr;
    QWidget *pnlMain = nullptr;
    QToolBar *tbMain = nullptr;
    QToolBar *tbAdvance = nullptr;
    QFontComboBox *cbFontName = nullptr;
    QComboBox *cbFontSize = nullptr;
    QMenu *pmEdit = nullptr;
    QMenu *pmReadOnly = nullptr;
    QMenu *siFontColor = nullptr;
    QMenu *siFontBackColor = nullptr;
    QMenu *pmFace = nullptr;
    TkwImagePicker *FacePicker = nullptr;
    // A note above the text while it holds what another program wrote.
    QWidget *pnlForeign = nullptr;
    QPushButton *btnReplaceForeign = nullptr;

    // The attachment strip; nullptr when no strip maker is registered.
    IkwRichViewAttachmentStrip *Attachments() const { return FAttachments.get(); }

    // The commands by name (actEditUndo, rvActionFind ...); nullptr for none.
    QAction *Action(const QString &AName) const;

    void InitStyle();
    void SetDefaultFont(const QString &AName, int ACharset, const QColor &AColor, int ASize);
    void SetToolbarVisibleAndAdvancedEdit(bool AToolbarVisible, bool AAdvancedEdit);
    void SetReadOnly(bool AReadOnly);
    void SetAllowEditAttachment(bool AValue, TDataSource *ASource);
    void SetDataSource(TDataSource *ASource, bool AAllowEditAttachment);
    void SetDataField(const QString &AName);
    void SetAttachmentsDataField(const QString &AName);
    void PageSetup();
    void Print();
    void PrintPreview();
    void SpellCheck();
    void CloseFindDialog();
    void CloseSpellCheckDialog();

    // The caret's text format shown in the tool bars.
    void UpdateCaretDisplay();
    // The defaults of new documents (the "RichViewEdit" options) applied to
    // the empty document shown.
    void ApplyDefaultsToEmptyDocument();

    // The face picture the Emotions button inserts.
    int FaceIndex() const;

    // Test seam: pretend there is (or is not) a printer; -1 asks the system.
    // Without one the preview still works and printing offers a PDF file.
    static void SetPrinterPresenceForTests(int APresent);

    void AppLanguageChanged() override;

Q_SIGNALS:
    void FocusEntered();

protected:
    bool event(QEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QAction *NewAction(const char *AName, const QString &ACaption, const QKeySequence &AShortcut = QKeySequence());
    void BuildActions();
    void BuildBars();
    void BuildMenus();
    void UpdateActions();
    void ApplyCharFormat(const std::function<void(QTextCharFormat &)> &AChange);
    void ToggleVerticalAlignment(int AAlignment);
    void ChangeFontSize(int ADelta);
    void ToggleList(int AStyle);
    void ChangeIndent(int ADelta);
    void InsertTextFromFile();
    void InsertPicture();
    void InsertTable();
    void InsertHyperlink();
    void FontDialog();
    void ChooseColor(bool ABackground, bool AMore);
    void FollowHyperlink(const QString &ATarget);
    void ApplyReadingDirection();
    void PrintCommand(int AKind);
    QMenu *NewColorMenu(const char *AName, const QString &AAutoCaption, bool ABackground);

    std::unique_ptr<IkwRichViewAttachmentStrip> FAttachments;
    TkwRichViewFindDialog *FFindDialog = nullptr;
    bool FAdvancedEdit = false;
    bool FReadOnly = false;
    bool FIgnoreChanges = false;
    bool FAllowEditAttachment = true;
    QColor FFontColor;
    QColor FFontBackColor;
    QString FFontName;
    int FFontSize = 10;
};
