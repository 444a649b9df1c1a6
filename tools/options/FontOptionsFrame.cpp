#include "tools/options/FontOptionsFrame.h"

#include "foundation/FontUtils.h"
#include "foundation/Options.h"
#include "foundation/VxRSStore.h"
#include "tools/options/OptionsGroupLine.h"
#include "ui/KwFontDialog.h"

#include <QtCore/QEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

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
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(2);
    for (int i = 0; i < FontCount; ++i) {
        const TPageFontInfo &info = PageFontInfos[i];
        const QString name = QLatin1String(info.Name);
        GroupLines[i] = new TOptionsGroupLine(QStringLiteral("gl") + name, this);
        GroupLines[i]->setText(QLatin1String(info.GroupCaption));
        SampleLabels[i] = new QLabel(this);
        SampleLabels[i]->setObjectName(QStringLiteral("lbl") + name);
        SampleLabels[i]->setAlignment(Qt::AlignCenter);
        SampleLabels[i]->setFrameShape(QFrame::StyledPanel);
        SampleLabels[i]->setFrameShadow(QFrame::Sunken);
        SampleLabels[i]->setFixedHeight(26);
        SampleLabels[i]->setAutoFillBackground(true);
        SampleLabels[i]->setBackgroundRole(QPalette::Base);
        SampleLabels[i]->setTextFormat(Qt::PlainText);
        SampleLabels[i]->installEventFilter(this);
        ModifyButtons[i] = new QPushButton(QLatin1String(info.ButtonCaption), this);
        ModifyButtons[i]->setObjectName(QStringLiteral("btnChange") + name);
        ModifyButtons[i]->setAutoDefault(false);
        connect(ModifyButtons[i], &QPushButton::clicked, this,
                [this, button = ModifyButtons[i]] { btnChangeFolderFontClick(button); });
        layout->addWidget(GroupLines[i], 2 * i, 0, 1, 2);
        layout->addWidget(SampleLabels[i], 2 * i + 1, 0);
        layout->addWidget(ModifyButtons[i], 2 * i + 1, 1);
        if (i > 0)
            layout->setRowMinimumHeight(2 * i, 20);
    }
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(2 * FontCount, 1);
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
        sample->setFont(FFonts[i].ToQFont());
        QPalette colors = sample->palette();
        colors.setColor(QPalette::WindowText, FFonts[i].ToQColor());
        sample->setPalette(colors);
    }
}

void TFontOptionsFrame::btnChangeFolderFontClick(QObject *ASender)
{
    const QString senderName = ASender ? ASender->objectName() : QString();
    for (int i = 0; i < FontCount; ++i) {
        if (!senderName.contains(QLatin1String(PageFontInfos[i].Name), Qt::CaseInsensitive))
            continue;
        TkwFontDialog dialog(this);
        dialog.SetStartFont(FFonts[i].ToQFont());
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
        if (TFontUtils::FontToString(FFonts[i], true)
                .compare(TFontUtils::FontToString(stored, true), Qt::CaseInsensitive)
            == 0)
            continue;
        (options->*PageFontInfos[i].Set)(FFonts[i]);
        changed = true;
    }
    return changed ? TOptionsKinds{okFont} : TOptionsKinds{};
}
