/*
 * Keeps one process-wide chosen locale behind a read-write lock and orders text by its collation.
 * Locale answers the default QLocale while nothing is chosen. Compare goes through CompareIn,
 * which caches a case-sensitive and a case-insensitive collator per thread for the last locale
 * that thread used. Under the C locale, CompareIn and Sort fall back to plain code-point order.
 */
#include "platform/core/TextCollation.h"

#include <QtCore/QReadWriteLock>
#include <QtCore/QStringList>

#include <algorithm>
#include <optional>

namespace {

// Function-local static, so the lock exists on first use whatever the order of static
// initialization.
QReadWriteLock &Lock()
{
    static QReadWriteLock lock;
    return lock;
}

// Empty: the default locale's.
std::optional<QLocale> &ChosenLocale()
{
    static std::optional<QLocale> locale;
    return locale;
}

bool IsC(const QLocale &ALocale)
{
    return ALocale.language() == QLocale::C;
}

} // namespace

QLocale TTextCollation::Locale()
{
    QReadLocker locker(&Lock());
    // The default QLocale is built again on every call, so a change of the default takes effect
    // while no locale is chosen.
    return ChosenLocale().value_or(QLocale());
}

void TTextCollation::SetLocale(const QLocale &ALocale)
{
    QWriteLocker locker(&Lock());
    ChosenLocale() = ALocale;
}

void TTextCollation::Reset()
{
    QWriteLocker locker(&Lock());
    ChosenLocale().reset();
}

QCollator TTextCollation::Collator(Qt::CaseSensitivity ACase)
{
    // A fresh collator on every call; CompareIn's per-thread cache is not used here.
    QCollator collator(Locale());
    collator.setCaseSensitivity(ACase);
    return collator;
}

int TTextCollation::Compare(const QString &A, const QString &B, Qt::CaseSensitivity ACase)
{
    return CompareIn(Locale(), A, B, ACase);
}

int TTextCollation::CompareIn(const QLocale &ALocale, const QString &A, const QString &B, Qt::CaseSensitivity ACase)
{
    // The C locale needs no collator: QString::compare orders by UTF-16 code units and applies
    // ACase itself.
    if (IsC(ALocale))
        return A.compare(B, ACase);
    // One collator per thread, made again only when the locale changes.
    struct TCollators
    {
        explicit TCollators(const QLocale &ALocale) : Locale(ALocale), Sensitive(ALocale), Insensitive(ALocale)
        {
            Sensitive.setCaseSensitivity(Qt::CaseSensitive);
            Insensitive.setCaseSensitivity(Qt::CaseInsensitive);
        }
        QLocale Locale;
        QCollator Sensitive;
        QCollator Insensitive;
    };
    // One pair per thread, so comparing takes no lock beyond the one Locale takes in Compare.
    thread_local std::optional<TCollators> collators;
    // A thread that alternates between two locales rebuilds both collators on every switch.
    if (!collators || !(collators->Locale == ALocale))
        collators.emplace(ALocale);
    return (ACase == Qt::CaseSensitive ? collators->Sensitive : collators->Insensitive).compare(A, B);
}

void TTextCollation::Sort(QStringList &ATexts, Qt::CaseSensitivity ACase)
{
    if (IsCodePointOrder()) {
        // QStringList::sort gives code-point order with ACase applied.
        ATexts.sort(ACase);
        return;
    }
    // One collator serves the whole sort; stable_sort keeps texts that collate equal, such as ones
    // differing only in case when ACase ignores it, in their input order.
    const QCollator collator = Collator(ACase);
    std::stable_sort(ATexts.begin(), ATexts.end(),
                     [&collator](const QString &A, const QString &B) { return collator.compare(A, B) < 0; });
}

bool TTextCollation::IsCodePointOrder()
{
    return IsC(Locale());
}
