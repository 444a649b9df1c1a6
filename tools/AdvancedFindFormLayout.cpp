/*
 * Builds the panel's widgets in code. A tab control holds the text and date condition rows on its
 * first page and the AND/OR choice on its second, with a prompt line below it and the Find and
 * Clear buttons to the right. CreateControls must run before SetTexts and before any other use of
 * the control pointers, which are null until then. The buttons trigger the form's actions, and the
 * actions call the Execute handlers. The kind boxes drive the value boxes' visibility, and event
 * filters route Enter to the search.
 */
#include "tools/AdvancedFindForm.h"

#include "ui/dates/KwDateEdit.h"
#include "ui/controls/KwGroupLine.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

// The panel's controls, their layout and captions.

namespace {

// The dates the date box accepts: 1 January 0100 to 31 December 9999.
constexpr TDateTime AdvancedFindMinDate = -657434.0;
constexpr TDateTime AdvancedFindMaxDate = 2958465.0;

// Builds a label whose mnemonic moves the focus to ABuddy. Its caption comes later from SetTexts.
QLabel *NewAdvancedFindLabel(QWidget *AParent, const QString &AName, QWidget *ABuddy)
{
    auto *label = new QLabel(AParent);
    label->setObjectName(AName);
    label->setBuddy(ABuddy);
    return label;
}

// Builds a non-editable list sized for at least 12 characters plus an icon, so its width does not
// follow its items.
QComboBox *NewAdvancedFindList(QWidget *AParent, const QString &AName)
{
    auto *box = new QComboBox(AParent);
    box->setObjectName(AName);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    return box;
}

} // namespace

void TAdvancedFindForm::CreateControls()
{
    // The conditions and prompt sit on the left with stretch factor 1; the buttons sit on the
    // right.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 2);

    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    layout->addLayout(left, 1);

    pcCondition = new QTabWidget(this);
    pcCondition->setObjectName(QStringLiteral("pcCondition"));
    left->addWidget(pcCondition);

    tsGeneralCondition = new QWidget(pcCondition);
    tsGeneralCondition->setObjectName(QStringLiteral("tsGeneralCondition"));
    auto *general = new QGridLayout(tsGeneralCondition);
    general->setContentsMargins(6, 4, 6, 6);
    general->setVerticalSpacing(3);

    glText = new TkwGroupLine(tsGeneralCondition);
    glText->setObjectName(QStringLiteral("glText"));
    cbTextField = NewAdvancedFindList(tsGeneralCondition, QStringLiteral("cbTextField"));
    cbTextConditionKind = NewAdvancedFindList(tsGeneralCondition, QStringLiteral("cbTextConditionKind"));
    // The text value box is an editable combo whose drop-down holds the recent texts. With
    // NoInsert, Enter does not add the typed text; only the recent-text update in DoFind changes
    // the list.
    edtTextConditionValue = new QComboBox(tsGeneralCondition);
    edtTextConditionValue->setObjectName(QStringLiteral("edtTextConditionValue"));
    edtTextConditionValue->setEditable(true);
    edtTextConditionValue->setInsertPolicy(QComboBox::NoInsert);
    edtTextConditionValue->setMinimumContentsLength(16);
    edtTextConditionValue->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    edtTextConditionValue->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lblTextField = NewAdvancedFindLabel(tsGeneralCondition, QStringLiteral("lblTextField"), cbTextField);
    lblTextConditionKind =
        NewAdvancedFindLabel(tsGeneralCondition, QStringLiteral("lblTextConditionKind"), cbTextConditionKind);

    glDate = new TkwGroupLine(tsGeneralCondition);
    glDate->setObjectName(QStringLiteral("glDate"));
    cbDateField = NewAdvancedFindList(tsGeneralCondition, QStringLiteral("cbDateField"));
    cbDateConditionKind = NewAdvancedFindList(tsGeneralCondition, QStringLiteral("cbDateConditionKind"));
    // The date box starts empty, as ClearConditions leaves it.
    edtDateConditionValue = new TkwDateEdit(tsGeneralCondition);
    edtDateConditionValue->setObjectName(QStringLiteral("edtDateConditionValue"));
    edtDateConditionValue->SetMinDate(AdvancedFindMinDate);
    edtDateConditionValue->SetMaxDate(AdvancedFindMaxDate);
    edtDateConditionValue->SetDateIsNull(true);
    lblDateField = NewAdvancedFindLabel(tsGeneralCondition, QStringLiteral("lblDateField"), cbDateField);
    lblDateConditionKind =
        NewAdvancedFindLabel(tsGeneralCondition, QStringLiteral("lblDateConditionKind"), cbDateConditionKind);

    // Rows 0 and 2 are group captions spanning all five columns. Rows 1 and 3 hold a label, field
    // list, label, kind list and value box. Column 4, the value box, takes the extra width.
    general->addWidget(glText, 0, 0, 1, 5);
    general->addWidget(lblTextField, 1, 0);
    general->addWidget(cbTextField, 1, 1);
    general->addWidget(lblTextConditionKind, 1, 2);
    general->addWidget(cbTextConditionKind, 1, 3);
    general->addWidget(edtTextConditionValue, 1, 4);
    general->addWidget(glDate, 2, 0, 1, 5);
    general->addWidget(lblDateField, 3, 0);
    general->addWidget(cbDateField, 3, 1);
    general->addWidget(lblDateConditionKind, 3, 2);
    general->addWidget(cbDateConditionKind, 3, 3);
    general->addWidget(edtDateConditionValue, 3, 4);
    general->setColumnStretch(4, 1);
    // Both tab captions are left empty here and set by SetTexts.
    pcCondition->addTab(tsGeneralCondition, QString());

    tsAdvanced = new QWidget(pcCondition);
    tsAdvanced->setObjectName(QStringLiteral("tsAdvanced"));
    auto *advanced = new QVBoxLayout(tsAdvanced);
    advanced->setContentsMargins(8, 8, 8, 8);
    rbAndCondition = new QRadioButton(tsAdvanced);
    rbAndCondition->setObjectName(QStringLiteral("rbAndCondition"));
    // GetFindCondition reads this starting check as cckAnd.
    rbAndCondition->setChecked(true);
    rbOrCondition = new QRadioButton(tsAdvanced);
    rbOrCondition->setObjectName(QStringLiteral("rbOrCondition"));
    advanced->addWidget(rbAndCondition);
    advanced->addWidget(rbOrCondition);
    advanced->addStretch();
    pcCondition->addTab(tsAdvanced, QString());

    pnlPrompt = new QLabel(this);
    pnlPrompt->setObjectName(QStringLiteral("pnlPrompt"));
    pnlPrompt->setFrameShape(QFrame::StyledPanel);
    // One line of text plus 6 pixels keeps the prompt panel from collapsing while its text is
    // blank.
    pnlPrompt->setMinimumHeight(pnlPrompt->fontMetrics().height() + 6);
    left->addWidget(pnlPrompt);

    // Each action is owned by the form, added to the form's action list and connected to its
    // handler.
    const auto newAction = [this](const char *AName, void (TAdvancedFindForm::*AHandler)()) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(AName));
        connect(action, &QAction::triggered, this, AHandler);
        addAction(action);
        return action;
    };
    actFind = newAction("actFind", &TAdvancedFindForm::actFindExecute);
    actClearConditions = newAction("actClearConditions", &TAdvancedFindForm::actClearConditionsExecute);
    actNewSearch = newAction("actNewSearch", &TAdvancedFindForm::actNewSearchExecute);
    actRefreshResults = newAction("actRefreshResults", &TAdvancedFindForm::actRefreshResultsExecute);

    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 22, 0, 0);
    btnFind = new QPushButton(this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    // With auto-default off, pressing Enter in the boxes does not click a button; the event filter
    // handles it instead.
    btnFind->setAutoDefault(false);
    // Clicks go through the action, so the button and the action run the same handler.
    connect(btnFind, &QPushButton::clicked, actFind, &QAction::trigger);
    btnClearConditions = new QPushButton(this);
    btnClearConditions->setObjectName(QStringLiteral("btnClearConditions"));
    btnClearConditions->setAutoDefault(false);
    connect(btnClearConditions, &QPushButton::clicked, actClearConditions, &QAction::trigger);
    buttons->addWidget(btnFind);
    buttons->addWidget(btnClearConditions);
    buttons->addStretch();
    layout->addLayout(buttons);

    // These signals are blocked while the boxes are refilled, which is why FillConditionKindLists
    // calls both handlers itself.
    connect(cbTextConditionKind, &QComboBox::currentIndexChanged, this,
            &TAdvancedFindForm::cbTextConditionKindPropertiesEditValueChanged);
    connect(cbDateConditionKind, &QComboBox::currentIndexChanged, this,
            &TAdvancedFindForm::cbDateConditionKindPropertiesEditValueChanged);
    // The box holds the focus and hands its keys to its line edit.
    edtTextConditionValue->installEventFilter(this);
    edtTextConditionValue->lineEdit()->installEventFilter(this);
    // The date box's editor passes Enter on to the box once it has read the
    // typed date.
    edtDateConditionValue->installEventFilter(this);

    // Keyboard focus moves through the text row, then the date row, then the buttons.
    setTabOrder(cbTextField, cbTextConditionKind);
    setTabOrder(cbTextConditionKind, edtTextConditionValue);
    setTabOrder(edtTextConditionValue, cbDateField);
    setTabOrder(cbDateField, cbDateConditionKind);
    setTabOrder(cbDateConditionKind, edtDateConditionValue);
    setTabOrder(edtDateConditionValue, btnFind);
    setTabOrder(btnFind, btnClearConditions);
    // A fixed vertical policy keeps the panel at its hint height when the page grows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TAdvancedFindForm::SetTexts()
{
    // The constructor is the only caller of SetTexts.
    pcCondition->setTabText(pcCondition->indexOf(tsGeneralCondition), QStringLiteral("General "));
    pcCondition->setTabText(pcCondition->indexOf(tsAdvanced), QStringLiteral("Advanced"));
    glText->SetCaption(QStringLiteral("Text"));
    lblTextField->setText(QStringLiteral("F&ield(s):"));
    lblTextConditionKind->setText(QStringLiteral("C&ondition:"));
    glDate->SetCaption(QStringLiteral("Time"));
    lblDateField->setText(QStringLiteral("Field(&s):"));
    lblDateConditionKind->setText(QStringLiteral("Con&dition:"));
    rbAndCondition->setText(QStringLiteral("Meet b&oth conditions"));
    rbOrCondition->setText(QStringLiteral("Meet either con&dition"));
    actFind->setText(QStringLiteral("Find &Now"));
    actClearConditions->setText(QStringLiteral("&Clear Condition"));
    actNewSearch->setText(QStringLiteral("New Search"));
    actRefreshResults->setText(QStringLiteral("Refresh Result"));
    // The buttons copy the action texts, mnemonics included, so both show the same caption.
    btnFind->setText(actFind->text());
    btnClearConditions->setText(actClearConditions->text());
}
