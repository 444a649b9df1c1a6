#include "platform/core/ProcessLocale.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <clocale>
#include <langinfo.h>

namespace {

QString CurrentCharacterType()
{
    const char *name = std::setlocale(LC_CTYPE, nullptr);
    return name ? QString::fromLatin1(name) : QString();
}

QString CurrentEncoding()
{
    return QString::fromLatin1(nl_langinfo(CODESET));
}

bool IsUtf8(const QString &AEncoding)
{
    return AEncoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0
        || AEncoding.compare(QLatin1String("utf8"), Qt::CaseInsensitive) == 0;
}

bool TrySetCharacterType(const QString &AName)
{
    return !AName.isEmpty() && std::setlocale(LC_CTYPE, AName.toLatin1().constData()) != nullptr
        && TProcessLocale::CharacterTypeIsUtf8();
}

} // namespace

bool TProcessLocale::CharacterTypeIsUtf8()
{
    return IsUtf8(CurrentEncoding());
}

TProcessLocale::TChoice TProcessLocale::UseUtf8CharacterType()
{
    TChoice choice;
    choice.Before = CurrentCharacterType();
    choice.Encoding = CurrentEncoding();
    choice.After = choice.Before;
    if (IsUtf8(choice.Encoding))
        return choice;
    // "de_DE.ISO-8859-1@euro" -> "de_DE.UTF-8"; the C locale has no
    // language of its own.
    QString language = choice.Before;
    for (const QLatin1Char mark : {QLatin1Char('@'), QLatin1Char('.')}) {
        if (const qsizetype at = language.indexOf(mark); at >= 0)
            language.truncate(at);
    }
    QStringList candidates;
    if (!language.isEmpty() && language != QLatin1String("C") && language != QLatin1String("POSIX"))
        candidates << language + QLatin1String(".UTF-8");
    candidates << QStringLiteral("C.UTF-8") << QStringLiteral("C.utf8");
    for (const QString &candidate : std::as_const(candidates)) {
        if (TrySetCharacterType(candidate)) {
            choice.After = CurrentCharacterType();
            choice.Changed = true;
            return choice;
        }
    }
    std::setlocale(LC_CTYPE, choice.Before.toLatin1().constData());
    return choice;
}
