// The Today page's controls: the caption bar with its date texts, the two
// panels with their captions and links, and the splitter between them.
#include "calendarui/today/TodayForm.h"

#include "calendar/VxCalendarUtils.h"
#include "calendarui/today/TodayLinkLabel.h"
#include "platform/graphics/Font.h"
#include "foundation/widgets/KwOfficeColors.h"
#include "foundation/options/Options.h"
#include "ui/controls/KwPanel.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

namespace {
// The caption bar holds two rows of date texts.
constexpr int CCaptionBarHeight = 40;
// Used for the caption panels' side margins, the event links' spacing and the gap between the two
// date labels.
constexpr int CLinkMargin = 8;
// Fixed height of each side panel's link bar.
constexpr int CLinkPanelHeight = 26;
} // namespace

// Neither panel can be collapsed to zero by dragging. The task side has stretch factor 1, so
// growth goes there until FormResize re-applies the stored share. In the form's vertical layout
// the splitter takes all height left below the caption bar.
void TTodayForm::CreateControls()
{
    CreateCaptionBar();
    spltrTask = new QSplitter(Qt::Horizontal, this);
    spltrTask->setObjectName(QStringLiteral("spltrTask"));
    spltrTask->setChildrenCollapsible(false);
    spltrTask->setHandleWidth(5);
    ColorSplitter();
    pnlEvent = CreateSidePanel("pnlEvent", pnlEventCaption, pnlEventView);
    pnlTask = CreateSidePanel("pnlTask", pnlTaskCaption, pnlTaskView);
    spltrTask->addWidget(pnlEvent);
    spltrTask->addWidget(pnlTask);
    spltrTask->setStretchFactor(0, 0);
    spltrTask->setStretchFactor(1, 1);
    layout()->addWidget(spltrTask);
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->setStretchFactor(spltrTask, 1);

    // The captions keep their "&" marks; TTodayLinkLabel::SetCaption removes them from the shown
    // text.
    lblGotoCalendar = new TTodayLinkLabel(QStringLiteral("lblGotoCalendar"), QStringLiteral("Calendar"), pnlEventCaption);
    lblGotoEvent = new TTodayLinkLabel(QStringLiteral("lblGotoEvent"), QStringLiteral("Events"), pnlEventCaption);
    lblNewEvent = new TTodayLinkLabel(QStringLiteral("lblNewEvent"), QStringLiteral("&New Event"), pnlEventCaption);
    lblGotoTask = new TTodayLinkLabel(QStringLiteral("lblGotoTask"), QStringLiteral("Tasks"), pnlTaskCaption);
    lblNewTask = new TTodayLinkLabel(QStringLiteral("lblNewTask"), QStringLiteral("New Tas&k"), pnlTaskCaption);

    // "Events" 8 pixels right of "Calendar", the New links at the right edge.
    auto *events = new QHBoxLayout(pnlEventCaption);
    events->setContentsMargins(CLinkMargin, 0, CLinkMargin, 0);
    events->setSpacing(CLinkMargin);
    events->addWidget(lblGotoCalendar);
    events->addWidget(lblGotoEvent);
    events->addStretch(1);
    events->addWidget(lblNewEvent);
    // The task bar sets no spacing, so it uses the layout's default; its two links are split by
    // the stretch anyway.
    auto *tasks = new QHBoxLayout(pnlTaskCaption);
    tasks->setContentsMargins(CLinkMargin, 0, CLinkMargin, 0);
    tasks->addWidget(lblGotoTask);
    tasks->addStretch(1);
    tasks->addWidget(lblNewTask);
}

// The date labels are in no layout. PlaceCaptionLabels moves them by hand, and they let mouse
// events pass to the caption panel beneath them.
void TTodayForm::CreateCaptionBar()
{
    pnlCaption->setFixedHeight(CCaptionBarHeight);
    const auto label = [this](const char *AName) {
        auto *result = new QLabel(pnlCaption);
        result->setObjectName(QString::fromLatin1(AName));
        result->setTextFormat(Qt::PlainText);
        result->setAttribute(Qt::WA_TransparentForMouseEvents);
        return result;
    };
    lblWeekYearMonthDayInfo = label("lblWeekYearMonthDayInfo");
    lblWeekNumDayNumInfo = label("lblWeekNumDayNumInfo");
}

// Runs once on creation and again on each skin change event, reading the current splitter colour
// each time.
void TTodayForm::ColorSplitter()
{
    spltrTask->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: %1; }")
                                 .arg(TkwOfficeColors::GetSplitterColor().name()));
}

// Fills both out parameters: a fixed-height link bar above a view panel that takes the rest of the
// height. The view panel gets an empty vertical layout because AfterConstruction adds the frames
// through layout() and relies on it existing.
TKwPanel *TTodayForm::CreateSidePanel(const char *AName, TKwPanel *&ACaptionPanel, QWidget *&AViewPanel)
{
    auto *panel = new TKwPanel(spltrTask);
    panel->setObjectName(QString::fromLatin1(AName));
    panel->SetShowTopBorder(false);
    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    ACaptionPanel = new TKwPanel(panel);
    ACaptionPanel->setObjectName(QString::fromLatin1(AName) + QStringLiteral("Caption"));
    ACaptionPanel->setFixedHeight(CLinkPanelHeight);
    ACaptionPanel->SetOffice2003SectionStyle(true);
    box->addWidget(ACaptionPanel);
    AViewPanel = new QWidget(panel);
    AViewPanel->setObjectName(QString::fromLatin1(AName) + QStringLiteral("View"));
    auto *viewBox = new QVBoxLayout(AViewPanel);
    viewBox->setContentsMargins(0, 0, 0, 0);
    box->addWidget(AViewPanel, 1);
    return panel;
}

// The date texts use the menu font and the caption panel's text colour, not the form's font.
void TTodayForm::ApplyCaptionLabelFonts()
{
    const QFont font = QApplication::font("QMenu");
    const QColor color = pnlCaption->palette().color(QPalette::WindowText);
    for (QLabel *label : {lblWeekYearMonthDayInfo, lblWeekNumDayNumInfo}) {
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
}

void TTodayForm::ApplyFonts()
{
    // The links in the record-list font, bold.
    TFont font;
    TOptions::Sole()->GetRecordListFont(font);
    for (TTodayLinkLabel *link : {lblGotoCalendar, lblGotoEvent, lblNewEvent, lblGotoTask, lblNewTask}) {
        link->SetLinkFont(font.ToQFont());
    }
    // The new fonts change the link sizes, so the bar layouts must recompute.
    PlaceLinks();
}

void TTodayForm::PlaceLinks()
{
    // The caption panels' layouts place the links; their sizes follow the fonts.
    for (TKwPanel *panel : {pnlEventCaption, pnlTaskCaption})
        if (panel->layout())
            panel->layout()->invalidate();
}

// The texts derive from FToday alone; their widths change with the date, so the labels are placed
// again.
void TTodayForm::UpdateCaptionLabels()
{
    lblWeekYearMonthDayInfo->setText(TVxCalendarUtils::GetWeekYearMonthDayInfo(FToday));
    lblWeekNumDayNumInfo->setText(TVxCalendarUtils::GetWeekNumDayNumInfo(FToday));
    PlaceCaptionLabels();
}

// This can be called through SetWorkPageCaption before CreateCaptionBar has made the labels. For
// example, a caption 60 wide puts the first label at x = 76; a 16-high label in the 40-high bar is
// at y = 12, and the second label starts 8 pixels after the first ends.
void TTodayForm::PlaceCaptionLabels()
{
    if (!lblWeekYearMonthDayInfo)
        return;
    for (QLabel *label : {lblWeekYearMonthDayInfo, lblWeekNumDayNumInfo})
        label->adjustSize();
    const int left = GetCaptionTextWidth() + 2 * CLinkMargin;
    lblWeekYearMonthDayInfo->move(left, (pnlCaption->height() - lblWeekYearMonthDayInfo->height()) / 2);
    lblWeekNumDayNumInfo->move(lblWeekYearMonthDayInfo->x() + lblWeekYearMonthDayInfo->width() + CLinkMargin,
                               (pnlCaption->height() - lblWeekNumDayNumInfo->height()) / 2);
}
