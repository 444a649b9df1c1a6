/*
 * Turns the panel's controls into a TFindCondition, turns that into WHERE text, and hands both to
 * the executor page, which runs the query. Initialize fills the field lists from the provider and
 * the kind lists from TFindUtils, clears the controls and starts a new search. DoFind then moves
 * the state from fsInSearching to fsSearchCompleted, and each state change rewrites the prompt
 * line. The recent search texts are loaded into the text box on construction and saved from it on
 * destruction. Language changes refill the lists, and searches over contacts also refill the text
 * field list when contact options change.
 */
#include "tools/AdvancedFindForm.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/dates/CxUtils.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/options/MRUItemsManager.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/views/FindConditions.h"
#include "persistence/views/FindUtils.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "records/contacts/Contact.h"
#include "records/core/InfoObject.h"
#include "records/core/VxFindUtils.h"
#include "shell/infoview/FindFieldInfoProvider.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/dates/KwDateEditTypes.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

// Refills a combo box from a tagged list, keeping its selected index when
// the new list still has it.
void FillAdvancedFindCombo(QComboBox *ABox, const TFindListItems &AItems)
{
    // The index is read before clear() resets it. The blocker keeps the refill, including the
    // final setCurrentIndex, from firing currentIndexChanged, so the kind boxes' visibility
    // handlers do not run here.
    const int index = ABox->currentIndex();
    const QSignalBlocker blocker(ABox);
    ABox->clear();
    for (const TFindListItem &item : AItems)
        ABox->addItem(item.Text, item.Tag);
    // If the old index no longer fits, selection falls back to the first item. For example, a box
    // at index 3 refilled with two items shows index 0, and an empty list leaves -1.
    ABox->setCurrentIndex(index >= 0 && index < ABox->count() ? index : (ABox->count() > 0 ? 0 : -1));
}

// The combo box's items as a tagged list.
TFindListItems AdvancedFindComboItems(const QComboBox *ABox)
{
    // Each tag is read back with toInt(), so an item without int data reads as 0.
    TFindListItems items;
    for (int i = 0; i < ABox->count(); ++i)
        items.append({ABox->itemText(i), ABox->itemData(i).toInt()});
    return items;
}

// Blanks and control characters off both ends.
QString TrimAdvancedFindText(const QString &AText)
{
    // Any code unit at or below 32 counts as blank, which covers spaces, tabs, line breaks and
    // other controls. For example, "\t abc \n" becomes "abc". Blanks inside the text stay.
    qsizetype start = 0;
    qsizetype end = AText.size();
    while (start < end && AText.at(start).unicode() <= 32)
        ++start;
    while (end > start && AText.at(end - 1).unicode() <= 32)
        --end;
    return AText.mid(start, end - start);
}

} // namespace

TAdvancedFindForm::TAdvancedFindForm(QWidget *AOwner)
    : TkwBaseForm(AOwner)
{
    // With an owner the form is embedded as a child widget rather than a window. Without one it
    // shows with no frame.
    if (AOwner)
        setParent(AOwner, Qt::Widget);
    else
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("AdvancedFindForm"));
    // The controls must exist before SetTexts captions them and before the recent texts fill the
    // text box.
    CreateControls();
    SetTexts();
    // The state is set directly rather than through SetFindState, so the prompt line stays blank
    // until Initialize starts a new search.
    FFindState = fsNoInit;
    QStringList texts;
    TMRUItemsManager::LoadMRUFindTexts(texts);
    edtTextConditionValue->addItems(texts);
    // The recent texts only fill the drop-down. Clearing the index and the edit text keeps the
    // first of them from appearing as the search text.
    edtTextConditionValue->setCurrentIndex(-1);
    edtTextConditionValue->setEditText(QString());
    // When no language manager is returned, the form gets no AppLanguageChanged calls.
    if (TkwMultiLang *multiLang = TkwMultiLang::Sole(false))
        multiLang->RegisterAppLanguageChangedListener(this);
}

TAdvancedFindForm::~TAdvancedFindForm()
{
    if (TkwMultiLang *multiLang = TkwMultiLang::Sole(false))
        multiLang->UnRegisterAppLanguageChangedListener(this);
    // Detaches from the options manager only if Initialize attached it.
    ListenToOptions(false);
    // Every item in the drop-down, in order, is saved as the recent search texts.
    QStringList texts;
    for (int i = 0; i < edtTextConditionValue->count(); ++i)
        texts.append(edtTextConditionValue->itemText(i));
    TMRUItemsManager::TrySaveMRUItems(TMRUItemsManager::FindTexts, texts);
}

bool TAdvancedFindForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Both the combo box and its line edit are watched because the focus may sit on either of
    // them.
    if ((AWatched == edtTextConditionValue || AWatched == edtTextConditionValue->lineEdit())
        && AEvent->type() == QEvent::KeyPress)
        return edtTextConditionValueKeyDown(static_cast<QKeyEvent *>(AEvent));
    if (AWatched == edtDateConditionValue && AEvent->type() == QEvent::KeyPress)
        return edtDateConditionValueKeyDown(static_cast<QKeyEvent *>(AEvent));
    return TkwBaseForm::eventFilter(AWatched, AEvent);
}

bool TAdvancedFindForm::edtTextConditionValueKeyDown(QKeyEvent *AEvent)
{
    if (AEvent->key() != Qt::Key_Return && AEvent->key() != Qt::Key_Enter)
        return false;
    if (edtTextConditionValue->view()->isVisible())
        return false;  // Enter picks the drop-down's item
    // DoFind(true) puts the focus back in the text box once the search is done.
    DoFind(true);
    return true;
}

bool TAdvancedFindForm::edtDateConditionValueKeyDown(QKeyEvent *AEvent)
{
    // The date box has read what was typed when its Enter reaches the box
    // around it (an open drop-down calendar keeps its own keys).
    if (AEvent->key() != Qt::Key_Return && AEvent->key() != Qt::Key_Enter)
        return false;
    DoFind(true);
    return true;
}

void TAdvancedFindForm::Initialize(const TInfoObjectClass *AInfoClass, IFindFieldInfoProvider *AFindFieldInfoProvider,
                                   IFindExecutor *AFindExecutor, const QString &ADefaultTextCondition)
{
    // A null AInfoClass keeps the earlier FInfoClass and abbreviation names. The global search
    // page always passes null, so it has no abbreviation columns.
    if (AInfoClass) {
        FAbbrFieldNames = AInfoClass->GetAbbrFieldNames();
        FInfoClass = AInfoClass;
    }
    FFindExecutor = AFindExecutor;
    FFindFieldInfoProvider = AFindFieldInfoProvider;
    // The lists must be filled before ClearConditions picks their first entries and default kinds.
    LoadFindFieldInfos();
    ClearConditions();
    // The default text is set after ClearConditions, which would otherwise blank it.
    edtTextConditionValue->setEditText(ADefaultTextCondition);
    // DoNewSearch(false) leaves the executor's results untouched. It only zeroes the count and
    // shows the new-search prompt.
    DoNewSearch(false);
    // Only a search over contacts follows option changes. A repeated call with the current setting
    // does nothing.
    ListenToOptions(FInfoClass && FInfoClass->InheritsFrom(TContact::ClassType()));
}

void TAdvancedFindForm::LoadFindFieldInfos()
{
    // Without a provider both info arrays are empty, and so are both field boxes.
    FTextFieldInfos = FFindFieldInfoProvider ? FFindFieldInfoProvider->GetFindFieldInfos(fdkText)
                                             : TFindFieldInfoDynArray();
    FDateFieldInfos = FFindFieldInfoProvider ? FFindFieldInfoProvider->GetFindFieldInfos(fdkDateTime)
                                             : TFindFieldInfoDynArray();
    TFindListItems items;
    TFindUtils::FillFindFieldList(FTextFieldInfos, items);
    FillAdvancedFindCombo(cbTextField, items);
    TFindUtils::FillFindFieldList(FDateFieldInfos, items);
    FillAdvancedFindCombo(cbDateField, items);
    // The kind lists are refilled here too, so a language change that comes through this method
    // also gets new kind captions.
    FillConditionKindLists();
}

// Refreshes only the text field infos and their box; the date list is kept. OptionsModified uses
// it for contact option changes.
void TAdvancedFindForm::FillTextFieldList()
{
    FTextFieldInfos = FFindFieldInfoProvider ? FFindFieldInfoProvider->GetFindFieldInfos(fdkText)
                                             : TFindFieldInfoDynArray();
    TFindListItems items;
    TFindUtils::FillFindFieldList(FTextFieldInfos, items);
    FillAdvancedFindCombo(cbTextField, items);
}

void TAdvancedFindForm::FillConditionKindLists()
{
    TFindListItems items;
    TFindUtils::FillTextConditionKindList(items);
    FillAdvancedFindCombo(cbTextConditionKind, items);
    TFindUtils::FillDateConditionKindList(items);
    FillAdvancedFindCombo(cbDateConditionKind, items);
    // FillAdvancedFindCombo blocked currentIndexChanged, so the value boxes' visibility is brought
    // up to date by hand.
    cbTextConditionKindPropertiesEditValueChanged();
    cbDateConditionKindPropertiesEditValueChanged();
}

void TAdvancedFindForm::ClearConditions()
{
    if (cbTextField->count() > 0)
        cbTextField->setCurrentIndex(0);
    // The default kind is looked up by its value, not by position, so it does not depend on the
    // order of the list.
    cbTextConditionKind->setCurrentIndex(
        TFindUtils::IndexOfTextConditionKind(AdvancedFindComboItems(cbTextConditionKind), txtckContains));
    edtTextConditionValue->setEditText(QString());
    if (cbDateField->count() > 0)
        cbDateField->setCurrentIndex(0);
    cbDateConditionKind->setCurrentIndex(
        TFindUtils::IndexOfDateConditionKind(AdvancedFindComboItems(cbDateConditionKind), dtckAny));
    edtDateConditionValue->SetDateIsNull(true);
    edtTextConditionValue->setFocus();
}

void TAdvancedFindForm::cbTextConditionKindPropertiesEditValueChanged()
{
    const int index = cbTextConditionKind->currentIndex();
    // The value box hides when the kind is txtckAny or nothing is selected, because such a
    // condition takes no value.
    edtTextConditionValue->setVisible(
        index >= 0 && TFindUtils::GetTextConditionKind(AdvancedFindComboItems(cbTextConditionKind), index) != txtckAny);
}

void TAdvancedFindForm::cbDateConditionKindPropertiesEditValueChanged()
{
    const int index = cbDateConditionKind->currentIndex();
    edtDateConditionValue->setVisible(
        index >= 0 && TFindUtils::GetDateConditionKind(AdvancedFindComboItems(cbDateConditionKind), index) != dtckAny);
}

// Each combo index maps through its item tag either to a kind or to an index into the field-info
// array. An info index outside the array leaves the field names empty.
TFindCondition TAdvancedFindForm::GetFindCondition() const
{
    TFindCondition condition;
    const int textField = cbTextField->currentIndex();
    if (textField >= 0) {
        const int info = TFindUtils::GetFindFieldInfoIndex(AdvancedFindComboItems(cbTextField), textField);
        if (info >= 0 && info < FTextFieldInfos.size())
            condition.TextFieldNames = FTextFieldInfos.at(info).FieldNames;
    }
    const int textKind = cbTextConditionKind->currentIndex();
    // With nothing selected the kind becomes txtckAny, which GetConditionSQL skips.
    condition.TextConditionKind = textKind >= 0 ? TFindUtils::GetTextConditionKind(
                                                      AdvancedFindComboItems(cbTextConditionKind), textKind)
                                                : txtckAny;
    // The text is read even while its box is hidden. GetConditionSQL ignores it when the kind is
    // txtckAny.
    condition.TextConditionValue = TrimAdvancedFindText(edtTextConditionValue->currentText());
    const int dateField = cbDateField->currentIndex();
    if (dateField >= 0) {
        const int info = TFindUtils::GetFindFieldInfoIndex(AdvancedFindComboItems(cbDateField), dateField);
        if (info >= 0 && info < FDateFieldInfos.size())
            condition.DateFieldNames = FDateFieldInfos.at(info).FieldNames;
    }
    const int dateKind = cbDateConditionKind->currentIndex();
    condition.DateConditionKind = dateKind >= 0 ? TFindUtils::GetDateConditionKind(
                                                      AdvancedFindComboItems(cbDateConditionKind), dateKind)
                                                : dtckAny;
    // A null date box gives NullDateTime, which GetConditionSQL treats as no date condition.
    condition.DateConditionValue =
        edtDateConditionValue->DateIsNull() ? NullDateTime : edtDateConditionValue->Date();
    // rbAndCondition starts checked, so AND is the default.
    condition.ConditionCombinationKind = rbOrCondition->isChecked() ? cckOr : cckAnd;
    return condition;
}

QString TAdvancedFindForm::GetConditionSQL(const TFindCondition &ACondition) const
{
    // With no data file or connection the result is empty text. The global search page's Find then
    // searches nothing.
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    TkwConnectionBase *conn = file ? file->Conn() : nullptr;
    if (!conn)
        return QString();
    // Columns that are not findable are filtered out first. If none remain, the whole text or date
    // part is dropped.
    const QStringList textNames = TVxFindUtils::GetFindableTextFieldNames(ACondition.TextFieldNames);
    const QStringList dateNames = TVxFindUtils::GetFindableDateFieldNames(ACondition.DateFieldNames);
    // The outer composite joins the text part and the date part with the chosen AND or OR. The
    // inner composite ORs the text condition over the columns with the abbreviation matches.
    TFindConditionComposite outer(conn, ACondition.ConditionCombinationKind);
    const QString &text = ACondition.TextConditionValue;
    if (ACondition.TextConditionKind != txtckAny && !text.isEmpty() && !textNames.isEmpty()) {
        auto inner = std::make_unique<TFindConditionComposite>(conn, cckOr);
        inner->AddTextCondition(textNames, ACondition.TextConditionKind, text);
        // The abbreviation columns hold ";"-separated short forms (initials):
        // a text typed as a short form matches one of them, in the case typed.
        if (ACondition.TextConditionKind == txtckStartsWith || ACondition.TextConditionKind == txtckEquals) {
            // Worked example for text "JD": StartsWith builds <many>;JD<many>, which matches when
            // a ";" is directly followed by JD. Equals adds a closing ";", giving
            // <many>;JD;<many>, so only a whole entry JD matches.
            const QString many = conn->GetWildcardOfZeroOrMoreCharacters();
            // The text goes through StrToLikeCondition, and the ESCAPE clause below names the
            // connection's escape character for it.
            QString pattern = many + QLatin1Char(';') + conn->StrToLikeCondition(text, cpSQLOfDB);
            if (ACondition.TextConditionKind == txtckEquals)
                pattern += QLatin1Char(';');
            pattern += many;
            for (const QString &name : textNames) {
                // Only columns listed in FAbbrFieldNames get this match, compared without case.
                // When no info class was given, that list is empty and no column does.
                if (!FAbbrFieldNames.contains(name, Qt::CaseInsensitive))
                    continue;
                inner->AddSimpleCondition(QStringLiteral("%1 LIKE %2 ESCAPE %3")
                                              .arg(name, conn->StrToSQL(pattern),
                                                   conn->StrToSQL(conn->GetEscapeCharacter())));
            }
        }
        // From here the outer composite owns the inner one.
        outer.AddCondition(std::move(inner));
    }
    // The date part needs a kind other than dtckAny, a non-null date and at least one findable
    // date column.
    if (ACondition.DateConditionKind != dtckAny && ACondition.DateConditionValue != NullDateTime &&
        !dateNames.isEmpty())
        outer.AddDateCondition(dateNames, ACondition.DateConditionKind, ACondition.DateConditionValue);
    return outer.AsSQL();
}

void TAdvancedFindForm::actFindExecute()
{
    DoFind(true);
}

void TAdvancedFindForm::actRefreshResultsExecute()
{
    DoFind(false);
}

// The cursor and the searching state are set first. repaint() draws the prompt at once, because
// the query runs on this thread before events are processed again.
void TAdvancedFindForm::DoFind(bool AFocusAfter)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetFindState(fsInSearching);
    repaint();
    {
        // The guard runs at the end of the block, after Find has stored the count, so the
        // completed prompt shows the new count. It also restores the cursor if anything in the
        // block throws; in that case the old count stays.
        const auto completed = qScopeGuard([this] {
            SetFindState(fsSearchCompleted);
            QApplication::restoreOverrideCursor();
        });
        const TFindCondition condition = GetFindCondition();
        if (!condition.TextConditionValue.isEmpty()) {
            // The text joins the box's recently used ones.
            const QSignalBlocker blocker(edtTextConditionValue);
            TcxUtils::SetTextForMRUEdit(edtTextConditionValue, condition.TextConditionValue);
        }
        const QString sql = GetConditionSQL(condition);
        // The executor also gets GetConditionSQL as a callback, so it can build WHERE text for its
        // own variants of the condition. The global page uses this to rewrite the text columns for
        // each record type. Without an executor the count keeps its last value.
        if (FFindExecutor)
            FFindResultRecordCount = FFindExecutor->Find(
                sql, condition, [this](const TFindCondition &ACondition) { return GetConditionSQL(ACondition); });
    }
    if (AFocusAfter) {
        edtTextConditionValue->setFocus();
        if (edtDateConditionValue->isVisible())
            edtDateConditionValue->update();
    }
}

void TAdvancedFindForm::actClearConditionsExecute()
{
    ClearConditions();
}

void TAdvancedFindForm::actNewSearchExecute()
{
    DoNewSearch(true);
}

// Results are cleared only when asked. The count is zeroed either way.
void TAdvancedFindForm::DoNewSearch(bool AClearResults)
{
    if (AClearResults && FFindExecutor)
        FFindExecutor->ClearFindResults();
    FFindResultRecordCount = 0;
    SetFindState(fsNewSearch);
    edtTextConditionValue->setFocus();
}

void TAdvancedFindForm::SetFindState(TFindState AValue)
{
    FFindState = AValue;
    const QString text = PromptText();
    // A non-empty prompt gets one leading space inside the panel; an empty prompt blanks the line.
    pnlPrompt->setText(text.isEmpty() ? QString() : QLatin1Char(' ') + text);
}

QString TAdvancedFindForm::PromptText() const
{
    // fsNoInit falls out of the switch to empty text.
    const TVxRSStore *store = TVxRSStore::Sole();
    switch (FFindState) {
    case fsNoInit:
        break;
    case fsNewSearch:
        return store->AdvancedFindPrompt_NewSearch();
    case fsInSearching:
        return store->AdvancedFindPrompt_InSearching();
    case fsSearchCompleted:
        // A count of 0 or less picks the not-found text. For example, a count of 5 is formatted
        // into the completed template.
        if (FFindResultRecordCount <= 0)
            return store->AdvancedFindPrompt_SearchCompletedNotFound();
        return Format(store->AdvancedFindPrompt_SearchCompletedFmt(), {FFindResultRecordCount});
    }
    return QString();
}

void TAdvancedFindForm::AppLanguageChanged()
{
    // The captions were translated with the form; the lists and the prompt
    // come from the catalogues.
    if (FFindFieldInfoProvider)
        LoadFindFieldInfos();
    else
        FillConditionKindLists();
    // Setting the same state again rebuilds the prompt in the new language.
    SetFindState(FFindState);
}

void TAdvancedFindForm::ListenToOptions(bool AListen)
{
    // Repeated calls with the current setting do nothing, which keeps attach and detach paired.
    if (AListen == FHasAddedOnOptionsModifiedEvent)
        return;
    TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(AListen);
    // When no manager is returned the flag stays as it was, so a later call tries again.
    if (!options)
        return;
    if (AListen)
        options->AttachObserver(this);
    else
        options->DetachObserver(this);
    FHasAddedOnOptionsModifiedEvent = AListen;
}

void TAdvancedFindForm::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Only changes that include okContact refill the text field list; the date list stays as it
    // is.
    if (AModifiedOptionsKinds.Contains(okContact))
        FillTextFieldList();
}
