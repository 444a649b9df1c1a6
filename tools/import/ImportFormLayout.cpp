/*
 * Builds the wizard's widgets: seven actions, the three step panels stacked in one QStackedWidget,
 * and a button row under a sunken line. Buttons carry no behaviour of their own; SetButtonAction
 * ties each to an action, whose trigger, caption and enabled state then drive the button. Each
 * Create*Step assigns the form's public control pointers, so CreateControls runs them before
 * adding the panels to the stack and before setting the tab order, which reads those pointers.
 * SetStepTitleAndValueFonts styles the labels of step 3 and needs CreateImportingStep to have run.
 */
#include "tools/import/ImportForm.h"

#include "foundation/strings/VxRSStore.h"
#include "ui/folders/FolderUtils.h"
#include "ui/controls/KwReadOnlyEdit.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The action is owned by AParent; an ampersand in ACaption marks the mnemonic letter. Nothing is
// connected to its triggered signal here.
QAction *NewImportFormAction(QWidget *AParent, const QString &AName, const QString &ACaption)
{
    auto *action = new QAction(ACaption, AParent);
    action->setObjectName(AName);
    return action;
}

// A button whose action is set by TImportForm::SetButtonAction.
QPushButton *NewImportFormButton(QWidget *AParent, const QString &AName)
{
    // The button starts without text; it gets the action's caption only when SetButtonAction is
    // called on it.
    auto *button = new QPushButton(AParent);
    button->setObjectName(AName);
    return button;
}

QLabel *NewImportFormLabel(QWidget *AParent, const QString &AName, const QString &ACaption)
{
    // The label is owned by AParent, so it is deleted with the panel it sits on.
    auto *label = new QLabel(ACaption, AParent);
    label->setObjectName(AName);
    return label;
}

// The value labels of step 3 show file and folder names as they are.
QLabel *NewImportFormValueLabel(QWidget *AParent, const QString &AName)
{
    QLabel *label = NewImportFormLabel(AParent, AName, QString());
    // Plain text makes a name containing "<" or "&" show literally instead of being read as rich
    // text or a mnemonic.
    label->setTextFormat(Qt::PlainText);
    // Only the mouse can select the text, so the user can copy a name while the labels stay out of
    // the keyboard focus chain.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

void TImportForm::SetButtonAction(QPushButton *AButton, QAction *AAction)
{
    // A null receiver and slot drop every connection from clicked, including ones made outside
    // this method, so a reassigned button never triggers two actions.
    QObject::disconnect(AButton, &QPushButton::clicked, nullptr, nullptr);
    const QVariant previous = AButton->property("importFormAction");
    // On a button's first call the property is not set, value<QAction *>() yields nullptr and
    // nothing is disconnected.
    if (auto *old = previous.value<QAction *>())
        QObject::disconnect(old, &QAction::changed, AButton, nullptr);
    AButton->setProperty("importFormAction", QVariant::fromValue(AAction));
    // Caption and state are copied now because QAction::changed only reports later changes.
    AButton->setText(AAction->text());
    AButton->setEnabled(AAction->isEnabled());
    QObject::connect(AButton, &QPushButton::clicked, AAction, &QAction::trigger);
    // The button is the context object, so the connection ends when the button is destroyed.
    QObject::connect(AAction, &QAction::changed, AButton, [AButton, AAction] {
        AButton->setEnabled(AAction->isEnabled());
        AButton->setText(AAction->text());
    });
}

void TImportForm::CreateControls()
{
    // All actions are owned by the form; the ampersands set the mnemonics the buttons show.
    actBrowseFile = NewImportFormAction(this, QStringLiteral("actBrowseFile"), QStringLiteral("&..."));
    actRestoreFieldMappingAsDefault = NewImportFormAction(this, QStringLiteral("actRestoreFieldMappingAsDefault"),
                                                          QStringLiteral("&Reset to Default"));
    actPrevStep = NewImportFormAction(this, QStringLiteral("actPrevStep"), QStringLiteral("< &Back"));
    actNextStep = NewImportFormAction(this, QStringLiteral("actNextStep"), QStringLiteral("&Next >"));
    actStartImport = NewImportFormAction(this, QStringLiteral("actStartImport"), QStringLiteral("&Import"));
    actCancel = NewImportFormAction(this, QStringLiteral("actCancel"), QStringLiteral("Cancel"));
    actClose = NewImportFormAction(this, QStringLiteral("actClose"), QStringLiteral("&Close"));

    // Each Create*Step must run before addWidget because it assigns the panel pointer that is
    // added; addWidget reparents the panel to the stack.
    stkSteps = new QStackedWidget(this);
    stkSteps->setObjectName(QStringLiteral("stkSteps"));
    CreateGeneralStep();
    CreateFieldMappingStep();
    CreateImportingStep();
    // The order makes the general step index 0, the mapping step 1 and the importing step 2.
    stkSteps->addWidget(pnlGeneralStep);
    stkSteps->addWidget(pnlFieldMappingStep);
    stkSteps->addWidget(pnlImportingStep);

    btnPrevStep = NewImportFormButton(this, QStringLiteral("btnPrevStep"));
    btnNextStep = NewImportFormButton(this, QStringLiteral("btnNextStep"));
    btnStartImport = NewImportFormButton(this, QStringLiteral("btnStartImport"));
    btnCancel = NewImportFormButton(this, QStringLiteral("btnCancel"));
    // From here on the four buttons show and follow the captions and enabled states of their
    // actions.
    SetButtonAction(btnPrevStep, actPrevStep);
    SetButtonAction(btnNextStep, actNextStep);
    SetButtonAction(btnStartImport, actStartImport);
    SetButtonAction(btnCancel, actCancel);

    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);

    // The stretch pushes the buttons to the right edge; the 8-pixel gaps set Back/Next apart from
    // Import, and Import from Cancel.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrevStep);
    buttons->addWidget(btnNextStep);
    buttons->addSpacing(8);
    buttons->addWidget(btnStartImport);
    buttons->addSpacing(8);
    buttons->addWidget(btnCancel);

    // The stack gets stretch factor 1 so it alone takes extra height when the dialog is resized;
    // the line and the buttons keep their size.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(stkSteps, 1);
    layout->addWidget(bevel);
    layout->addLayout(buttons);

    // Step 1, step 2, then the buttons; the hidden panels drop out of the
    // chain by themselves.
    setTabOrder(edtImportFile, btnBrowseFile);
    // This chain relies on the controls created by CreateGeneralStep and CreateFieldMappingStep
    // above; actClose has no button here.
    setTabOrder(btnBrowseFile, cbInfoType);
    setTabOrder(cbInfoType, tvFolderList);
    setTabOrder(tvFolderList, cbPrivate);
    setTabOrder(cbPrivate, lvFieldMapping);
    setTabOrder(lvFieldMapping, cbTargetFieldList);
    setTabOrder(cbTargetFieldList, btnRestoreFieldMappingAsDefault);
    setTabOrder(btnRestoreFieldMappingAsDefault, btnPrevStep);
    setTabOrder(btnPrevStep, btnNextStep);
    setTabOrder(btnNextStep, btnStartImport);
    setTabOrder(btnStartImport, btnCancel);

    // The grip lets the user resize; the dialog cannot shrink below 440 by 380 and opens at 500 by
    // 430.
    setSizeGripEnabled(true);
    setMinimumSize(440, 380);
    resize(500, 430);
}

void TImportForm::CreateGeneralStep()
{
    pnlGeneralStep = new QWidget(this);
    pnlGeneralStep->setObjectName(QStringLiteral("pnlGeneralStep"));

    lblImportFile = NewImportFormLabel(pnlGeneralStep, QStringLiteral("lblImportFile"),
                                       QStringLiteral("Import &from (comma separated file):"));
    // Filled only through "..." (or Next on an empty box).
    edtImportFile = new TkwReadOnlyEdit(pnlGeneralStep);
    edtImportFile->setObjectName(QStringLiteral("edtImportFile"));
    lblImportFile->setBuddy(edtImportFile);
    btnBrowseFile = NewImportFormButton(pnlGeneralStep, QStringLiteral("btnBrowseFile"));
    // The button takes the "&..." caption of actBrowseFile and runs that action.
    SetButtonAction(btnBrowseFile, actBrowseFile);
    // As wide as it is high: it shows three dots.
    btnBrowseFile->setFixedWidth(qMax(btnBrowseFile->sizeHint().height(), edtImportFile->sizeHint().height()) + 8);
    cbImportFileType = new QComboBox(pnlGeneralStep);
    cbImportFileType->setObjectName(QStringLiteral("cbImportFileType"));
    // The only entry is the comma-separated type name from the string store, and the box is
    // hidden, so no file type is chosen in this step.
    cbImportFileType->addItem(TVxRSStore::Sole()->CSVFileTypeName());
    cbImportFileType->hide();

    lblInfoType = NewImportFormLabel(pnlGeneralStep, QStringLiteral("lblInfoType"),
                                     QStringLiteral("&Type of information to import:"));
    cbInfoType = new QComboBox(pnlGeneralStep);
    cbInfoType->setObjectName(QStringLiteral("cbInfoType"));
    // The box is at least 24 characters wide, whatever the lengths of the type names.
    cbInfoType->setMinimumContentsLength(24);
    cbInfoType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblInfoType->setBuddy(cbInfoType);

    lblImportToFolder = NewImportFormLabel(pnlGeneralStep, QStringLiteral("lblImportToFolder"),
                                           QStringLiteral("Import t&o group:"));
    tvFolderList = new QTreeWidget(pnlGeneralStep);
    tvFolderList->setObjectName(QStringLiteral("tvFolderList"));
    TFolderUtils::PrepareDialogTree(tvFolderList);
    // Folder captions cannot be renamed in place from this tree.
    tvFolderList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvFolderList->setMinimumHeight(120);
    lblImportToFolder->setBuddy(tvFolderList);

    cbPrivate = new QCheckBox(QStringLiteral("Set the imported records as &private"), pnlGeneralStep);
    cbPrivate->setObjectName(QStringLiteral("cbPrivate"));

    // The progress of reading a long file; it keeps its place while hidden,
    // so that nothing moves when it shows.
    pbReadProgress = new QProgressBar(pnlGeneralStep);
    pbReadProgress->setObjectName(QStringLiteral("pbReadProgress"));
    pbReadProgress->setTextVisible(false);
    QSizePolicy readProgressPolicy = pbReadProgress->sizePolicy();
    readProgressPolicy.setRetainSizeWhenHidden(true);
    pbReadProgress->setSizePolicy(readProgressPolicy);
    // Half the bar's natural height, but never below 8 pixels: a hint of 24 gives 12, a hint of 14
    // gives 7, raised to 8.
    pbReadProgress->setMaximumHeight(qMax(8, pbReadProgress->sizeHint().height() / 2));
    pbReadProgress->hide();

    auto *file = new QHBoxLayout;
    file->setSpacing(4);
    // The edit takes the spare width; the browse button keeps its fixed width.
    file->addWidget(edtImportFile, 1);
    file->addWidget(btnBrowseFile);
    auto *type = new QHBoxLayout;
    type->addWidget(cbInfoType);
    // The stretch keeps the type box at its own width instead of the full row.
    type->addStretch();

    auto *layout = new QVBoxLayout(pnlGeneralStep);
    // Zero margins because the form's outer layout already supplies them around the stack.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblImportFile);
    layout->addLayout(file);
    layout->addWidget(pbReadProgress);
    layout->addWidget(lblInfoType);
    layout->addLayout(type);
    layout->addSpacing(8);
    layout->addWidget(lblImportToFolder);
    // The folder tree takes the extra height of the step.
    layout->addWidget(tvFolderList, 1);
    layout->addWidget(cbPrivate);
}

void TImportForm::CreateFieldMappingStep()
{
    pnlFieldMappingStep = new QWidget(this);
    pnlFieldMappingStep->setObjectName(QStringLiteral("pnlFieldMappingStep"));

    lblFieldMap = NewImportFormLabel(pnlFieldMappingStep, QStringLiteral("lblFieldMap"), QStringLiteral("Field &mapping:"));
    lvFieldMapping = new QTreeWidget(pnlFieldMappingStep);
    lvFieldMapping->setObjectName(QStringLiteral("lvFieldMapping"));
    // Two columns, indexed by CSourceFieldColumn and CTargetFieldColumn.
    lvFieldMapping->setColumnCount(2);
    lvFieldMapping->setHeaderLabels({QStringLiteral("Source Field"), QStringLiteral("Target Field")});
    // A flat list: no root decoration and no expanding of rows.
    lvFieldMapping->setRootIsDecorated(false);
    lvFieldMapping->setItemsExpandable(false);
    lvFieldMapping->setUniformRowHeights(true);
    lvFieldMapping->setAllColumnsShowFocus(true);
    // One row at a time, selected whole, so the source label and target box below describe a
    // single column.
    lvFieldMapping->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFieldMapping->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No editing in place: a target is changed through cbTargetFieldList or the field menu.
    lvFieldMapping->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list opens no context menu of its own; pmFieldMapping is opened through
    // PopupFieldMappingMenu.
    lvFieldMapping->setContextMenuPolicy(Qt::NoContextMenu);
    lvFieldMapping->header()->setSectionsMovable(false);
    // The source column starts 200 pixels wide and the target column fills the rest.
    lvFieldMapping->header()->setStretchLastSection(true);
    lvFieldMapping->setColumnWidth(CSourceFieldColumn, 200);
    lvFieldMapping->setMinimumHeight(140);
    lblFieldMap->setBuddy(lvFieldMapping);

    lblSourceFieldNameTitle = NewImportFormLabel(pnlFieldMappingStep, QStringLiteral("lblSourceFieldNameTitle"),
                                                 QStringLiteral("Source Field:"));
    lblSourceFieldName = NewImportFormValueLabel(pnlFieldMappingStep, QStringLiteral("lblSourceFieldName"));
    lblTargetFieldNameTitle = NewImportFormLabel(pnlFieldMappingStep, QStringLiteral("lblTargetFieldNameTitle"),
                                                 QStringLiteral("&Target Field:"));
    cbTargetFieldList = new QComboBox(pnlFieldMappingStep);
    cbTargetFieldList->setObjectName(QStringLiteral("cbTargetFieldList"));
    cbTargetFieldList->setMinimumContentsLength(24);
    cbTargetFieldList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Up to 20 targets are visible before the drop-down scrolls.
    cbTargetFieldList->setMaxVisibleItems(20);
    lblTargetFieldNameTitle->setBuddy(cbTargetFieldList);
    btnRestoreFieldMappingAsDefault = NewImportFormButton(pnlFieldMappingStep,
                                                          QStringLiteral("btnRestoreFieldMappingAsDefault"));
    SetButtonAction(btnRestoreFieldMappingAsDefault, actRestoreFieldMappingAsDefault);

    // The menu is owned by the form and gets no items here.
    pmFieldMapping = new QMenu(this);
    pmFieldMapping->setObjectName(QStringLiteral("pmFieldMapping"));

    // Row 0 spans the source name over columns 1 and 2; in row 1 the empty stretching column 2
    // pushes the reset button to the right edge in column 3.
    auto *target = new QGridLayout;
    target->addWidget(lblSourceFieldNameTitle, 0, 0);
    target->addWidget(lblSourceFieldName, 0, 1, 1, 2);
    target->addWidget(lblTargetFieldNameTitle, 1, 0);
    target->addWidget(cbTargetFieldList, 1, 1);
    target->addWidget(btnRestoreFieldMappingAsDefault, 1, 3);
    target->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(pnlFieldMappingStep);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblFieldMap);
    layout->addWidget(lvFieldMapping, 1);
    layout->addSpacing(4);
    layout->addLayout(target);
}

void TImportForm::CreateImportingStep()
{
    pnlImportingStep = new QWidget(this);
    pnlImportingStep->setObjectName(QStringLiteral("pnlImportingStep"));

    lblImportingPrompt = NewImportFormLabel(pnlImportingStep, QStringLiteral("lblImportingPrompt"),
                                            QStringLiteral("Please wait while the application imports data..."));
    lblImportingPrompt->setWordWrap(true);
    // The prompt starts hidden; it keeps its space because of the size policy set below.
    lblImportingPrompt->hide();
    lblImportingFileNameTitle = NewImportFormLabel(pnlImportingStep, QStringLiteral("lblImportingFileNameTitle"),
                                                   QStringLiteral("Import from:"));
    lblImportingFileName = NewImportFormValueLabel(pnlImportingStep, QStringLiteral("lblImportingFileName"));
    lblImportToFolderNameTitle = NewImportFormLabel(pnlImportingStep, QStringLiteral("lblImportToFolderNameTitle"),
                                                    QStringLiteral("Import to:"));
    lblImportToFolderName = NewImportFormValueLabel(pnlImportingStep, QStringLiteral("lblImportToFolderName"));
    lblRecordCountTitle = NewImportFormLabel(pnlImportingStep, QStringLiteral("lblRecordCountTitle"),
                                             QStringLiteral("Total records to import:"));
    lblRecordCount = NewImportFormValueLabel(pnlImportingStep, QStringLiteral("lblRecordCount"));
    pbProgress = new QProgressBar(pnlImportingStep);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setTextVisible(false);
    // The prompt and the bar keep their places while hidden, so that
    // nothing moves when the import starts.
    for (QWidget *widget : {static_cast<QWidget *>(lblImportingPrompt), static_cast<QWidget *>(pbProgress)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    // Hidden after the policy is set, so its space is already reserved.
    pbProgress->hide();

    auto *file = new QHBoxLayout;
    file->addWidget(lblImportingFileNameTitle);
    file->addWidget(lblImportingFileName, 1);
    auto *folder = new QHBoxLayout;
    folder->addWidget(lblImportToFolderNameTitle);
    folder->addWidget(lblImportToFolderName, 1);
    // The count stands 8 pixels right of its title.
    auto *count = new QHBoxLayout;
    // Spacing 8 on this row only; the file and folder rows use the layout's default spacing.
    count->setSpacing(8);
    count->addWidget(lblRecordCountTitle);
    count->addWidget(lblRecordCount, 1);

    auto *layout = new QVBoxLayout(pnlImportingStep);
    layout->setContentsMargins(0, 0, 0, 0);
    // 10 pixels between the rows of the step.
    layout->setSpacing(10);
    layout->addWidget(lblImportingPrompt);
    layout->addLayout(file);
    layout->addLayout(folder);
    layout->addLayout(count);
    layout->addSpacing(8);
    layout->addWidget(pbProgress);
    // The stretch keeps the rows at the top when the dialog grows.
    layout->addStretch();
}

void TImportForm::SetStepTitleAndValueFonts()
{
    // Titles use a bold copy of the form's font; this must run after CreateImportingStep has
    // created the labels.
    QFont bold = font();
    bold.setBold(true);
    for (QLabel *title : {lblImportingFileNameTitle, lblImportToFolderNameTitle, lblRecordCountTitle})
        title->setFont(bold);
    for (QLabel *value : {lblImportingFileName, lblImportToFolderName, lblRecordCount}) {
        // Values use the form's plain font and, through their palette, a purple text colour of RGB
        // 128, 0, 128.
        value->setFont(font());
        QPalette palette = value->palette();
        palette.setColor(QPalette::WindowText, QColor(128, 0, 128));
        value->setPalette(palette);
    }
}
