/*
 * Holds the helpers that the option pages share. Texts are trimmed and compared without regard to
 * case. A failed check brings its page to the front, shows a message, focuses the control and
 * aborts with EAbort. Combo boxes are filled and chosen by item data, and group lines are added
 * with a caption.
 */
#include "tools/options/OptionsFrameUtils.h"

#include "datafile/users/User.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/text/StringsUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/StringList.h"
#include "ui/controls/KwGroupLine.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>

#include <QtWidgets/QBoxLayout>

QString TOptionsFrameUtils::TrimText(const QString &AText)
{
    // Any code unit at or below 32 counts as blank, which covers the space and every ASCII control
    // character; for example "  ab\t" gives "ab", and an all-blank text gives an empty one.
    qsizetype start = 0;
    qsizetype end = AText.size();
    while (start < end && AText.at(start).unicode() <= 32)
        ++start;
    while (end > start && AText.at(end - 1).unicode() <= 32)
        --end;
    return AText.mid(start, end - start);
}

bool TOptionsFrameUtils::SameTextIgnoringCase(const QString &AText1, const QString &AText2)
{
    // Both texts are lowercased first, so the locale comparison sees no case difference; a result
    // of 0 means equal.
    return QString::localeAwareCompare(AText1.toLower(), AText2.toLower()) == 0;
}

void TOptionsFrameUtils::RaiseCheckError(TOptionsBaseFrame *AFrame, const TShowOptionsFrameProc &AShowOptionsFrameProc,
                                         const QString &AMessage, QWidget *AControl)
{
    // The show procedure is optional; without it the message appears over the page wherever it is.
    if (AShowOptionsFrameProc)
        AShowOptionsFrameProc(AFrame);
    TMsgBoxUtils::ShowInfo(AMessage, AFrame);
    if (AControl)
        TUIUtils::FocusAndSelectAll(AControl);
    // The message has already been shown, so EAbort carries no text and stops the caller's check
    // and save sequence.
    throw EAbort();
}

bool TOptionsFrameUtils::LoginUserIsAdministrator()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // Without a file, or with a file that is not active, there is no login user and the result is
    // false.
    TUser *user = file && file->Active() ? file->LoginUser() : nullptr;
    return user && user->SYSDBA();
}

void TOptionsFrameUtils::FillComboBox(QComboBox *ABox, const TStringList &AStrings)
{
    // Blocking the box's signals keeps the clearing and adding from firing selection-change
    // handlers while the box is half filled.
    const QSignalBlocker blocker(ABox);
    ABox->clear();
    for (int i = 0; i < AStrings.Count(); ++i)
        ABox->addItem(AStrings.Get(i), TStringsUtils::GetObject(AStrings, i));
    // Leaves no item chosen, so the caller must choose one, for example with SelectComboBoxData.
    ABox->setCurrentIndex(-1);
}

void TOptionsFrameUtils::SelectComboBoxData(QComboBox *ABox, int AValue, int AFallback)
{
    const int index = ABox->findData(AValue);
    // For example, with items holding data 5, 7 and 9, AValue 7 chooses index 1, and AValue 8 with
    // AFallback -1 leaves nothing chosen.
    ABox->setCurrentIndex(index >= 0 ? index : AFallback);
}

TkwGroupLine *TOptionsFrameUtils::AddGroupLine(QWidget *AParent, QBoxLayout *ALayout, const char *AName,
                                               const char *ACaption)
{
    auto *line = new TkwGroupLine(AParent);
    line->setObjectName(QLatin1String(AName));
    line->SetCaption(QString::fromUtf8(ACaption));
    // The caption starts at the line's left edge; the controls below are indented by GroupIndent
    // instead.
    line->SetLabelLeft(0);
    ALayout->addWidget(line);
    return line;
}
