#pragma once

#include "datafile/options/OptionsObserver.h"
#include "foundation/i18n/AppLanguageChangedListener.h"
#include "shell/infoview/InfoCommentFrame.h"

#include <memory>

class QLabel;
class TDataSource;
class TDiary;
class TDomainObject;
class TEditInfoAssociatedInfosFrame;
class TKwPanel;
class TkwDBEdit;
class TkwDBImageComboBox;
class TkwDBRichViewEdit;

// A diary entry on one page: a strip with the entry's day (long date with
// the day name and the spare calendar's date, week and day of the year),
// the weather, the title, the rich-text content, the mood, and the entry's
// folders and contacts. The diary editor's whole body, and the comment
// pane of the diary list, which binds the focused entry to it. Every
// control is bound to the frame's own data source, pointed at the bound
// entry's data set.
class TEditDiaryFrame : public TInfoCommentFrame, public IAppLanguageChangedListener, public IOptionsObserver
{
    Q_OBJECT

public:
    explicit TEditDiaryFrame(QWidget *AOwner = nullptr);
    ~TEditDiaryFrame() override;

    // The name the frame is registered under among the comment frames.
    static QString ClassName() { return QStringLiteral("TEditDiaryFrame"); }
    static void RegisterClass();
    static void UnRegisterClass();

    // The bound entry (not owned; forgotten when it is freed).
    TDiary *Diary() const { return FDiary; }
    void SetDiary(TDiary *AValue);

    // --- the comment-frame operations ----------------------------------
    bool AllowSkin() const override { return true; }
    // The frame keeps its own data source: the list's is not used.
    void SetDataSource(TDataSource *ADataSource) override { (void)ADataSource; }
    // Binds the entry (nullptr or another record type: none) and closes the
    // content editor's dialogs.
    void SetInfoObject(TInfoObject *AInfoObject) override;
    void SetReadOnly(bool AReadOnly) override;
    void CloseRichViewDialogs() override;

    // Removes the access-key marks from the title's label, the contacts
    // command and the folders button (the diary list's comment pane).
    void StripHotKey();

    void AppLanguageChanged() override;
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;

    TDataSource *dsDiary() const { return FDataSource.get(); }

    TKwPanel *pnlDayInfo = nullptr;
    QLabel *lblWeekYearMonthDayInfo = nullptr;
    QLabel *lblWeekNumDayNumInfo = nullptr;
    TkwDBImageComboBox *cbIconKind = nullptr;
    QLabel *lblTitle = nullptr;
    TkwDBEdit *edtTitle = nullptr;
    TkwDBRichViewEdit *edtContent = nullptr;
    TkwDBImageComboBox *cbIconKind2 = nullptr;
    TEditInfoAssociatedInfosFrame *fraContactsCategories = nullptr;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void FillIconKindLists();
    void ApplyDayLabelFonts();
    void ApplyDefaultDiaryFont();
    void RefreshDayInfo();
    void PlaceDayLabels();
    void Hook(bool AHook);
    void DiaryScrolled(TDomainObject *AObject);
    void DiaryDateChanged();
    void DiaryFreed(TDomainObject *AObject);

    std::unique_ptr<TDataSource> FDataSource;
    TDiary *FDiary = nullptr;
};
