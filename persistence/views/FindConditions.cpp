/*
 * Renders search conditions as WHERE text: text and date conditions build one comparison per field
 * and join them with OR, and the composite joins its children with AND or OR. Every literal,
 * wildcard, escape character and date goes through the connection given at construction, and a
 * kind of Any or a null connection renders as the empty text.
 */
#include "persistence/views/FindConditions.h"

#include "persistence/views/FindUtils.h"
#include "persistence/connection/KwConnectionBase.h"

#include <QtCore/QLocale>

namespace {

// The texts of the fields joined with " OR ", no parentheses.
QString JoinFieldConditions(const QStringList &AFieldTexts)
{
    // The composite adds parentheses when it has several children, so a single condition over two
    // fields renders bare as "X OR Y".
    return AFieldTexts.join(QStringLiteral(" OR "));
}

} // namespace

// --- TFindTextCondition ---------------------------------------------------------

TFindTextCondition::TFindTextCondition(TkwConnectionBase *AConn, const QString &AText,
                                       TTextConditionKind AConditionKind, const QStringList &AFieldNames)
    : FConn(AConn)
    , FFieldNames(AFieldNames)
    , FConditionKind(AConditionKind)
    , FText(AText)
{
}

// The text is upper-cased with the default locale and compared to UPPER(field), so letter case
// does not matter.
QString TFindTextCondition::Render(TConditionPosition APosition) const
{
    if (FConditionKind == txtckAny || !FConn)
        return QString();
    const QString upper = QLocale().toUpper(FText);
    const QString many = FConn->GetWildcardOfZeroOrMoreCharacters();
    QString operand;
    QString escape;
    switch (FConditionKind) {
    case txtckContains:
        // The protected text sits between two zero-or-more wildcards; StrToLikeCondition is given
        // the position, so it protects typed wildcards by the rule of SQL or of a filter.
        operand = QStringLiteral(" LIKE ") + FConn->StrToSQL(many + FConn->StrToLikeCondition(upper, APosition) + many);
        break;
    case txtckStartsWith:
        operand = QStringLiteral(" LIKE ") + FConn->StrToSQL(FConn->StrToLikeCondition(upper, APosition) + many);
        break;
    case txtckEquals:
        // Equals only quotes the text and never gets an ESCAPE clause.
        operand = QStringLiteral(" = ") + FConn->StrToSQL(upper);
        break;
    case txtckAny:
        break;
    }
    // ESCAPE is added only to LIKE in database SQL.
    if ((FConditionKind == txtckContains || FConditionKind == txtckStartsWith) && APosition == cpSQLOfDB)
        escape = QStringLiteral(" ESCAPE ") + FConn->StrToSQL(FConn->GetEscapeCharacter());
    // An empty field list gives the empty text, that is no condition.
    QStringList texts;
    for (const QString &field : FFieldNames)
        texts.append(QStringLiteral("UPPER(") + field + QLatin1Char(')') + operand + escape);
    return JoinFieldConditions(texts);
}

// --- TFindDateCondition ---------------------------------------------------------

TFindDateCondition::TFindDateCondition(TkwConnectionBase *AConn, TDateTime ADate,
                                       TDateConditionKind AConditionKind, const QStringList &AFieldNames)
    : FConn(AConn)
    , FFieldNames(AFieldNames)
    , FConditionKind(AConditionKind)
    , FDate(ADate)
{
}

// Every kind is built from two bounds, FDate and FDate + 1 (one day later): for a date at
// midnight, earlier-or-equals on the 10th becomes field < the 11th, which takes in every time on
// the 10th.
QString TFindDateCondition::GetAsSQL() const
{
    if (FConditionKind == dtckAny || !FConn)
        return QString();
    const QString day = FConn->DateTimeToSQL(FDate);
    const QString nextDay = FConn->DateTimeToSQL(FDate + 1);
    QStringList texts;
    for (const QString &field : FFieldNames) {
        switch (FConditionKind) {
        case dtckEarlierThan:
            texts.append(field + QStringLiteral(" < ") + day);
            break;
        case dtckEarlierThanOrEquals:
            texts.append(field + QStringLiteral(" < ") + nextDay);
            break;
        case dtckLaterThan:
            texts.append(field + QStringLiteral(" >= ") + nextDay);
            break;
        case dtckLaterThanOrEquals:
            texts.append(field + QStringLiteral(" >= ") + day);
            break;
        case dtckEquals:
            // Equals is the half-open range from day to nextDay, joined with AND by TFindUtils.
            texts.append(TFindUtils::CombineCondition(cckAnd, field + QStringLiteral(" >= ") + day,
                                                      field + QStringLiteral(" < ") + nextDay));
            break;
        case dtckAny:
            break;
        }
    }
    return JoinFieldConditions(texts);
}

// --- TFindConditionComposite ----------------------------------------------------

TFindConditionComposite::TFindConditionComposite(TkwConnectionBase *AConn,
                                                 TConditionCombinationKind ACombinationKind)
    : FConn(AConn)
    , FCombinationKind(ACombinationKind)
{
}

TFindConditionComposite::~TFindConditionComposite() = default;

void TFindConditionComposite::AddCondition(std::unique_ptr<TFindConditionBase> ACondition)
{
    // A null child is dropped, so Count counts only real children.
    if (ACondition)
        FConditions.push_back(std::move(ACondition));
}

void TFindConditionComposite::AddSimpleCondition(const QString &AConditionAsSQL)
{
    AddCondition(std::make_unique<TSimpleFindCondition>(AConditionAsSQL));
}

void TFindConditionComposite::AddTextCondition(const QStringList &AFieldNames, TTextConditionKind AConditionKind,
                                               const QString &AText)
{
    AddCondition(std::make_unique<TFindTextCondition>(FConn, AText, AConditionKind, AFieldNames));
}

void TFindConditionComposite::AddDateCondition(const QStringList &AFieldNames, TDateConditionKind AConditionKind,
                                               TDateTime ADate)
{
    AddCondition(std::make_unique<TFindDateCondition>(FConn, ADate, AConditionKind, AFieldNames));
}

// Destroys every child; the connection and the combination kind stay.
void TFindConditionComposite::Clear()
{
    FConditions.clear();
}

QString TFindConditionComposite::GetAsSQL() const
{
    if (FConditions.empty())
        return QString();
    if (FConditions.size() == 1)
        return FConditions.front()->AsSQL();
    const QString separator = FCombinationKind == cckAnd ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    QString text;
    // Two children A and B under OR render as "(A) OR (B)".
    for (std::size_t i = 0; i < FConditions.size(); ++i) {
        if (i > 0)
            text += separator;
        text += QLatin1Char('(') + FConditions[i]->AsSQL() + QLatin1Char(')');
    }
    return text;
}
