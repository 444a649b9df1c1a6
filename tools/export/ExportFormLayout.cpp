/*
 * Builds the export form's widgets: six actions, a stacked widget holding the two step pages, and
 * a bottom row of buttons that mirror those actions. CreateControls makes the actions first and
 * then calls CreateGeneralStep and CreateExportingStep, so every widget named in its tab order
 * already exists. Each button is bound to an action through SetButtonAction, so changing an
 * action's text or enabled state updates its button. SetStepTitleAndValueFonts styles the step-2
 * title and value labels and can only run after CreateExportingStep has made them.
 */
#include "tools/export/ExportForm.h"

#include "ui/controls/KwReadOnlyEdit.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Each factory in this namespace parents the new object to AParent, so Qt deletes it with that
// parent, and gives it the object name passed in.
QAction *NewExportFormAction(QWidget *AParent, const QString &AName, const QString &ACaption)
{
    auto *action = new QAction(ACaption, AParent);
    action->setObjectName(AName);
    return action;
}

QPushButton *NewExportFormButton(QWidget *AParent, const QString &AName)
{
    auto *button = new QPushButton(AParent);
    button->setObjectName(AName);
    return button;
}

QRadioButton *NewExportFormRadio(QWidget *AParent, const QString &AName, const QString &ACaption)
{
    auto *button = new QRadioButton(ACaption, AParent);
    button->setObjectName(AName);
    return button;
}

QLabel *NewExportFormLabel(QWidget *AParent, const QString &AName, const QString &ACaption)
{
    auto *label = new QLabel(ACaption, AParent);
    label->setObjectName(AName);
    return label;
}

// The value labels of step 2 show file names as they are.
QLabel *NewExportFormValueLabel(QWidget *AParent, const QString &AName)
{
    QLabel *label = NewExportFormLabel(AParent, AName, QString());
    // Plain text keeps a path that looks like markup from being rendered as rich text, and mouse
    // selection lets the user copy the value.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// Binds a button to an action and can be called again to rebind it. All clicked connections of the
// button are dropped first, including any made outside this method. The changed connection of the
// action stored in the "exportFormAction" property is dropped too, so the old action neither fires
// from the button nor keeps updating it.
void TExportForm::SetButtonAction(QPushButton *AButton, QAction *AAction)
{
    QObject::disconnect(AButton, &QPushButton::clicked, nullptr, nullptr);
    const QVariant previous = AButton->property("exportFormAction");
    if (auto *old = previous.value<QAction *>())
        QObject::disconnect(old, &QAction::changed, AButton, nullptr);
    // Remembers the bound action so the next call can find and disconnect it.
    AButton->setProperty("exportFormAction", QVariant::fromValue(AAction));
    // Text and enabled state are copied once here because the changed signal only reports later
    // edits.
    AButton->setText(AAction->text());
    AButton->setEnabled(AAction->isEnabled());
    QObject::connect(AButton, &QPushButton::clicked, AAction, &QAction::trigger);
    // AButton is the connection context, so the lambda is disconnected when the button is
    // destroyed.
    QObject::connect(AAction, &QAction::changed, AButton, [AButton, AAction] {
        AButton->setEnabled(AAction->isEnabled());
        AButton->setText(AAction->text());
    });
}

void TExportForm::CreateControls()
{
    // A "&" in a caption marks the mnemonic letter.
    actBrowseFile = NewExportFormAction(this, QStringLiteral("actBrowseFile"), QStringLiteral("&..."));
    actPrevStep = NewExportFormAction(this, QStringLiteral("actPrevStep"), QStringLiteral("< &Back"));
    actNextStep = NewExportFormAction(this, QStringLiteral("actNextStep"), QStringLiteral("&Next >"));
    actStartExport = NewExportFormAction(this, QStringLiteral("actStartExport"), QStringLiteral("&Export"));
    actCancel = NewExportFormAction(this, QStringLiteral("actCancel"), QStringLiteral("Cancel"));
    actClose = NewExportFormAction(this, QStringLiteral("actClose"), QStringLiteral("&Close"));

    stkSteps = new QStackedWidget(this);
    stkSteps->setObjectName(QStringLiteral("stkSteps"));
    // Both pages are built before they are added, so page index 0 is the general step and index 1
    // is the exporting step.
    CreateGeneralStep();
    CreateExportingStep();
    stkSteps->addWidget(pnlGeneralStep);
    stkSteps->addWidget(pnlExportingStep);

    btnPrevStep = NewExportFormButton(this, QStringLiteral("btnPrevStep"));
    btnNextStep = NewExportFormButton(this, QStringLiteral("btnNextStep"));
    btnStartExport = NewExportFormButton(this, QStringLiteral("btnStartExport"));
    btnCancel = NewExportFormButton(this, QStringLiteral("btnCancel"));
    SetButtonAction(btnPrevStep, actPrevStep);
    SetButtonAction(btnNextStep, actNextStep);
    SetButtonAction(btnStartExport, actStartExport);
    SetButtonAction(btnCancel, actCancel);

    // A sunken horizontal line separates the pages from the button row.
    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);

    // The leading stretch pushes the buttons to the right, and the 8-pixel gaps set Back/Next
    // apart from Export and Cancel.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrevStep);
    buttons->addWidget(btnNextStep);
    buttons->addSpacing(8);
    buttons->addWidget(btnStartExport);
    buttons->addSpacing(8);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the pages all spare height, so the separator and buttons stay at the
    // bottom.
    layout->addWidget(stkSteps, 1);
    layout->addWidget(bevel);
    layout->addLayout(buttons);

    // The chain runs through the widgets of both pages and ends at the buttons. Each widget named
    // here must already exist, which holds because both step builders ran above.
    setTabOrder(edtExportToFile, btnBrowseFile);
    setTabOrder(btnBrowseFile, rbExportToCSV);
    setTabOrder(rbExportToCSV, rbExportToHtml);
    setTabOrder(rbExportToHtml, cbIncludeComment);
    setTabOrder(cbIncludeComment, rbExportCurrentView);
    setTabOrder(rbExportCurrentView, rbExportSelectedRecords);
    setTabOrder(rbExportSelectedRecords, rbExportCurrentFolder);
    setTabOrder(rbExportCurrentFolder, rbExportCurrentFolderAndSubFolders);
    setTabOrder(rbExportCurrentFolderAndSubFolders, rbExportAllInfo);
    setTabOrder(rbExportAllInfo, cbViewExportedFileAfterDone);
    setTabOrder(cbViewExportedFileAfterDone, btnPrevStep);
    setTabOrder(btnPrevStep, btnNextStep);
    setTabOrder(btnNextStep, btnStartExport);
    setTabOrder(btnStartExport, btnCancel);

    setSizeGripEnabled(true);
    // The minimum size is smaller than the starting size, so the user can shrink the form with the
    // size grip, but only down to 420 by 360.
    setMinimumSize(420, 360);
    resize(460, 380);
}

void TExportForm::CreateGeneralStep()
{
    pnlGeneralStep = new QWidget(this);
    pnlGeneralStep->setObjectName(QStringLiteral("pnlGeneralStep"));

    gbExportTo = new QGroupBox(QStringLiteral("Export &to"), pnlGeneralStep);
    gbExportTo->setObjectName(QStringLiteral("gbExportTo"));
    // Filled only through "..." (or Next on an empty box).
    edtExportToFile = new TkwReadOnlyEdit(gbExportTo);
    edtExportToFile->setObjectName(QStringLiteral("edtExportToFile"));
    // The browse button takes its caption and enabled state from actBrowseFile, which is created
    // in CreateControls before this runs.
    btnBrowseFile = NewExportFormButton(gbExportTo, QStringLiteral("btnBrowseFile"));
    SetButtonAction(btnBrowseFile, actBrowseFile);
    // The button is made nearly square from the taller of the two height hints plus 8 pixels. For
    // example, heights of 22 and 24 give a width of 32.
    btnBrowseFile->setFixedWidth(qMax(btnBrowseFile->sizeHint().height(), edtExportToFile->sizeHint().height()) + 8);
    rbExportToCSV = NewExportFormRadio(gbExportTo, QStringLiteral("rbExportToCSV"), QStringLiteral("&CSV file"));
    // CSV is the default. These two radios share gbExportTo as their parent, so they are mutually
    // exclusive only with each other and not with the range radios.
    rbExportToCSV->setChecked(true);
    rbExportToHtml = NewExportFormRadio(gbExportTo, QStringLiteral("rbExportToHtml"), QStringLiteral("&HTML file"));
    cbIncludeComment = new QCheckBox(QStringLiteral("&Include comment information"), gbExportTo);
    cbIncludeComment->setObjectName(QStringLiteral("cbIncludeComment"));
    // Starts hidden. Without a retain-size policy, its slot in the row collapses while it is
    // hidden.
    cbIncludeComment->hide();

    auto *file = new QHBoxLayout;
    file->setSpacing(4);
    file->addWidget(edtExportToFile, 1);
    file->addWidget(btnBrowseFile);
    auto *formats = new QHBoxLayout;
    formats->addWidget(rbExportToCSV);
    formats->addWidget(rbExportToHtml);
    formats->addWidget(cbIncludeComment);
    formats->addStretch();
    auto *to = new QVBoxLayout(gbExportTo);
    to->addLayout(file);
    to->addLayout(formats);

    // No range radio is checked here, so until one is checked elsewhere none of them is selected.
    gbExportRange = new QGroupBox(QStringLiteral("Export &Range"), pnlGeneralStep);
    gbExportRange->setObjectName(QStringLiteral("gbExportRange"));
    rbExportCurrentView = NewExportFormRadio(gbExportRange, QStringLiteral("rbExportCurrentView"),
                                             QStringLiteral("All records in current &view"));
    rbExportSelectedRecords = NewExportFormRadio(gbExportRange, QStringLiteral("rbExportSelectedRecords"),
                                                 QStringLiteral("Se&lected records in current view"));
    rbExportCurrentFolder = NewExportFormRadio(gbExportRange, QStringLiteral("rbExportCurrentFolder"),
                                               QStringLiteral("All records in current gr&oup"));
    rbExportCurrentFolderAndSubFolders =
        NewExportFormRadio(gbExportRange, QStringLiteral("rbExportCurrentFolderAndSubFolders"),
                           QStringLiteral("All records in current group and all &subgroups"));
    rbExportAllInfo = NewExportFormRadio(gbExportRange, QStringLiteral("rbExportAllInfo"), QStringLiteral("&All Records"));
    auto *range = new QVBoxLayout(gbExportRange);
    for (QRadioButton *button : {rbExportCurrentView, rbExportSelectedRecords, rbExportCurrentFolder,
                                 rbExportCurrentFolderAndSubFolders, rbExportAllInfo})
        range->addWidget(button);

    auto *layout = new QVBoxLayout(pnlGeneralStep);
    // Zero margins stop the page from adding its own border inside the form's layout.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gbExportTo);
    layout->addSpacing(4);
    layout->addWidget(gbExportRange);
    // The trailing stretch keeps both group boxes at the top when the form grows.
    layout->addStretch();
}

void TExportForm::CreateExportingStep()
{
    pnlExportingStep = new QWidget(this);
    pnlExportingStep->setObjectName(QStringLiteral("pnlExportingStep"));

    lblExportingPrompt = NewExportFormLabel(pnlExportingStep, QStringLiteral("lblExportingPrompt"),
                                            QStringLiteral("Please wait while the application exports data..."));
    lblExportingPrompt->setWordWrap(true);
    lblExportingPrompt->hide();
    lblExportToFileNameTitle =
        NewExportFormLabel(pnlExportingStep, QStringLiteral("lblExportToFileNameTitle"), QStringLiteral("Export to:"));
    lblExportToFileName = NewExportFormValueLabel(pnlExportingStep, QStringLiteral("lblExportToFileName"));
    lblExportDataFromDescriptionTitle = NewExportFormLabel(
        pnlExportingStep, QStringLiteral("lblExportDataFromDescriptionTitle"), QStringLiteral("Export range:"));
    lblExportDataFromDescription =
        NewExportFormValueLabel(pnlExportingStep, QStringLiteral("lblExportDataFromDescription"));
    lblRecordCountTitle = NewExportFormLabel(pnlExportingStep, QStringLiteral("lblRecordCountTitle"),
                                             QStringLiteral("Total records to export:"));
    lblRecordCount = NewExportFormValueLabel(pnlExportingStep, QStringLiteral("lblRecordCount"));
    pbProgress = new QProgressBar(pnlExportingStep);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setTextVisible(false);
    // The static_casts give the initializer list one element type. Retaining size while hidden
    // means showing the prompt or the progress bar later does not shift the rows around them.
    for (QWidget *widget : {static_cast<QWidget *>(lblExportingPrompt), static_cast<QWidget *>(pbProgress)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    // Hidden only after the policy is set, so its space is already reserved.
    pbProgress->hide();
    cbViewExportedFileAfterDone = new QCheckBox(QStringLiteral("&View the target file after export is complete"),
                                                pnlExportingStep);
    cbViewExportedFileAfterDone->setObjectName(QStringLiteral("cbViewExportedFileAfterDone"));

    auto *file = new QHBoxLayout;
    file->addWidget(lblExportToFileNameTitle);
    file->addWidget(lblExportToFileName, 1);
    auto *range = new QHBoxLayout;
    range->addWidget(lblExportDataFromDescriptionTitle);
    range->addWidget(lblExportDataFromDescription, 1);
    // The count stands 8 pixels right of its title.
    auto *count = new QHBoxLayout;
    count->setSpacing(8);
    count->addWidget(lblRecordCountTitle);
    count->addWidget(lblRecordCount, 1);

    auto *layout = new QVBoxLayout(pnlExportingStep);
    layout->setContentsMargins(0, 0, 0, 0);
    // Rows sit 10 pixels apart, with an extra 8 pixels before the progress bar.
    layout->setSpacing(10);
    layout->addWidget(lblExportingPrompt);
    layout->addLayout(file);
    layout->addLayout(range);
    layout->addLayout(count);
    layout->addSpacing(8);
    layout->addWidget(pbProgress);
    // The stretch pins the view-after-export check box to the bottom of the page.
    layout->addStretch();
    layout->addWidget(cbViewExportedFileAfterDone);
}

// Titles get a bold copy of the form's font. Values get the form's font and purple (128, 0, 128)
// as their text color. The fonts are set explicitly, so later changes to the form's font no longer
// reach these labels.
void TExportForm::SetStepTitleAndValueFonts()
{
    QFont bold = font();
    bold.setBold(true);
    for (QLabel *title : {lblExportToFileNameTitle, lblExportDataFromDescriptionTitle, lblRecordCountTitle})
        title->setFont(bold);
    for (QLabel *value : {lblExportToFileName, lblExportDataFromDescription, lblRecordCount}) {
        value->setFont(font());
        QPalette palette = value->palette();
        palette.setColor(QPalette::WindowText, QColor(128, 0, 128));
        value->setPalette(palette);
    }
}
