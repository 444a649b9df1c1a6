/*
 * Shows eight fonts from TOptions, each as a sample label with a Modify button, and lets the user
 * pick a new font in a font dialog. Initialize copies the fonts into FFonts; the dialog changes
 * only these copies, and SaveData writes back those whose string form differs from the stored
 * font. Both the buttons and double-clicks on the samples go through btnChangeFolderFontClick.
 * That method finds the font by the sender's object name, so every control name must contain its
 * row's Name.
 */
#include "tools/options/FontOptionsFrame.h"

#include "foundation/options/FontUtils.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "tools/options/OptionsFrameUtils.h"
#include "ui/controls/KwGroupLine.h"
#include "ui/dialogs/KwFontDialog.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// One font of the page: its name (the part of the control names), group
// caption, button caption and options.
struct TPageFontInfo
{
    const char *Name;
    const char *GroupCaption;
    const char *ButtonCaption;
    void (TOptions::*Get)(TFont &);
    void (TOptions::*Set)(const TFont &);
};

// Rows follow the index shared by GroupLines, SampleLabels, ModifyButtons and FFonts. The lookup
// takes the first row whose Name the sender's name contains.
const TPageFontInfo PageFontInfos[TFontOptionsFrame::FontCount] = {
    {"FolderFont", "Group List Font", "&Modify...", &TOptions::GetFolderFont, &TOptions::SetFolderFont},
    {"RecordListFont", "Record List Font", "M&odify...", &TOptions::GetRecordListFont, &TOptions::SetRecordListFont},
    {"RecordDetailsFont", "Record Details Font", "Mo&dify...", &TOptions::GetRecordDetailsFont,
     &TOptions::SetRecordDetailsFont},
    {"DefaultCommentFont", "Default Comment Font", "Mod&ify...", &TOptions::GetDefaultCommentFont,
     &TOptions::SetDefaultCommentFont},
    {"DefaultNoteFont", "Default Note Font", "Modi&fy...", &TOptions::GetDefaultNoteFont,
     &TOptions::SetDefaultNoteFont},
    {"DefaultDiaryFont", "Default Diary Font", "Modif&y...", &TOptions::GetDefaultDiaryFont,
     &TOptions::SetDefaultDiaryFont},
    {"ReminderListFont", "Reminder List Font", "Modify&...", &TOptions::GetReminderListFont,
     &TOptions::SetReminderListFont},
    {"CalendarFont", "Calendar Font", "Modify...", &TOptions::GetCalendarFont, &TOptions::SetCalendarFont},
};

} // namespace

TFontOptionsFrame::TFontOptionsFrame(QWidget *AOwner)
    : TOptionsBaseFrame(AOwner)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    for (int i = 0; i < FontCount; ++i) {
        const TPageFontInfo &info = PageFontInfos[i];
        const QString name = QLatin1String(info.Name);
        if (i > 0)
            layout->addSpacing(4);
        // The group line, sample and button are named "gl", "lbl" and "btnChange" followed by the
        // row's Name, and the font lookup relies on that suffix.
        GroupLines[i] = TOptionsFrameUtils::AddGroupLine(this, layout, (QByteArray("gl") + info.Name).constData(),
                                                         info.GroupCaption);
        SampleLabels[i] = new QLabel(this);
        SampleLabels[i]->setObjectName(QStringLiteral("lbl") + name);
        SampleLabels[i]->setAlignment(Qt::AlignCenter);
        SampleLabels[i]->setFrameShape(QFrame::StyledPanel);
        SampleLabels[i]->setFrameShadow(QFrame::Sunken);
        SampleLabels[i]->setFixedHeight(26);
        SampleLabels[i]->setAutoFillBackground(true);
        SampleLabels[i]->setBackgroundRole(QPalette::Base);
        SampleLabels[i]->setTextFormat(Qt::PlainText);
        // The filter routes double-clicks on the sample to eventFilter.
        SampleLabels[i]->installEventFilter(this);
        ModifyButtons[i] = new QPushButton(QLatin1String(info.ButtonCaption), this);
        ModifyButtons[i]->setObjectName(QStringLiteral("btnChange") + name);
        ModifyButtons[i]->setAutoDefault(false);
        connect(ModifyButtons[i], &QPushButton::clicked, this,
                [this, button = ModifyButtons[i]] { btnChangeFolderFontClick(button); });
        auto *row = new QHBoxLayout;
        row->setContentsMargins(TOptionsFrameUtils::GroupIndent, 0, 0, 0);
        row->addWidget(SampleLabels[i], 1);
        row->addWidget(ModifyButtons[i]);
        layout->addLayout(row);
    }
    layout->addStretch(1);
}

TFontOptionsFrame::~TFontOptionsFrame() = default;

QString TFontOptionsFrame::GetTitle() const
{
    return TVxRSStore::Sole()->OptionsSubTypeName_Font();
}

void TFontOptionsFrame::Initialize()
{
    TOptions *options = TOptions::Sole();
    for (int i = 0; i < FontCount; ++i)
        (options->*PageFontInfos[i].Get)(FFonts[i]);
    RefreshSamples();
}

void TFontOptionsFrame::RefreshSamples()
{
    for (int i = 0; i < FontCount; ++i) {
        QLabel *sample = SampleLabels[i];
        sample->setText(TFontUtils::GetFontDescription(FFonts[i]));
        // The sample shows the font's description in the font itself and in its colour, which is
        // set through the palette's WindowText role.
        sample->setFont(FFonts[i].ToQFont());
        QPalette colors = sample->palette();
        colors.setColor(QPalette::WindowText, FFonts[i].ToQColor());
        sample->setPalette(colors);
    }
}

void TFontOptionsFrame::btnChangeFolderFontClick(QObject *ASender)
{
    // A null sender gives an empty name, which matches no row, so no dialog opens. For example,
    // "lblRecordDetailsFont" contains only "RecordDetailsFont", so it selects row 2.
    const QString senderName = ASender ? ASender->objectName() : QString();
    for (int i = 0; i < FontCount; ++i) {
        if (!senderName.contains(QLatin1String(PageFontInfos[i].Name), Qt::CaseInsensitive))
            continue;
        TkwFontDialog dialog(this);
        dialog.SetStartFont(FFonts[i].ToQFont());
        // If the dialog is cancelled, FFonts and the samples stay as they were.
        if (dialog.Execute()) {
            FFonts[i].AssignQFont(dialog.selectedFont());
            RefreshSamples();
        }
        return;
    }
}

bool TFontOptionsFrame::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::MouseButtonDblClick
        && std::find(SampleLabels.begin(), SampleLabels.end(), AWatched) != SampleLabels.end()) {
        btnChangeFolderFontClick(AWatched);
        // Returning true consumes the double-click; every other event goes to the base filter.
        return true;
    }
    return TOptionsBaseFrame::eventFilter(AWatched, AEvent);
}

TOptionsKinds TFontOptionsFrame::SaveData()
{
    TOptions *options = TOptions::Sole();
    bool changed = false;
    for (int i = 0; i < FontCount; ++i) {
        TFont stored;
        (options->*PageFontInfos[i].Get)(stored);
        // Fonts are compared by their string forms, ignoring case, so a font picked again
        // unchanged is not written. okFont is reported when at least one font is written.
        if (TOptionsFrameUtils::SameTextIgnoringCase(TFontUtils::FontToString(FFonts[i], true),
                                                     TFontUtils::FontToString(stored, true)))
            continue;
        (options->*PageFontInfos[i].Set)(FFonts[i]);
        changed = true;
    }
    return changed ? TOptionsKinds{okFont} : TOptionsKinds{};
}
