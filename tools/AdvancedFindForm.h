#pragma once

#include "datafile/options/OptionsObserver.h"
#include "foundation/i18n/AppLanguageChangedListener.h"
#include "persistence/views/FindTypes.h"
#include "shell/infoview/FindExecutor.h"
#include "ui/forms/KwBaseForm.h"

#include <QtCore/QStringList>

class IFindFieldInfoProvider;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TInfoObjectClass;
class TkwDateEdit;
class TkwGroupLine;

// Where a search panel stands: before it is set up, waiting for a search,
// searching, or showing the count of the last search.
enum TFindState { fsNoInit, fsNewSearch, fsInSearching, fsSearchCompleted };

// The search panel at the top of a search page: a text condition on a group
// of text columns and a date condition on a group of date columns, joined by
// AND or OR. "Find Now" (or Enter in the text box) turns them into a search
// and its WHERE text and hands both to the page, which runs the query; the
// prompt line below tells the state of the search. The panel knows nothing
// of queries: its page offers the field groups (IFindFieldInfoProvider)
// and runs or clears searches (IFindExecutor).
//
// Made through CreateForm with the page as owner; the page places it below
// its caption strip and calls Initialize once.
class TAdvancedFindForm : public TkwBaseForm, public IAppLanguageChangedListener, private IOptionsObserver
{
    Q_OBJECT

public:
    explicit TAdvancedFindForm(QWidget *AOwner = nullptr);
    ~TAdvancedFindForm() override;

    // AInfoClass is absent for a search over every record type; the
    // provider and the executor (the page) are not owned. ADefaultTextCondition
    // goes into the text box.
    void Initialize(const TInfoObjectClass *AInfoClass, IFindFieldInfoProvider *AFindFieldInfoProvider,
                    IFindExecutor *AFindExecutor, const QString &ADefaultTextCondition);

    // The WHERE text of a search: the text part (the text condition ORed
    // with the conditions on the record class's abbreviation columns) and
    // the date part, joined as the search says; columns never searched are
    // left out. Empty when neither part applies or no data file is open.
    QString GetConditionSQL(const TFindCondition &ACondition) const;
    // The search as the controls state it now.
    TFindCondition GetFindCondition() const;

    TFindState FindState() const { return FFindState; }
    int FindResultRecordCount() const { return FFindResultRecordCount; }
    // The text the prompt line shows for the state.
    QString PromptText() const;

    // The actions.
    void actFindExecute();
    void actClearConditionsExecute();
    void actNewSearchExecute();
    void actRefreshResultsExecute();

    // --- IAppLanguageChangedListener
    void AppLanguageChanged() override;

    // --- Design-time parts
    QTabWidget *pcCondition = nullptr;
    QWidget *tsGeneralCondition = nullptr;
    QWidget *tsAdvanced = nullptr;
    TkwGroupLine *glText = nullptr;
    QLabel *lblTextField = nullptr;
    QComboBox *cbTextField = nullptr;
    QLabel *lblTextConditionKind = nullptr;
    QComboBox *cbTextConditionKind = nullptr;
    QComboBox *edtTextConditionValue = nullptr;
    TkwGroupLine *glDate = nullptr;
    QLabel *lblDateField = nullptr;
    QComboBox *cbDateField = nullptr;
    QLabel *lblDateConditionKind = nullptr;
    QComboBox *cbDateConditionKind = nullptr;
    TkwDateEdit *edtDateConditionValue = nullptr;
    QRadioButton *rbAndCondition = nullptr;
    QRadioButton *rbOrCondition = nullptr;
    QAction *actFind = nullptr;
    QAction *actClearConditions = nullptr;
    QAction *actNewSearch = nullptr;
    QAction *actRefreshResults = nullptr;
    QPushButton *btnFind = nullptr;
    QPushButton *btnClearConditions = nullptr;
    QLabel *pnlPrompt = nullptr;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateControls();
    void SetTexts();
    // Enter in the text box: the search runs and the key goes no further.
    bool edtTextConditionValueKeyDown(QKeyEvent *AEvent);
    // Enter in the date box runs the search as in the text box.
    bool edtDateConditionValueKeyDown(QKeyEvent *AEvent);
    void cbTextConditionKindPropertiesEditValueChanged();
    void cbDateConditionKindPropertiesEditValueChanged();
    void LoadFindFieldInfos();
    void FillTextFieldList();
    void FillConditionKindLists();
    void ClearConditions();
    void DoNewSearch(bool AClearResults);
    // Runs the search; AFocusAfter: the text box takes the focus afterwards.
    void DoFind(bool AFocusAfter);
    void SetFindState(TFindState AValue);
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;
    void ListenToOptions(bool AListen);

    TFindState FFindState = fsNoInit;
    int FFindResultRecordCount = 0;
    // The record class searched; nullptr over every record type.
    const TInfoObjectClass *FInfoClass = nullptr;
    IFindExecutor *FFindExecutor = nullptr;
    IFindFieldInfoProvider *FFindFieldInfoProvider = nullptr;
    QStringList FAbbrFieldNames;
    TFindFieldInfoDynArray FTextFieldInfos;
    TFindFieldInfoDynArray FDateFieldInfos;
    bool FHasAddedOnOptionsModifiedEvent = false;
};
