#include "calendar/events/DeletedEventItems.h"

#include "foundation/dates/DateUtils.h"
#include "foundation/text/StrUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/StoredFloat.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace {

// One line of the stored text: the stored-float form first (it also reads an
// exponent), then the general reading that takes the locale's forms.
TDateTime DeletedTimeOfLine(const QString &ALine)
{
    double value = 0;
    if (StoredTextToFloat(ALine, value))
        return value;
    return TStrUtils::StrToFloatDef(ALine.trimmed(), 0.0);
}

} // namespace

TDeletedEventItems::TDeletedEventItems(const QString &AAsString)
{
    SetAsString(AAsString);
}

TDateTime TDeletedEventItems::GetItem(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FDeletedItems.size())
        throw EArgumentOutOfRangeException();
    return FDeletedItems.at(AIndex);
}

QString TDeletedEventItems::GetAsString() const
{
    QStringList lines;
    lines.reserve(FDeletedItems.size());
    for (const TDateTime time : FDeletedItems)
        lines.append(FloatToStoredText(time));
    return lines.join(QStringLiteral("\r\n"));
}

void TDeletedEventItems::SetAsString(const QString &AValue)
{
    FDeletedItems.clear();
    FModified = false;
    if (AValue.isEmpty())
        return;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString &line : AValue.split(lineBreak)) {
        // Blank lines (a closing line break, say) hold no occurrence.
        if (line.trimmed().isEmpty())
            continue;
        FDeletedItems.append(DeletedTimeOfLine(line));
    }
}

void TDeletedEventItems::DeleteItem(TDateTime AScheduledTime)
{
    if (ItemDeleted(AScheduledTime))
        return;
    FDeletedItems.append(AScheduledTime);
    FModified = true;
}

bool TDeletedEventItems::ItemDeleted(TDateTime AScheduledTime) const
{
    for (const TDateTime time : FDeletedItems)
        if (TDateUtils::SameDateTime(time, AScheduledTime))
            return true;
    return false;
}

void TDeletedEventItems::UnDeleteItem(TDateTime AScheduledTime)
{
    const qsizetype removed = FDeletedItems.removeIf(
        [AScheduledTime](TDateTime ATime) { return TDateUtils::SameDateTime(ATime, AScheduledTime); });
    if (removed > 0)
        FModified = true;
}

void TDeletedEventItems::Clear()
{
    if (FDeletedItems.isEmpty())
        return;
    FDeletedItems.clear();
    FModified = true;
}
