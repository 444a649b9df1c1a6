/*
 * Writes and reads freedesktop launcher files. Text assembles the group from the fields; ExecValue
 * quotes each argument through QuoteArgument and then applies the string escape. Load reverses
 * this: UnescapeString undoes the string escape, then SplitExec splits the command line into
 * program and arguments. Save writes the text as UTF-8 through TSafeSave.
 */
#include "foundation/system/DesktopEntry.h"

#include "platform/core/SafeSave.h"

#include <QtCore/QFile>

#include <algorithm>

namespace {

// Characters that make QuoteArgument wrap an argument in double quotes.
const QString ReservedCharacters = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

// The escapes of a string value: backslash, line breaks, tab.
QString EscapeString(const QString &AValue)
{
    QString result;
    result.reserve(AValue.size());
    for (const QChar c : AValue) {
        switch (c.unicode()) {
        case u'\\': result += QLatin1String("\\\\"); break;
        // Line breaks must be escaped because Load reads one key per line; a newline inside a
        // value is written as backslash and n.
        case u'\n': result += QLatin1String("\\n"); break;
        case u'\r': result += QLatin1String("\\r"); break;
        case u'\t': result += QLatin1String("\\t"); break;
        default: result += c;
        }
    }
    return result;
}

// Undoes EscapeString and also reads backslash-s as a space. Any other escaped character is kept
// without its backslash, so two backslashes give one. A backslash at the very end has nothing to
// escape and is kept.
QString UnescapeString(const QString &AValue)
{
    QString result;
    result.reserve(AValue.size());
    for (qsizetype i = 0; i < AValue.size(); ++i) {
        const QChar c = AValue.at(i);
        if (c != u'\\' || i + 1 == AValue.size()) {
            result += c;
            continue;
        }
        const QChar next = AValue.at(++i);
        switch (next.unicode()) {
        case u'n': result += u'\n'; break;
        case u'r': result += u'\r'; break;
        case u't': result += u'\t'; break;
        case u's': result += u' '; break;
        default: result += next;
        }
    }
    return result;
}

// The arguments of an "Exec" value (after the string escape was undone).
QStringList SplitExec(const QString &AExec)
{
    // Splits on unquoted spaces and tabs. Inside double quotes, a backslash takes the next
    // character literally and %% gives one %. Outside quotes, %% gives % and any other field code
    // such as %f is dropped, so "prog %f" gives just ["prog"].
    QStringList result;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < AExec.size(); ++i) {
        const QChar c = AExec.at(i);
        if (quoted) {
            if (c == u'\\' && i + 1 < AExec.size()) {
                current += AExec.at(++i);
            } else if (c == u'%' && i + 1 < AExec.size() && AExec.at(i + 1) == u'%') {
                current += u'%';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == u'"') {
            quoted = true;
            inArgument = true;
        } else if (c == u' ' || c == u'\t') {
            if (inArgument)
                result << current;
            current.clear();
            inArgument = false;
        } else if (c == u'%' && i + 1 < AExec.size()) {
            const QChar code = AExec.at(++i);
            if (code == u'%')
                current += u'%';
            // A field code alone does not start an argument; only %% does, since it adds a
            // character.
            inArgument = inArgument || code == u'%';
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        result << current;
    return result;
}

// Each item is followed by a semicolon, as the format wants for lists: ["text/a", "text/b"] gives
// "text/a;text/b;".
QString JoinList(const QStringList &AItems)
{
    QString result;
    for (const QString &item : AItems)
        result += item + u';';
    return result;
}

} // namespace

QString TDesktopEntry::QuoteArgument(const QString &AArgument)
{
    QString argument = AArgument;
    // Doubling first keeps a literal % from being read as a field code: "50% off" becomes 50%%
    // off, and because of its space it is then wrapped in quotes.
    argument.replace(u'%', QLatin1String("%%"));
    const bool needsQuotes =
        argument.isEmpty()
        || std::any_of(argument.cbegin(), argument.cend(), [](QChar c) { return ReservedCharacters.contains(c); });
    if (!needsQuotes)
        return argument;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        // Inside quotes only these four characters need a backslash, so an argument a"b comes out
        // as "a\"b".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

QString TDesktopEntry::ExecValue() const
{
    QStringList parts{QuoteArgument(Program)};
    for (const QString &argument : Arguments)
        parts << QuoteArgument(argument);
    if (!FieldCode.isEmpty())
        parts << FieldCode;
    // The string escape comes last and doubles the backslashes QuoteArgument added, so "a\"b" is
    // stored with two backslashes before the inner quote.
    return EscapeString(parts.join(u' '));
}

QString TDesktopEntry::Text() const
{
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=%1\n").arg(EscapeString(Name));
    text += QStringLiteral("Exec=%1\n").arg(ExecValue());
    if (!WorkingFolder.isEmpty())
        text += QStringLiteral("Path=%1\n").arg(EscapeString(WorkingFolder));
    if (!MimeTypes.isEmpty())
        text += QStringLiteral("MimeType=%1\n").arg(JoinList(MimeTypes));
    if (NoDisplay)
        text += QStringLiteral("NoDisplay=true\n");
    text += QStringLiteral("Terminal=false\n");
    return text;
}

bool TDesktopEntry::Save(const QString &AFileName) const
{
    if (!TSafeSave::TryWriteFile(AFileName, Text().toUtf8()))
        return false;
    QFile::setPermissions(AFileName, QFile::permissions(AFileName) | QFile::ExeOwner | QFile::ExeUser);
    return true;
}

bool TDesktopEntry::Load(const QString &AFileName, TDesktopEntry &AEntry)
{
    QFile file(AFileName);
    // Files over 1 MiB are refused before anything is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QMap<QString, QString> values;
    bool inGroup = false;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Only keys inside the group [Desktop Entry] count; any other group header turns
            // reading off until the next header.
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (inGroup && equals > 0) {
            const QString key = line.left(equals).trimmed();
            // The first occurrence of a key wins; later duplicates are ignored. A line starting
            // with "=" has no key and is skipped.
            if (!values.contains(key))
                values.insert(key, line.mid(equals + 1).trimmed());
        }
    }
    if (values.value(QStringLiteral("Type")) != QLatin1String("Application"))
        return false;
    const QStringList exec = SplitExec(UnescapeString(values.value(QStringLiteral("Exec"))));
    if (exec.isEmpty())
        return false;
    TDesktopEntry entry;
    entry.Name = UnescapeString(values.value(QStringLiteral("Name")));
    entry.Program = exec.first();
    entry.Arguments = exec.mid(1);
    entry.WorkingFolder = UnescapeString(values.value(QStringLiteral("Path")));
    // The trailing semicolon that JoinList writes leaves an empty part, which is skipped.
    entry.MimeTypes = values.value(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
    // Only the exact text "true" sets NoDisplay. FieldCode is not read back and stays empty.
    entry.NoDisplay = values.value(QStringLiteral("NoDisplay")) == QLatin1String("true");
    AEntry = entry;
    return true;
}
