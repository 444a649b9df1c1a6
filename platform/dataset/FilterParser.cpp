/*
 * Turns filter text into a node tree by recursive descent: Parse tokenizes the whole text through
 * TFilterLexer, then ParseOr, ParseAnd, ParseNot, ParsePredicate, ParseUnary and ParsePrimary
 * descend by precedence, with parentheses and UPPER/LOWER re-entering at ParseOr. The methods
 * share a token vector, a cursor FIndex and a nesting counter FDepth, which TDepthGuard raises and
 * lowers around each nesting level. Checks run while the tree is built: RequireCondition at AND,
 * OR and NOT operands and at the root, and RequireComparable before comparisons, LIKE, IN, signs
 * and case folding. Each failure throws EFilterError, with a message built from the text and the
 * offending token's position.
 */
#include "platform/dataset/FilterParser.h"

#include "platform/dataset/FilterConditionNodes.h"
#include "platform/dataset/FilterValueNodes.h"

namespace {

// The kinds a text literal is read as before it is compared: Boolean, integer, float and
// date-time; text, NULL and per-row kinds keep the text as it is.
bool IsConvertibleKind(TFilterValueKind AKind)
{
    return AKind == TFilterValueKind::fvkBoolean || AKind == TFilterValueKind::fvkInteger
        || AKind == TFilterValueKind::fvkFloat || AKind == TFilterValueKind::fvkDateTime;
}

// Names a kind for error messages; integer and float share "number", and every other kind, NULL
// and dynamic included, is reported as "text".
QString KindName(TFilterValueKind AKind)
{
    switch (AKind) {
    case TFilterValueKind::fvkBoolean: return QStringLiteral("Boolean");
    case TFilterValueKind::fvkInteger:
    case TFilterValueKind::fvkFloat: return QStringLiteral("number");
    case TFilterValueKind::fvkDateTime: return QStringLiteral("date-time");
    default: return QStringLiteral("text");
    }
}

// Maps a comparison token to its operator through AOp; for any other token it returns false and
// leaves AOp untouched, which ParsePredicate uses to decide whether a comparison follows.
bool IsComparison(TFilterTokenKind AKind, TFilterCompareOp &AOp)
{
    switch (AKind) {
    case TFilterTokenKind::ftkEqual: AOp = TFilterCompareOp::fcoEqual; return true;
    case TFilterTokenKind::ftkNotEqual: AOp = TFilterCompareOp::fcoNotEqual; return true;
    case TFilterTokenKind::ftkLess: AOp = TFilterCompareOp::fcoLess; return true;
    case TFilterTokenKind::ftkGreater: AOp = TFilterCompareOp::fcoGreater; return true;
    case TFilterTokenKind::ftkLessEqual: AOp = TFilterCompareOp::fcoLessEqual; return true;
    case TFilterTokenKind::ftkGreaterEqual: AOp = TFilterCompareOp::fcoGreaterEqual; return true;
    default: return false;
    }
}

std::unique_ptr<TFilterNode> MakeConstant(TFilterValue AValue)
{
    return std::make_unique<TFilterConstantNode>(std::move(AValue));
}

// Words ParsePrimary refuses as bare field names, so "X = AND" reports "An operand expected but
// AND found" instead of looking up a field; a quoted name is not checked against them.
const char16_t *const kReservedWords[] = {u"AND", u"OR", u"NOT", u"IS", u"LIKE", u"IN", u"ESCAPE"};

} // namespace

// Holds one nesting level for its lifetime; ParseOr, NOT, signs and UPPER/LOWER each take one. The
// top-level ParseOr takes level 1 and each '(' another, so 200 opening parentheses reach 201 and
// fail. Not copyable, since a copy would lower the counter a second time.
class TFilterParser::TDepthGuard
{
public:
    TDepthGuard(TFilterParser &AParser, int APosition) : FParser(AParser)
    {
        // The counter is raised before the check, so the limit counts the level being entered:
        // with kMaxDepth 200 the 201st level fails.
        if (++FParser.FDepth > kMaxDepth)
            FParser.Fail(QStringLiteral("The filter is nested too deeply (more than %1 levels)").arg(kMaxDepth),
                         APosition);
    }
    TDepthGuard(const TDepthGuard &) = delete;
    TDepthGuard &operator=(const TDepthGuard &) = delete;
    // Runs on normal return and while a Fail deeper down unwinds, so the next sibling expression
    // starts from the right depth.
    ~TDepthGuard() { --FParser.FDepth; }

private:
    TFilterParser &FParser;
};

// Only stores references to the text and the resolver, which must outlive the parser; nothing is
// tokenized until Parse.
TFilterParser::TFilterParser(const QString &AText, const IFilterFieldResolver &AResolver, TFilterOptions AOptions)
    : FText(AText), FResolver(AResolver), FOptions(AOptions)
{
}

std::unique_ptr<TFilterNode> TFilterParser::Parse()
{
    // Every call starts over with fresh tokens, cursor and depth, so the same parser can run Parse
    // again.
    FTokens = TFilterLexer(FText).Tokenize();
    FIndex = 0;
    FDepth = 0;
    // A blank text yields a null root instead of an error.
    if (Peek().Kind == TFilterTokenKind::ftkEnd)
        return nullptr;
    const int position = Peek().Position;
    std::unique_ptr<TFilterNode> root = ParseOr();
    // Anything left after a whole OR expression, such as the ')' in "A = 1)", is reported rather
    // than ignored.
    if (Peek().Kind != TFilterTokenKind::ftkEnd)
        FailUnexpected(Peek(), QString());
    // The root must be Boolean, NULL or decided per row; a text that is only a number or a text
    // operand fails here.
    RequireCondition(*root, position);
    return root;
}

// Tokens

const TFilterToken &TFilterParser::Peek(size_t AAhead) const
{
    // Looking ahead past the end is clamped to the last token, so callers peek without bounds
    // checks.
    const size_t index = std::min(FIndex + AAhead, FTokens.size() - 1);
    return FTokens[index];
}

const TFilterToken &TFilterParser::Next()
{
    const TFilterToken &token = Peek();
    // The cursor never moves past the last token; Next at the end keeps returning it, so error
    // paths can still report the end position.
    if (FIndex + 1 < FTokens.size())
        ++FIndex;
    // The reference points into FTokens, which is not changed during a parse, so it stays valid
    // after the cursor moves.
    return token;
}

bool TFilterParser::IsKeyword(const TFilterToken &AToken, const char16_t *AKeyword) const
{
    // Keywords are identifiers matched without case, so "and", "And" and "AND" all count; a quoted
    // name has another token kind and never matches.
    return AToken.Kind == TFilterTokenKind::ftkIdentifier
        && AToken.Text.compare(QStringView(AKeyword), Qt::CaseInsensitive) == 0;
}

bool TFilterParser::TakeKeyword(const char16_t *AKeyword)
{
    if (!IsKeyword(Peek(), AKeyword))
        return false;
    Next();
    return true;
}

void TFilterParser::Expect(TFilterTokenKind AKind, const QString &AWhat)
{
    if (Peek().Kind != AKind)
        FailUnexpected(Peek(), AWhat);
    Next();
}

void TFilterParser::Fail(const QString &AWhat, int APosition) const
{
    // The lexer's helper places the message at APosition within the whole text.
    throw EFilterError(TFilterLexer::ErrorMessage(AWhat, APosition, FText));
}

void TFilterParser::FailUnexpected(const TFilterToken &AToken, const QString &AExpected) const
{
    // At the end of the text an empty expectation becomes "More", giving "More expected before the
    // end of the text".
    if (AToken.Kind == TFilterTokenKind::ftkEnd)
        Fail(QStringLiteral("%1 expected before the end of the text").arg(AExpected.isEmpty() ? QStringLiteral("More")
                                                                                             : AExpected),
             AToken.Position);
    // Text literals are shown in quotes so that an empty or spaced literal stays visible; other
    // tokens show their own text.
    const QString found = AToken.Kind == TFilterTokenKind::ftkText ? QStringLiteral("'%1'").arg(AToken.Text)
                                                                   : AToken.Text;
    if (AExpected.isEmpty())
        Fail(QStringLiteral("Unexpected %1").arg(found), AToken.Position);
    // For example "')' expected but AND found".
    Fail(QStringLiteral("%1 expected but %2 found").arg(AExpected, found), AToken.Position);
}

// Checks

void TFilterParser::RequireCondition(const TFilterNode &ANode, int APosition) const
{
    // The blob check comes first, so a blob field used as a condition gets the blob message rather
    // than a kind message.
    RequireComparable(ANode, APosition);
    const TFilterValueKind kind = ANode.Kind();
    // Boolean, NULL and per-row kinds pass; every other kind fails, e.g. "A condition is expected,
    // not a number value".
    if (kind != TFilterValueKind::fvkBoolean && kind != TFilterValueKind::fvkNull
        && kind != TFilterValueKind::fvkDynamic)
        Fail(QStringLiteral("A condition is expected, not a %1 value").arg(KindName(kind)), APosition);
}

void TFilterParser::RequireComparable(const TFilterNode &ANode, int APosition) const
{
    if (ANode.IsBlob())
        Fail(QStringLiteral("A blob field can only be tested with IS NULL"), APosition);
}

TFilterValue TFilterParser::ConvertLiteral(const TFilterValue &AValue, TFilterValueKind AKind, int APosition) const
{
    // Converts a copy, leaving AValue's text for the message, e.g. "'abc' is not a valid number
    // value".
    TFilterValue converted = AValue;
    if (!FilterConvertText(converted, AKind))
        Fail(QStringLiteral("'%1' is not a valid %2 value").arg(AValue.Text, KindName(AKind)), APosition);
    return converted;
}

// Grammar

std::unique_ptr<TFilterNode> TFilterParser::ParseOr()
{
    const int position = Peek().Position;
    // Of the binary levels only ParseOr takes a depth level, which covers every '(' and every
    // UPPER/LOWER argument, since both re-enter here.
    TDepthGuard guard(*this, position);
    std::unique_ptr<TFilterNode> first = ParseAnd();
    // A single operand is returned as is, with no junction and no condition check, so "(1) = X"
    // can still use it as a comparison operand.
    if (!IsKeyword(Peek(), u"OR"))
        return first;
    // The first operand is checked only once an OR shows it is part of a condition.
    RequireCondition(*first, position);
    std::vector<std::unique_ptr<TFilterNode>> operands;
    operands.push_back(std::move(first));
    while (TakeKeyword(u"OR")) {
        const int operandPosition = Peek().Position;
        operands.push_back(ParseAnd());
        RequireCondition(*operands.back(), operandPosition);
    }
    // One flat node holds all operands: "A OR B OR C" gives a single junction with three children,
    // and false selects OR.
    return std::make_unique<TFilterJunctionNode>(false, std::move(operands));
}

std::unique_ptr<TFilterNode> TFilterParser::ParseAnd()
{
    const int position = Peek().Position;
    std::unique_ptr<TFilterNode> first = ParseNot();
    if (!IsKeyword(Peek(), u"AND"))
        return first;
    RequireCondition(*first, position);
    std::vector<std::unique_ptr<TFilterNode>> operands;
    operands.push_back(std::move(first));
    while (TakeKeyword(u"AND")) {
        const int operandPosition = Peek().Position;
        operands.push_back(ParseNot());
        RequireCondition(*operands.back(), operandPosition);
    }
    // True selects AND; AND binds tighter than OR because ParseOr calls this method for each of
    // its operands.
    return std::make_unique<TFilterJunctionNode>(true, std::move(operands));
}

std::unique_ptr<TFilterNode> TFilterParser::ParseNot()
{
    // NOT at the start of an operand is the prefix operator; NOT between an operand and LIKE or IN
    // is handled in ParsePredicate.
    if (!IsKeyword(Peek(), u"NOT"))
        return ParsePredicate();
    // The guard is placed at the NOT token, so long NOT chains count toward kMaxDepth.
    TDepthGuard guard(*this, Next().Position);
    const int position = Peek().Position;
    // Recursion lets NOT repeat and bind looser than a predicate: "NOT A = 1" negates the whole
    // comparison.
    std::unique_ptr<TFilterNode> operand = ParseNot();
    RequireCondition(*operand, position);
    return std::make_unique<TFilterNotNode>(std::move(operand));
}

std::unique_ptr<TFilterNode> TFilterParser::ParsePredicate()
{
    const int position = Peek().Position;
    std::unique_ptr<TFilterNode> left = ParseUnary();

    TFilterCompareOp op = TFilterCompareOp::fcoEqual;
    // Only one comparison per predicate: in "A = B = C" the second '=' is left over and Parse
    // reports it as unexpected.
    if (IsComparison(Peek().Kind, op)) {
        const TFilterToken &opToken = Next();
        const int rightPosition = Peek().Position;
        // The left side is checked only once a comparison is seen, so a blob field can still reach
        // IS NULL below.
        RequireComparable(*left, position);
        std::unique_ptr<TFilterNode> right = ParseUnary();
        RequireComparable(*right, rightPosition);
        return MakeComparison(std::move(left), opToken, std::move(right), position, rightPosition);
    }
    // IS [NOT] NULL skips the comparable check; it is the one test a blob field accepts.
    if (TakeKeyword(u"IS")) {
        const bool negate = TakeKeyword(u"NOT");
        if (!TakeKeyword(u"NULL"))
            FailUnexpected(Peek(), QStringLiteral("NULL"));
        return std::make_unique<TFilterIsNullNode>(std::move(left), negate);
    }
    bool negate = false;
    // NOT is taken here only when LIKE or IN is the next token; otherwise it stays in place, and
    // "A NOT B" then fails as an unexpected NOT.
    if (IsKeyword(Peek(), u"NOT") && (IsKeyword(Peek(1), u"LIKE") || IsKeyword(Peek(1), u"IN"))) {
        Next();
        negate = true;
    }
    if (TakeKeyword(u"LIKE")) {
        RequireComparable(*left, position);
        return ParseLike(std::move(left), negate);
    }
    if (TakeKeyword(u"IN")) {
        RequireComparable(*left, position);
        return ParseIn(std::move(left), negate);
    }
    // A bare operand, such as a Boolean field, goes back for the callers to check as a condition.
    return left;
}

std::unique_ptr<TFilterNode> TFilterParser::ParseUnary()
{
    const TFilterTokenKind kind = Peek().Kind;
    if (kind != TFilterTokenKind::ftkMinus && kind != TFilterTokenKind::ftkPlus)
        return ParsePrimary();
    // Each sign takes a depth level, so long sign chains are bounded too.
    TDepthGuard guard(*this, Next().Position);
    const int position = Peek().Position;
    std::unique_ptr<TFilterNode> operand = ParseUnary();
    RequireComparable(*operand, position);
    const TFilterValueKind operandKind = operand->Kind();
    // Signs accept numbers, per-row values and NULL; "-TRUE" fails with "A number is expected, not
    // a Boolean value".
    if (operandKind != TFilterValueKind::fvkInteger && operandKind != TFilterValueKind::fvkFloat
        && operandKind != TFilterValueKind::fvkDynamic && operandKind != TFilterValueKind::fvkNull)
        Fail(QStringLiteral("A number is expected, not a %1 value").arg(KindName(operandKind)), position);
    // Plus only validates its operand and returns it unchanged.
    if (kind == TFilterTokenKind::ftkPlus)
        return operand;
    // A constant is negated now, so "-5" becomes the constant -5 rather than a negate node, which
    // lets IN and LIKE, both demanding constants, take signed literals.
    if (const TFilterValue *constant = operand->Constant())
        return MakeConstant(TFilterNegateNode::Negated(*constant));
    return std::make_unique<TFilterNegateNode>(std::move(operand));
}

std::unique_ptr<TFilterNode> TFilterParser::ParsePrimary()
{
    // The token is consumed first, so every branch reads its operand from it while Peek already
    // shows the token after it.
    const TFilterToken &token = Next();
    switch (token.Kind) {
    case TFilterTokenKind::ftkLeftParen: {
        // Parentheses restart at the lowest precedence and add a depth level through ParseOr.
        std::unique_ptr<TFilterNode> inner = ParseOr();
        Expect(TFilterTokenKind::ftkRightParen, QStringLiteral("')'"));
        return inner;
    }
    case TFilterTokenKind::ftkText: return MakeConstant(TFilterValue::FromText(token.Text));
    case TFilterTokenKind::ftkInteger: return MakeConstant(TFilterValue::FromInt(token.Int));
    case TFilterTokenKind::ftkFloat: return MakeConstant(TFilterValue::FromFloat(token.Float));
    case TFilterTokenKind::ftkDateTime: {
        TDateTime value = 0;
        if (!FilterTextToDateTime(token.Text, value))
            Fail(QStringLiteral("Invalid date literal #%1#").arg(token.Text), token.Position);
        return MakeConstant(TFilterValue::FromDateTime(value));
    }
    // Quoted names always go to field lookup, even when they spell a keyword.
    case TFilterTokenKind::ftkQuotedName: return ParseField(token);
    case TFilterTokenKind::ftkIdentifier: {
        // TRUE, FALSE and NULL are literals, matched without case.
        if (IsKeyword(token, u"TRUE"))
            return MakeConstant(TFilterValue::FromBool(true));
        if (IsKeyword(token, u"FALSE"))
            return MakeConstant(TFilterValue::FromBool(false));
        if (IsKeyword(token, u"NULL"))
            return MakeConstant(TFilterValue::Null());
        // UPPER and LOWER are functions only when '(' follows; otherwise they are looked up as
        // field names.
        if (Peek().Kind == TFilterTokenKind::ftkLeftParen) {
            if (IsKeyword(token, u"UPPER"))
                return ParseCase(token, TFilterFold::ffUpper);
            if (IsKeyword(token, u"LOWER"))
                return ParseCase(token, TFilterFold::ffLower);
        }
        for (const char16_t *reserved : kReservedWords) {
            if (IsKeyword(token, reserved))
                FailUnexpected(token, QStringLiteral("An operand"));
        }
        // Any other identifier is a field name.
        return ParseField(token);
    }
    // FailUnexpected does not return, so no return is needed after the switch.
    default: FailUnexpected(token, QStringLiteral("An operand"));
    }
}

std::unique_ptr<TFilterNode> TFilterParser::ParseField(const TFilterToken &AToken)
{
    // A negative index means the resolver does not know the name; the field's type is read once
    // here and kept in the node.
    const int index = FResolver.FilterFieldIndex(AToken.Text);
    if (index < 0)
        Fail(QStringLiteral("Unknown field '%1'").arg(AToken.Text), AToken.Position);
    return std::make_unique<TFilterFieldNode>(index, FResolver.FilterFieldType(index));
}

std::unique_ptr<TFilterNode> TFilterParser::ParseCase(const TFilterToken &AToken, TFilterFold AFold)
{
    // Consumes the '(' that ParsePrimary saw through Peek.
    Next();   // (
    TDepthGuard guard(*this, AToken.Position);
    const int position = Peek().Position;
    std::unique_ptr<TFilterNode> operand = ParseOr();
    RequireComparable(*operand, position);
    Expect(TFilterTokenKind::ftkRightParen, QStringLiteral("')'"));
    // A constant argument is folded now: UPPER('abc') becomes the constant 'ABC', UPPER(1) the
    // text '1', and UPPER(NULL) stays NULL.
    if (const TFilterValue *constant = operand->Constant()) {
        if (constant->IsNull())
            return MakeConstant(TFilterValue::Null());
        TFilterValue text = TFilterValue::FromText(constant->ToText());
        text.Fold = AFold;
        text.ApplyFold();
        return MakeConstant(std::move(text));
    }
    // Any other argument is folded for each row by the case node.
    return std::make_unique<TFilterCaseNode>(std::move(operand), AFold);
}

std::unique_ptr<TFilterNode> TFilterParser::MakeComparison(std::unique_ptr<TFilterNode> ALeft,
                                                           const TFilterToken &AOperator,
                                                           std::unique_ptr<TFilterNode> ARight, int ALeftPosition,
                                                           int ARightPosition)
{
    TFilterCompareOp op = TFilterCompareOp::fcoEqual;
    // ParsePredicate calls this method only after IsComparison succeeded on the same token, so op
    // is always set here.
    IsComparison(AOperator.Kind, op);
    const bool equality = op == TFilterCompareOp::fcoEqual || op == TFilterCompareOp::fcoNotEqual;

    // "x = NULL" and "x <> NULL" test for NULL, as some engines write it.
    const TFilterValue *leftConstant = ALeft->Constant();
    const TFilterValue *rightConstant = ARight->Constant();
    // NULL on either side turns = and <> into an IS [NOT] NULL test of the other side, so "X <>
    // NULL" becomes IS NOT NULL; ordering operators stay comparisons.
    if (equality && rightConstant && rightConstant->IsNull())
        return std::make_unique<TFilterIsNullNode>(std::move(ALeft), op == TFilterCompareOp::fcoNotEqual);
    if (equality && leftConstant && leftConstant->IsNull())
        return std::make_unique<TFilterIsNullNode>(std::move(ARight), op == TFilterCompareOp::fcoNotEqual);

    // A text literal compared with a number, date or Boolean is read as one, once.
    if (rightConstant && rightConstant->Kind == TFilterValueKind::fvkText && IsConvertibleKind(ALeft->Kind()))
        ARight = MakeConstant(ConvertLiteral(*rightConstant, ALeft->Kind(), ARightPosition));
    else if (leftConstant && leftConstant->Kind == TFilterValueKind::fvkText && IsConvertibleKind(ARight->Kind()))
        ALeft = MakeConstant(ConvertLiteral(*leftConstant, ARight->Kind(), ALeftPosition));
    // Read again because a conversion above may have replaced a node, destroying the value the old
    // pointer referred to.
    leftConstant = ALeft->Constant();
    rightConstant = ARight->Constant();

    // Partial compare: 'abc*' matches every text that starts with abc.
    if (equality && (FOptions & foNoPartialCompare) == 0) {
        const auto isPartial = [](const TFilterValue *AConstant, const TFilterNode &AOther) {
            // Only a text literal ending in '*' compared with a text or per-row operand counts;
            // against a number, the conversion above has already turned the literal into a number
            // or failed.
            return AConstant && AConstant->Kind == TFilterValueKind::fvkText && AConstant->Text.endsWith(u'*')
                && (AOther.Kind() == TFilterValueKind::fvkText || AOther.Kind() == TFilterValueKind::fvkDynamic);
        };
        const bool negate = op == TFilterCompareOp::fcoNotEqual;
        // The literal goes to the prefix node with its trailing '*'; "X <> 'abc*'" becomes a
        // negated prefix test.
        if (isPartial(rightConstant, *ALeft))
            return std::make_unique<TFilterPrefixNode>(std::move(ALeft), rightConstant->Text, negate,
                                                       CaseInsensitive());
        if (isPartial(leftConstant, *ARight))
            return std::make_unique<TFilterPrefixNode>(std::move(ARight), leftConstant->Text, negate,
                                                       CaseInsensitive());
    }
    return std::make_unique<TFilterCompareNode>(std::move(ALeft), op, std::move(ARight), CaseInsensitive());
}

std::unique_ptr<TFilterNode> TFilterParser::ParseLike(std::unique_ptr<TFilterNode> AOperand, bool ANegate)
{
    const int position = Peek().Position;
    // The pattern is read as a unary operand and must end up a text constant, so a field or
    // expression as pattern fails.
    const std::unique_ptr<TFilterNode> pattern = ParseUnary();
    const TFilterValue *patternText = pattern->Constant();
    if (!patternText || patternText->Kind != TFilterValueKind::fvkText)
        Fail(QStringLiteral("LIKE needs a text literal as its pattern"), position);

    bool hasEscape = false;
    QChar escape;
    // ESCAPE is optional; without it hasEscape stays false.
    if (TakeKeyword(u"ESCAPE")) {
        const int escapePosition = Peek().Position;
        const std::unique_ptr<TFilterNode> escapeNode = ParseUnary();
        const TFilterValue *escapeText = escapeNode->Constant();
        // Exactly one UTF-16 unit, so both '' and 'ab' fail.
        if (!escapeText || escapeText->Kind != TFilterValueKind::fvkText || escapeText->Text.size() != 1)
            Fail(QStringLiteral("ESCAPE needs a text literal of exactly one character"), escapePosition);
        hasEscape = true;
        escape = escapeText->Text.at(0);
    }
    TFilterLikePattern compiled;
    QString error;
    // The pattern is compiled once here, and a compile error is reported at the pattern's
    // position.
    if (!compiled.Compile(patternText->Text, hasEscape, escape, CaseInsensitive(), error))
        Fail(error, position);
    return std::make_unique<TFilterLikeNode>(std::move(AOperand), std::move(compiled), ANegate);
}

std::unique_ptr<TFilterNode> TFilterParser::ParseIn(std::unique_ptr<TFilterNode> AOperand, bool ANegate)
{
    // A list in parentheses follows IN; ParsePredicate has already taken IN and any NOT before it.
    Expect(TFilterTokenKind::ftkLeftParen, QStringLiteral("'('"));
    std::vector<TFilterValue> items;
    // At least one item is read, so "X IN ()" fails with "An operand expected but ) found". The
    // loop condition consumes each ',' through the comma operator, so a trailing comma as in
    // "(1,)" fails the same way.
    do {
        const int position = Peek().Position;
        const std::unique_ptr<TFilterNode> item = ParseUnary();
        const TFilterValue *constant = item->Constant();
        if (!constant)
            Fail(QStringLiteral("IN takes literals only"), position);
        // Text items are converted to the operand's kind as in comparisons, so with an integer
        // field Qty, "Qty IN ('1', 2)" holds two integers; other items are stored as they are.
        if (constant->Kind == TFilterValueKind::fvkText && IsConvertibleKind(AOperand->Kind()))
            items.push_back(ConvertLiteral(*constant, AOperand->Kind(), position));
        else
            items.push_back(*constant);
    } while (Peek().Kind == TFilterTokenKind::ftkComma && (Next(), true));
    // The message names both tokens that may follow an item.
    Expect(TFilterTokenKind::ftkRightParen, QStringLiteral("')' or ','"));
    return std::make_unique<TFilterInNode>(std::move(AOperand), std::move(items), ANegate, CaseInsensitive());
}
