/*
 * Finds the window classes by reading the program's sources as text, not by compiling them. Each
 * header and source under the layer folders is first reduced to its code (comments dropped,
 * literals emptied); two regular expressions then collect every class head with its base list, and
 * every class the code makes with CreateForm, new, make_unique or make_shared. A recursive walk
 * over the collected bases, memoised per class, decides which classes reach a translated base. The
 * result is filtered and sorted by name.
 */
#include "scripts/languagefile/LanguageFileSources.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <functional>

namespace {

// The roots of the base walk. A class named here counts as deriving from itself, but the roots
// themselves are never reported as window classes.
const QStringList CTranslatedBases = {QStringLiteral("TkwBaseForm"), QStringLiteral("TkwBaseFrame"),
                                      QStringLiteral("TkwBaseDataModule")};

// Used to tell a raw-string prefix R" from an R that ends an identifier.
bool IsIdentifierChar(QChar AChar)
{
    return AChar.isLetterOrNumber() || AChar == u'_';
}

// The code of a source without its comments and without the contents of its
// text and character literals (a commented-out class or a class named in a
// message declares nothing).
QString CodeOf(const QString &ASource)
{
    // Built one character at a time into a copy no longer than the source; comments and literals
    // shrink, so nothing is ever inserted.
    QString code;
    code.reserve(ASource.size());
    const qsizetype size = ASource.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = ASource.at(i);
        const QChar next = i + 1 < size ? ASource.at(i + 1) : QChar();
        // A line comment is skipped up to its newline, but not past it; the newline is then
        // copied, so the following line stays on a line of its own.
        if (c == u'/' && next == u'/') {
            while (i < size && ASource.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = ASource.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? size : end + 2;
            code += u' ';
            continue;
        }
        // A raw string begins at R" when nothing of an identifier comes before the R, or when the
        // character before it is the end of a u8, u, U or L prefix.
        if (c == u'R' && next == u'"' && (i == 0 || !IsIdentifierChar(ASource.at(i - 1)) || ASource.at(i - 1) == u'8'
                                          || ASource.at(i - 1) == u'u' || ASource.at(i - 1) == u'U'
                                          || ASource.at(i - 1) == u'L')) {
            const qsizetype open = ASource.indexOf(u'(', i + 2);
            if (open >= 0) {
                // The closing sequence repeats the delimiter. For R"x(a)b)x" the delimiter is "x",
                // the terminator is )x", and the literal ends only there, not at the earlier )b.
                const QString terminator = u')' + ASource.mid(i + 2, open - i - 2) + u'"';
                const qsizetype end = ASource.indexOf(terminator, open + 1);
                i = end < 0 ? size : end + terminator.size();
                // A raw string is kept as an empty literal "". Without a '(' the R is copied as
                // plain text, and its quote is handled as an ordinary string below.
                code += QStringLiteral("\"\"");
                continue;
            }
        }
        // An ordinary text or character literal, scanned to its matching quote. The scan also
        // stops at a line end, so an unclosed quote cannot swallow the rest of the file.
        if (c == u'"' || (c == u'\'' && (i == 0 || !ASource.at(i - 1).isDigit()))) {
            // A digit separator (1'000) is no character literal.
            ++i;
            while (i < size && ASource.at(i) != c && ASource.at(i) != u'\n') {
                // A backslash skips the character after it, so \" or \' does not end the literal.
                if (ASource.at(i) == u'\\')
                    ++i;
                ++i;
            }
            ++i;
            // The literal's contents are dropped and its quotes kept, so "class TX : TkwBaseForm
            // {" becomes "" and declares nothing.
            code += c;
            code += c;
            continue;
        }
        code += c;
        ++i;
    }
    return code;
}

// The base-class list of a class head split into the names of the bases,
// each without access, "virtual", template arguments and namespace.
QStringList BaseNames(const QString &ABaseList)
{
    QStringList parts;
    QString part;
    // Counts open < and ( so that commas inside template arguments do not split the list. For
    // "public TA<int, X>, private ns::TB" this gives the parts "public TA" and " private ns::TB".
    // Characters inside the brackets and the closing brackets themselves are dropped.
    int depth = 0;
    for (const QChar c : ABaseList) {
        if (c == u'<' || c == u'(')
            ++depth;
        else if (c == u'>' || c == u')')
            --depth;
        if (c == u',' && depth == 0) {
            parts << part;
            part.clear();
        } else if (depth == 0 && c != u'>' && c != u')') {
            part += c;
        }
    }
    // The last part has no comma after it. An empty base list gives one empty part, which the
    // empty check below discards.
    parts << part;
    static const QRegularExpression keywords(QStringLiteral("\\b(public|protected|private|virtual)\\b"));
    QStringList names;
    for (QString name : std::as_const(parts)) {
        name.remove(keywords);
        name = name.trimmed();
        // Only the last scope is kept, so ns::TB and TB are counted as the same class.
        const qsizetype scope = name.lastIndexOf(QStringLiteral("::"));
        if (scope >= 0)
            name = name.mid(scope + 2);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

} // namespace

QStringList TLanguageFileSources::LayerFolders()
{
    return {QStringLiteral("platform"), QStringLiteral("foundation"), QStringLiteral("persistence"),
            QStringLiteral("datafile"), QStringLiteral("records"),    QStringLiteral("converters"),
            QStringLiteral("calendar"), QStringLiteral("ui"),         QStringLiteral("shell"),
            QStringLiteral("editors"),  QStringLiteral("calendarui"), QStringLiteral("tools"),
            QStringLiteral("services")};
}

// Classes without a base list never match the class head, so they never enter the walk.
QStringList TLanguageFileSources::WindowClasses(const QString &ASourceRoot)
{
    // A class head: "class [MACRO] TName [final] : bases {".
    static const QRegularExpression classHead(
        QStringLiteral("\\b(?:class|struct)\\s+(?:[A-Z_][A-Z0-9_]*\\s+)?([A-Za-z_]\\w*)\\s*(?:final\\s*)?:(?!:)([^{;]*)\\{"));
    // Where the sources make an object of a class.
    static const QRegularExpression making(
        QStringLiteral("(?:CreateForm\\s*<\\s*|\\bnew\\s+|make_unique\\s*<\\s*|make_shared\\s*<\\s*)(?:\\w+::)*([A-Za-z_]\\w*)"));

    // A class whose head appears more than once collects the bases of every head. A missing layer
    // folder adds no files, and an unreadable file is skipped.
    QHash<QString, QStringList> basesOf;
    QSet<QString> made;
    for (const QString &layer : LayerFolders()) {
        QDirIterator files(ASourceRoot + u'/' + layer, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString code = CodeOf(QString::fromUtf8(file.readAll()));
            for (const QRegularExpressionMatch &head : classHead.globalMatch(code))
                basesOf[head.captured(1)] << BaseNames(head.captured(2));
            for (const QRegularExpressionMatch &make : making.globalMatch(code))
                made.insert(make.captured(1));
        }
    }

    QHash<QString, bool> derives;
    // Returns true when AClass, or any class it lists as a base, reaches a root. The || stops the
    // search at the first base that does. AVisiting guards against cycles, for example a class
    // TFoo whose base is other::TFoo, which is read as TFoo after the scope is stripped.
    std::function<bool(const QString &, QSet<QString> &)> isWindow = [&](const QString &AClass,
                                                                         QSet<QString> &AVisiting) {
        if (CTranslatedBases.contains(AClass))
            return true;
        if (const auto known = derives.constFind(AClass); known != derives.constEnd())
            return *known;
        if (AVisiting.contains(AClass))
            return false;
        AVisiting.insert(AClass);
        bool result = false;
        for (const QString &base : basesOf.value(AClass))
            result = result || isWindow(base, AVisiting);
        derives.insert(AClass, result);
        return result;
    };
    QSet<QString> windows;
    QSet<QString> bases;
    for (auto it = basesOf.constBegin(); it != basesOf.constEnd(); ++it) {
        // Each class starts the walk with a fresh visiting set; only the memo in derives is shared
        // between classes.
        QSet<QString> visiting;
        if (CTranslatedBases.contains(it.key()) || !isWindow(it.key(), visiting))
            continue;
        windows.insert(it.key());
        // Every base of a window class is noted, so that classes other windows derive from can be
        // told apart from the rest.
        for (const QString &base : it.value())
            bases.insert(base);
    }
    QStringList result;
    // A window class stays in the list when no window class derives from it, or when the sources
    // make one of its own. If B derives from A and nothing makes A, only B is kept.
    for (const QString &window : std::as_const(windows))
        if (!bases.contains(window) || made.contains(window))
            result << window;
    // Sorted, because a QSet gives no fixed order.
    result.sort();
    return result;
}
