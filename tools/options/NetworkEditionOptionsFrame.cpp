/*
 * Builds the Network Edition page lazily: the constructor lays out only the heading and an empty
 * form, and the first Initialize adds one private-or-public row for each type from RecordClasses.
 * Each list's "Tag" property holds its row index, which Initialize and SaveData use to look up its
 * record type in RecordClasses. The first entry of a list means private, the second public.
 */
#include "tools/options/NetworkEditionOptionsFrame.h"

#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/text/StrUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/users/FileOptions.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "records/notes/StickyNote.h"
#include "shell/mainform/MainFormCommandInfo.h"
#include "tools/options/OptionsFrameUtils.h"
#include "ui/controls/KwGroupLine.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// The caption of a command of the main window in the current language,
// without its accelerator.
QString MainFormCommandCaption(const char *AName)
{
    // The loop does not stop at a match, so the last entry with this name wins; an unknown name
    // starts as an empty caption, which a translation can still fill.
    QString caption;
    for (const TMainFormCommandInfo &info : MainFormEditCommandInfos())
        if (qstrcmp(info.Name, AName) == 0)
            caption = QString::fromUtf8(info.Caption);
    // The translation applies only when a language object exists; otherwise the built-in caption
    // is kept, and the hotkey marker is stripped in either case.
    if (const TkwMultiLang *languages = TkwMultiLang::Sole(false))
        caption = languages->GetSectionValue(QStringLiteral("TMainForm"), QLatin1String(AName), caption);
    return TStrUtils::StripHotkey(caption);
}

} // namespace

TNetworkEditionOptionsFrame::TNetworkEditionOptionsFrame(QWidget *AOwner)
    : TOptionsBaseFrame(AOwner)
{
    auto *layout = new QVBoxLayout(this);
    glDefaultAccessRights = TOptionsFrameUtils::AddGroupLine(this, layout, "glDefaultAccessRights",
                                                             "Default Access Rights of New Records");
    // FRows is kept so that BuildRows, which runs later, can add its rows to it.
    FRows = new QFormLayout;
    FRows->setContentsMargins(TOptionsFrameUtils::GroupIndent, 4, 0, 0);
    FRows->setHorizontalSpacing(12);
    FRows->setVerticalSpacing(4);
    FRows->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    FRows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addLayout(FRows);
    layout->addStretch(1);
}

TNetworkEditionOptionsFrame::~TNetworkEditionOptionsFrame() = default;

QList<const TDomainClass *> TNetworkEditionOptionsFrame::RecordClasses()
{
    // Row order and the Tag indices both follow this list, and every caller builds it again, so
    // its order must stay the same from call to call.
    return {&TContact::ClassType(),      &TEvent::ClassType(),    &TTask::ClassType(),
            &TDiary::ClassType(),        &TNote::ClassType(),     &TStickyNote::ClassType(),
            &TPassword::ClassType(),     &TSoftRegCode::ClassType(), &TEmailAccount::ClassType(),
            &TFTPAccount::ClassType(),   &TFavoriteURL::ClassType()};
}

QString TNetworkEditionOptionsFrame::GetTitle() const
{
    return TVxRSStore::Sole()->OptionsSubTypeName_NetworkEdition();
}

void TNetworkEditionOptionsFrame::BuildRows()
{
    // The rows are unnamed: their texts come from the record types and the
    // main window's commands, translated already.
    const QString privateCaption = MainFormCommandCaption("actEditInfoAccessPrivate");
    const QString publicCaption = MainFormCommandCaption("actEditInfoAccessPublic");
    const QList<const TDomainClass *> classes = RecordClasses();
    for (int row = 0; row < classes.size(); ++row) {
        // Each entry is taken as an info-object class through an unchecked cast.
        const auto &infoClass = static_cast<const TInfoObjectClass &>(*classes[row]);
        auto *list = new QComboBox(this);
        list->addItems({privateCaption, publicCaption});
        // The row index stored here is what ties the list back to its record type later.
        list->setProperty("Tag", row);
        list->setMinimumContentsLength(10);
        auto *label = new QLabel(infoClass.InfoTypeName() + QLatin1Char(':'), this);
        label->setBuddy(list);
        FRows->addRow(label, list);
        AccessLabels.append(label);
        AccessLists.append(list);
    }
}

void TNetworkEditionOptionsFrame::Initialize()
{
    // Rows are built on the first call only; a later call just reselects, and the captions keep
    // the language of the first call.
    if (AccessLists.isEmpty())
        BuildRows();
    const TGeneralFileOptions *general = TFileOptions::Sole()->GeneralFileOptionsObj();
    const QList<const TDomainClass *> classes = RecordClasses();
    for (QComboBox *list : std::as_const(AccessLists))
        list->setCurrentIndex(general->GetInfoDefaultPrivate(*classes[list->property("Tag").toInt()]) ? 0 : 1);
}

TOptionsKinds TNetworkEditionOptionsFrame::SaveData()
{
    TFileOptions *fileOptions = TFileOptions::Sole();
    TGeneralFileOptions *general = fileOptions->GeneralFileOptionsObj();
    const QList<const TDomainClass *> classes = RecordClasses();
    for (QComboBox *list : std::as_const(AccessLists))
        general->SetInfoDefaultPrivate(*classes[list->property("Tag").toInt()], list->currentIndex() == 0);
    fileOptions->Save();
    return {};
}
