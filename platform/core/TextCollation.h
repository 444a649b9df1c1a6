#pragma once

#include <QtCore/QCollator>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The order of texts shown to a person: the collation that the translation
// engine sets when a language is chosen (pinyin for Chinese; for English the
// system locale's, as a Swedish or Chinese desktop orders, and the English
// alphabet where the locale names no language); the default locale's
// collation until then. Stored texts and stored orders never go through it.
// Under the C locale texts compare by code point.
//
// May be read from any thread; set on the main thread.
class TTextCollation
{
public:
    TTextCollation() = delete;

    static QLocale Locale();
    static void SetLocale(const QLocale &ALocale);
    // Back to the default locale's collation.
    static void Reset();

    // A collator of the collation, ignoring case or not.
    static QCollator Collator(Qt::CaseSensitivity ACase);
    // <0, 0, >0 as A sorts before, with or after B.
    static int Compare(const QString &A, const QString &B, Qt::CaseSensitivity ACase = Qt::CaseInsensitive);
    // The same in the collation of ALocale, with collators made once per
    // thread and locale.
    static int CompareIn(const QLocale &ALocale, const QString &A, const QString &B, Qt::CaseSensitivity ACase);
    // Sorts ATexts in place (stable).
    static void Sort(QStringList &ATexts, Qt::CaseSensitivity ACase = Qt::CaseInsensitive);
    // True while the collation is the C locale's: code points.
    static bool IsCodePointOrder();
};
