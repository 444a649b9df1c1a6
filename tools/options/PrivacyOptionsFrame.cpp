/*
 * Drives the Privacy page. One combo box sets how many recent files are shown, from 1 to 10, and a
 * checkable list clears chosen kinds of recently typed texts. Initialize fills the box, chooses
 * the stored count, then lists only the kinds that hold items, hiding the group when none do.
 * SaveData writes the count when it differs from the stored one. For each checked kind it clears
 * the items, first freeing the pooled editor forms once. The list rows and MRUItemKinds share one
 * order, which ties each row to its kind key.
 */
#include "tools/options/PrivacyOptionsFrame.h"

#include "editors/EditInfoFormRegistry.h"
#include "foundation/options/MRUItemsManager.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "tools/options/OptionsFrameUtils.h"
#include "ui/controls/KwGroupLine.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The largest count offered; the box lists 1 through this number.
constexpr int PrivacyMaxRecentFiles = 10;

} // namespace

TPrivacyOptionsFrame::TPrivacyOptionsFrame(QWidget *AOwner)
    : TOptionsBaseFrame(AOwner)
{
    auto *layout = new QVBoxLayout(this);
    glRecentFiles = TOptionsFrameUtils::AddGroupLine(this, layout, "glRecentFiles", "Recently Opened Files");
    cbRecentFilesMaxCount = new QComboBox(this);
    cbRecentFilesMaxCount->setObjectName(QStringLiteral("cbRecentFilesMaxCount"));
    // Lets all ten numbers show without scrolling.
    cbRecentFilesMaxCount->setMaxVisibleItems(PrivacyMaxRecentFiles);
    cbRecentFilesMaxCount->setMinimumContentsLength(4);
    lblRecentFilesMaxCount = new QLabel(QStringLiteral("Show this &number of Recent Files:"), this);
    lblRecentFilesMaxCount->setObjectName(QStringLiteral("lblRecentFilesMaxCount"));
    lblRecentFilesMaxCount->setBuddy(cbRecentFilesMaxCount);
    auto *countRow = new QHBoxLayout;
    countRow->setContentsMargins(TOptionsFrameUtils::GroupIndent, 0, 0, 0);
    countRow->addWidget(lblRecentFilesMaxCount);
    countRow->addWidget(cbRecentFilesMaxCount);
    countRow->addStretch(1);
    layout->addLayout(countRow);
    layout->addSpacing(8);

    glRecentTypedTexts =
        TOptionsFrameUtils::AddGroupLine(this, layout, "glRecentTypedTexts", "Recently Typed Texts");
    clbRecentTypedTexts = new QListWidget(this);
    clbRecentTypedTexts->setObjectName(QStringLiteral("clbRecentTypedTexts"));
    lblRecentTypedTexts = new QLabel(QStringLiteral("&Clear my recently typed texts:"), this);
    lblRecentTypedTexts->setObjectName(QStringLiteral("lblRecentTypedTexts"));
    lblRecentTypedTexts->setBuddy(clbRecentTypedTexts);
    auto *textsColumn = new QVBoxLayout;
    textsColumn->setContentsMargins(TOptionsFrameUtils::GroupIndent, 0, 0, 0);
    textsColumn->addWidget(lblRecentTypedTexts);
    textsColumn->addWidget(clbRecentTypedTexts);
    // The stretch factor 1 gives the list the spare height while it is visible.
    layout->addLayout(textsColumn, 1);
    // Holds the recent-files row at the top while the typed-texts group is
    // hidden (no recently typed texts to clear).
    layout->addStretch(0);
}

TPrivacyOptionsFrame::~TPrivacyOptionsFrame() = default;

QStringList TPrivacyOptionsFrame::MRUItemKinds()
{
    // The order must match the lines of MRUItemTypeNames, since row i takes its display name from
    // line i.
    return {TMRUItemsManager::Salutations, TMRUItemsManager::Companies, TMRUItemsManager::WorkPositions,
            TMRUItemsManager::Departments, TMRUItemsManager::Locations, TMRUItemsManager::SoundFiles,
            TMRUItemsManager::FindTexts,   TMRUItemsManager::Servers,   TMRUItemsManager::DatabaseFiles,
            TMRUItemsManager::Usernames};
}

QString TPrivacyOptionsFrame::GetTitle() const
{
    return TVxRSStore::Sole()->Privacy();
}

int TPrivacyOptionsFrame::StoredRecentFilesMaxCount()
{
    TOptions *options = TOptions::Sole();
    // The raw entry is read so that a blank entry can be told apart from a stored number.
    const QString text =
        options->ReadString(QStringLiteral("General"), QStringLiteral("RecentFilesMaxCount"), QString());
    if (text.trimmed().isEmpty())
        return options->GetRecentFilesMaxCount();
    bool number = false;
    const int count = text.trimmed().toInt(&number);
    // A text that is not a number gives 0; for example "abc" gives 0, which Initialize shows as no
    // choice.
    return number ? count : 0;
}

void TPrivacyOptionsFrame::Initialize()
{
    // The numbers need no translation: they are listed here.
    cbRecentFilesMaxCount->clear();
    for (int number = 1; number <= PrivacyMaxRecentFiles; ++number)
        cbRecentFilesMaxCount->addItem(QString::number(number));
    const int count = StoredRecentFilesMaxCount();
    // A count of 3 chooses index 2, the item "3"; a count of 0 or 11 leaves nothing chosen.
    cbRecentFilesMaxCount->setCurrentIndex(count >= 1 && count <= PrivacyMaxRecentFiles ? count - 1 : -1);

    const QStringList kinds = MRUItemKinds();
    // The display names: one line each.
    const QStringList names = TVxRSStore::Sole()
                                  ->MRUItemTypeNames()
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                  .split(QLatin1Char('\n'));
    clbRecentTypedTexts->clear();
    for (int i = 0; i < kinds.size(); ++i) {
        // A kind with no display-name line shows its key instead.
        auto *item = new QListWidgetItem(i < names.size() ? names[i] : kinds[i], clbRecentTypedTexts);
        // The row keeps its index into the kinds list, because removing rows below shifts the row
        // numbers.
        item->setData(Qt::UserRole, i);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Walking from the end means each removal moves only rows already visited.
    for (int i = clbRecentTypedTexts->count() - 1; i >= 0; --i) {
        const int kind = clbRecentTypedTexts->item(i)->data(Qt::UserRole).toInt();
        // Kinds with no stored items are dropped, since there is nothing to clear.
        if (!TMRUItemsManager::ContainsMRUItems(kinds[kind]))
            delete clbRecentTypedTexts->takeItem(i);
    }
    // When every row was dropped, the heading, label and list all hide; the trailing stretch then
    // keeps the recent-files row at the top.
    const bool anyTexts = clbRecentTypedTexts->count() > 0;
    glRecentTypedTexts->setVisible(anyTexts);
    lblRecentTypedTexts->setVisible(anyTexts);
    clbRecentTypedTexts->setVisible(anyTexts);
}

TOptionsKinds TPrivacyOptionsFrame::SaveData()
{
    const int index = cbRecentFilesMaxCount->currentIndex();
    // The number is index plus one; with nothing chosen the count stays as it was, and it is
    // written only when it differs from what StoredRecentFilesMaxCount reads.
    if (index >= 0 && index + 1 != StoredRecentFilesMaxCount())
        TOptions::Sole()->SetRecentFilesMaxCount(index + 1);

    const QStringList kinds = MRUItemKinds();
    bool poolFreed = false;
    for (int i = 0; i < clbRecentTypedTexts->count(); ++i) {
        const QListWidgetItem *item = clbRecentTypedTexts->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        // A hidden editor would put its lists back when it is freed later.
        if (!poolFreed) {
            // Done at most once, and only when at least one row is checked.
            TEditInfoFormRegistry::Sole()->FreeAllFormsInPool();
            poolFreed = true;
        }
        // The kind comes from the row's stored index, not its row number.
        TMRUItemsManager::ClearMRUItems(kinds[item->data(Qt::UserRole).toInt()]);
    }
    // No option kinds are reported, so the cleared texts and the new count bring no announcement
    // from this page.
    return {};
}
