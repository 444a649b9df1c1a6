/*
 * Builds the diary entry page and keeps it in step with the bound entry. The constructor creates a
 * day strip, two image combos, a title edit, a rich-text content editor and the
 * folders-and-contacts frame, and binds every data-aware control to the frame's own data source.
 * SetInfoObject leads to SetDiary, which moves the change notifications from the old entry to the
 * new one and points the data source at the new entry's data set. Scrolling, a change of C_Date, a
 * calendar option change or a language change all end in RefreshDayInfo. That method rewrites the
 * two day labels, which are placed by hand in PlaceDayLabels and placed again whenever the strip
 * is resized.
 */
#include "editors/diary/EditDiaryFrame.h"

#include "calendar/VxCalendarUtils.h"
#include "datafile/picklists/DiaryUtils.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/KwDBEdit.h"
#include "foundation/data/DBUtils.h"
#include "foundation/i18n/KwMenuFont.h"
#include "foundation/options/Options.h"
#include "foundation/text/StrUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/dataset/DataSet.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSource.h"
#include "platform/graphics/Font.h"
#include "records/notes/Diary.h"
#include "ui/combos/KwDBImageComboBox.h"
#include "ui/richedit/KwDBRichViewEdit.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Pixels left of the first day label, and again between the two labels.
constexpr int CDayLabelGap = 8;

// Plain text, so calendar strings are never read as rich text.
QLabel *NewDayLabel(QWidget *AParent, const char *AName)
{
    auto *label = new QLabel(AParent);
    label->setObjectName(QString::fromLatin1(AName));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The data source is created before any control, so each data-aware control below can be bound to
// it as soon as it exists.
TEditDiaryFrame::TEditDiaryFrame(QWidget *AOwner)
    : TInfoCommentFrame(AOwner)
    , FDataSource(std::make_unique<TDataSource>())
{
    setObjectName(ClassName());

    // The day strip.
    pnlDayInfo = new TKwPanel(this);
    pnlDayInfo->setObjectName(QStringLiteral("pnlDayInfo"));
    pnlDayInfo->SetOffice2003CaptionStyle(true);
    lblWeekYearMonthDayInfo = NewDayLabel(pnlDayInfo, "lblWeekYearMonthDayInfo");
    lblWeekNumDayNumInfo = NewDayLabel(pnlDayInfo, "lblWeekNumDayNumInfo");
    // The labels sit in the strip without a layout, so its resize events are caught in eventFilter
    // to centre them again.
    pnlDayInfo->installEventFilter(this);

    // The weather, the title, the content and the mood.
    cbIconKind = new TkwDBImageComboBox(this);
    cbIconKind->setObjectName(QStringLiteral("cbIconKind"));
    cbIconKind->SetDataField(QStringLiteral("C_IconKind"));
    cbIconKind->SetDataSource(FDataSource.get());
    edtTitle = new TkwDBEdit(this);
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtTitle->SetDataField(QStringLiteral("C_Title"));
    edtTitle->SetDataSource(FDataSource.get());
    lblTitle = new QLabel(QStringLiteral("T&itle:"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setBuddy(edtTitle);
    edtContent = new TkwDBRichViewEdit(this);
    edtContent->setObjectName(QStringLiteral("edtContent"));
    edtContent->SetDataField(QStringLiteral("C_Content"));
    edtContent->SetDataSource(FDataSource.get());
    cbIconKind2 = new TkwDBImageComboBox(this);
    cbIconKind2->setObjectName(QStringLiteral("cbIconKind2"));
    cbIconKind2->SetDataField(QStringLiteral("C_IconKind2"));
    cbIconKind2->SetDataSource(FDataSource.get());
    // Wide enough for the longest name with its picture.
    for (TkwDBImageComboBox *combo : {cbIconKind, cbIconKind2}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->setMinimumWidth(130);
    }
    fraContactsCategories = new TEditInfoAssociatedInfosFrame(this);
    fraContactsCategories->setObjectName(QStringLiteral("fraContactsCategories"));

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(cbIconKind);
    titleRow->addSpacing(6);
    titleRow->addWidget(lblTitle);
    titleRow->addWidget(edtTitle, 1);
    titleRow->addSpacing(6);
    titleRow->addWidget(cbIconKind2);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(6, 6, 6, 6);
    body->addLayout(titleRow);
    body->addWidget(edtContent, 1);
    body->addWidget(fraContactsCategories);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlDayInfo);
    layout->addLayout(body, 1);

    // The matching detach is in the destructor; until then OptionsModified gets option changes.
    TOptionsNotificationMgr::Sole()->AttachObserver(this);
    FillIconKindLists();
    ApplyDayLabelFonts();
    ApplyDefaultDiaryFont();
    // No entry is bound yet, so both day labels start out empty.
    RefreshDayInfo();
}

TEditDiaryFrame::~TEditDiaryFrame()
{
    if (TOptionsNotificationMgr *mgr = TOptionsNotificationMgr::Sole(false))
        mgr->DetachObserver(this);
    // Runs before FDiary is cleared, because Hook does nothing without an entry.
    Hook(false);
    FDiary = nullptr;
    // The content editor first, then every other control: the data-aware
    // ones unlink from the data source, which goes with this object's
    // members before the base class would free them.
    fraContactsCategories->SetInfoObject(nullptr);
    delete edtContent;
    edtContent = nullptr;
    // The list is taken before anything is deleted. edtContent has already left the child list
    // when it was deleted, and grandchildren go with their direct parents.
    const QList<QWidget *> children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        delete child;
    // Detached only after every bound control is gone.
    FDataSource->SetDataSet(nullptr);
}

void TEditDiaryFrame::RegisterClass()
{
    RegisterInfoCommentFrameClass(ClassName(), [](QWidget *AOwner) -> TInfoCommentFrame * {
        auto *frame = new TEditDiaryFrame(AOwner);
        frame->AfterConstruction();
        return frame;
    });
}

void TEditDiaryFrame::UnRegisterClass()
{
    // Unregisters by putting an empty, default-built frame class under the same name.
    RegisterInfoCommentFrameClass(ClassName(), TInfoCommentFrameClass());
}

// --- binding ----------------------------------------------------------------------

void TEditDiaryFrame::SetInfoObject(TInfoObject *AInfoObject)
{
    // An object of any other record type casts to nullptr and unbinds the frame. Dialogs are
    // closed even when the same entry is bound again.
    TInfoCommentFrame::SetInfoObject(AInfoObject);
    SetDiary(dynamic_cast<TDiary *>(AInfoObject));
    CloseRichViewDialogs();
}

void TEditDiaryFrame::SetDiary(TDiary *AValue)
{
    // Binding the same entry again does nothing: no rehooking and no refresh.
    if (AValue == FDiary)
        return;
    // The unhook has to run while FDiary still names the old entry, and the hook after the new one
    // is stored, because Hook works on FDiary.
    Hook(false);
    FDiary = AValue;
    Hook(true);
    // With no entry, or an entry without a data holder, the data source gets no data set and the
    // controls show nothing.
    TDataSet *dataSet = FDiary && FDiary->DataHolder() ? FDiary->DataHolder()->DataSet() : nullptr;
    FDataSource->SetDataSet(dataSet);
    // Only a new entry gets the diary's default font and paragraph attributes. An existing entry's
    // content is left as stored.
    if (FDiary && FDiary->IsNew()) {
        ApplyDefaultDiaryFont();
        edtContent->SetDefaultParaAttributes();
    }
    fraContactsCategories->SetInfoObject(FDiary);
    RefreshDayInfo();
}

void TEditDiaryFrame::Hook(bool AHook)
{
    if (!FDiary)
        return;
    // Both branches build the handlers from this frame and the same member functions, so the
    // unhook names exactly the handlers the hook registered.
    const TDomainObjectNotifyEvent scrolled(this, &TEditDiaryFrame::DiaryScrolled);
    const TDomainObjectNotifyEvent freed(this, &TEditDiaryFrame::DiaryFreed);
    const TFieldOnChangeProc dateChanged(this, &TEditDiaryFrame::DiaryDateChanged);
    if (AHook) {
        FDiary->RegisterDataSetAfterScroll(scrolled);
        // Only a change of C_Date refreshes the strip; edits of other fields leave it alone.
        FDiary->RegisterFieldOnChange(QStringLiteral("C_Date"), dateChanged);
        FDiary->FreeNotification(freed);
    } else {
        FDiary->UnRegisterDataSetAfterScroll(scrolled);
        FDiary->UnRegisterFieldOnChange(QStringLiteral("C_Date"), dateChanged);
        FDiary->RemoveFreeNotification(freed);
    }
}

void TEditDiaryFrame::DiaryScrolled(TDomainObject * /*AObject*/)
{
    RefreshDayInfo();
}

void TEditDiaryFrame::DiaryDateChanged()
{
    RefreshDayInfo();
}

void TEditDiaryFrame::DiaryFreed(TDomainObject * /*AObject*/)
{
    // The entry is going away, so the pointer and the data set are dropped without unhooking. The
    // strip then shows empty labels.
    FDiary = nullptr;
    FDataSource->SetDataSet(nullptr);
    RefreshDayInfo();
}

void TEditDiaryFrame::SetReadOnly(bool AReadOnly)
{
    TInfoCommentFrame::SetReadOnly(AReadOnly);
    cbIconKind->SetReadOnly(AReadOnly);
    cbIconKind2->SetReadOnly(AReadOnly);
    edtTitle->setReadOnly(AReadOnly);
    edtContent->SetReadOnly(AReadOnly);
}

void TEditDiaryFrame::CloseRichViewDialogs()
{
    edtContent->CloseDialogs();
}

void TEditDiaryFrame::StripHotKey()
{
    lblTitle->setText(TStrUtils::StripHotkey(lblTitle->text()));
    fraContactsCategories->actContacts->setText(TStrUtils::StripHotkey(fraContactsCategories->actContacts->text()));
    fraContactsCategories->btnFolders->setText(TStrUtils::StripHotkey(fraContactsCategories->btnFolders->text()));
}

// --- the day strip ----------------------------------------------------------------

void TEditDiaryFrame::RefreshDayInfo()
{
    QString dayInfo;
    QString weekInfo;
    // The date is read only when there is a data holder. Otherwise the null date is used, which
    // the next test rejects.
    const TDateTime date = FDiary && FDiary->DataHolder() ? FDiary->Date() : NullDateTime;
    // The labels are cleared when there is no entry or data holder, when the entry is flagged
    // deleted, or when its date is null.
    if (FDiary && FDiary->DataHolder() && !FDiary->DeletedFlag() && !TDBUtils::IsNullDateTime(date)) {
        dayInfo = TVxCalendarUtils::GetWeekYearMonthDayInfo(date);
        weekInfo = TVxCalendarUtils::GetWeekNumDayNumInfo(date);
    }
    lblWeekYearMonthDayInfo->setText(dayInfo);
    lblWeekNumDayNumInfo->setText(weekInfo);
    // The labels' text and width change, so they must be placed again.
    PlaceDayLabels();
}

void TEditDiaryFrame::PlaceDayLabels()
{
    // The first label vertically centred at the left, the second 8 pixels
    // right of it at the same height.
    const QFontMetrics metrics(lblWeekYearMonthDayInfo->font());
    // The strip is at least the text height plus 10. For example, a text height of 16 gives a
    // minimum of 26, and in a 26-pixel strip top is (26 - 16) / 2 = 5.
    const int height = metrics.height();
    pnlDayInfo->setMinimumHeight(height + 10);
    const int top = (pnlDayInfo->height() - height) / 2;
    lblWeekYearMonthDayInfo->adjustSize();
    lblWeekYearMonthDayInfo->move(CDayLabelGap, top);
    lblWeekNumDayNumInfo->adjustSize();
    // right() is left + width - 1, hence the + 1. For example, a first label at x 8 that is 120
    // wide ends at 127, so the second starts at 128 + 8 = 136.
    lblWeekNumDayNumInfo->move(lblWeekYearMonthDayInfo->geometry().right() + 1 + CDayLabelGap, top);
}

bool TEditDiaryFrame::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Only a resize of the strip is handled here. Every event still goes on to the base class.
    if (AWatched == pnlDayInfo && AEvent->type() == QEvent::Resize)
        PlaceDayLabels();
    return TInfoCommentFrame::eventFilter(AWatched, AEvent);
}

void TEditDiaryFrame::ApplyDayLabelFonts()
{
    const QFont font = TkwMenuFont::Font();
    for (QLabel *label : {lblWeekYearMonthDayInfo, lblWeekNumDayNumInfo}) {
        label->setFont(font);
        QPalette palette = label->palette();
        // The strip's font colour is used only when it is valid; otherwise the label keeps its own
        // palette.
        if (pnlDayInfo->FontColor().isValid())
            palette.setColor(QPalette::WindowText, pnlDayInfo->FontColor());
        label->setPalette(palette);
    }
    PlaceDayLabels();
}

// --- lists, fonts, options and language ------------------------------------------

void TEditDiaryFrame::FillIconKindLists()
{
    const struct {
        TkwDBImageComboBox *Combo;
        TWeatherOrEmotionKind Kind;
    } lists[] = {{cbIconKind, woekWeather}, {cbIconKind2, woekEmotion}};
    for (const auto &list : lists) {
        TImageComboBoxProperties items;
        TDiaryUtils::FillDiaryIconKindList(items, list.Kind);
        // The number of drop-down rows is derived from the number of items.
        items.SetDropDownRows(TUIUtils::GetBestDropDownRows(items.Count()));
        list.Combo->SetItems(items);
    }
}

void TEditDiaryFrame::ApplyDefaultDiaryFont()
{
    TOptions *options = TOptions::Sole(false);
    // With no options object the content editor's default font is left unchanged.
    if (!options)
        return;
    TFont font;
    options->GetDefaultDiaryFont(font);
    edtContent->SetDefaultFont(font.ToQFont(), font.ToQColor());
}

void TEditDiaryFrame::AppLanguageChanged()
{
    // Item names and calendar texts depend on the language, so both are rebuilt.
    FillIconKindLists();
    RefreshDayInfo();
}

void TEditDiaryFrame::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Only calendar option changes matter here; all others are ignored.
    if (AModifiedOptionsKinds.Contains(okCalendar))
        RefreshDayInfo();
}
