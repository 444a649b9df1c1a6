/*
 * Looks a script up among the texts set for tests before the built-in ones, by name in any letter
 * case. Upper-case keys make the test lookup match the built-in comparison.
 */
#include "datafile/schema/SqlResources.h"

#include "datafile/schema/EmbeddedSqlTexts.h"

#include <QtCore/QHash>

namespace {

QHash<QString, QString> &TestTexts()
{
    static QHash<QString, QString> texts;
    return texts;
}

QString KeyOf(const QString &AName)
{
    return AName.toUpper();
}

} // namespace

QString TSqlResources::Text(const QString &AName)
{
    const QHash<QString, QString> &testTexts = TestTexts();
    // In a normal run no test text is set, so the lookup is skipped.
    if (!testTexts.isEmpty()) {
        const auto it = testTexts.constFind(KeyOf(AName));
        if (it != testTexts.constEnd())
            return *it;
    }
    for (std::size_t i = 0; i < EmbeddedSqlTextCount; ++i) {
        const TEmbeddedSqlText &text = EmbeddedSqlTexts[i];
        // Size excludes the trailing null byte, so it stays out of the text.
        if (AName.compare(QLatin1String(text.Name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(reinterpret_cast<const char *>(text.Data),
                                     static_cast<qsizetype>(text.Size));
    }
    throw EResNotFound(QStringLiteral("Resource %1 not found").arg(AName));
}

void TSqlResources::SetTextForTests(const QString &AName, const QString &AText)
{
    TestTexts().insert(KeyOf(AName), AText);
}

void TSqlResources::ClearTextsForTests()
{
    TestTexts().clear();
}
