// Measures how the text structures grow with their input: reading an XML
// element with many attributes (and finding each), reading an INI text of
// many sections, listing an INI section of many keys, and loading, searching
// and copying a sorted string list. Each is timed at 10,000 and at 100,000
// items, best of 5; the time per item at 100,000 may be at most twice that at
// 10,000 (linear, with room for the caches; the sorted list may add its log
// factor). Prints every figure and ratio; exits with 1 when one misses.

#include "foundation/xml/XmlDocument.h"
#include "foundation/xml/XmlElement.h"
#include "platform/core/StringList.h"
#include "platform/ini/MemIniFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kSmall = 10000;
constexpr int kLarge = 100000;
constexpr int kRounds = 5;
constexpr double kTarget = 2.0;

double g_sink = 0;

// The best time of kRounds runs of AWork on an input of ACount items, in
// microseconds per item.
double PerItem(int ACount, const std::function<QString(int)> &AInput,
               const std::function<qint64(const QString &, int)> &AWork)
{
    const QString input = AInput(ACount);
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        g_sink += static_cast<double>(AWork(input, ACount));
        best = std::min(best, timer.nsecsElapsed() / 1e3);
    }
    return best / ACount;
}

bool Report(const char *AName, const std::function<QString(int)> &AInput,
            const std::function<qint64(const QString &, int)> &AWork)
{
    const double small = PerItem(kSmall, AInput, AWork);
    const double large = PerItem(kLarge, AInput, AWork);
    const double ratio = large / small;
    std::printf("%-36s %8.3f us/item at %d, %8.3f at %d: ratio %.2f (target <= %.1f)%s\n", AName, small, kSmall,
                large, kLarge, ratio, kTarget, ratio <= kTarget ? "" : "  MISSED");
    return ratio <= kTarget;
}

QString XmlOfAttributes(int ACount)
{
    QString text = QStringLiteral("<Settings");
    for (int i = 0; i < ACount; ++i)
        text += QStringLiteral(" Option%1=\"value %1\"").arg(i);
    return text + QStringLiteral("/>");
}

qint64 ReadAttributes(const QString &AText, int ACount)
{
    TXmlDocument document;
    document.LoadFromText(AText);
    const TXmlElement *root = document.DocumentElement();
    qint64 found = 0;
    for (int i = 0; i < ACount; ++i)
        found += root->FindAttribute(QStringLiteral("Option%1").arg(i)) != nullptr;
    return found;
}

QString IniOfSections(int ACount)
{
    QString text;
    for (int i = 0; i < ACount; ++i)
        text += QStringLiteral("[Section%1]\nKey=%1\nOther=x\n").arg(i);
    return text;
}

qint64 ReadSections(const QString &AText, int ACount)
{
    TMemIniFile ini;
    ini.SetText(AText);
    qint64 found = ini.ReadSections().size();
    found += ini.ReadString(QStringLiteral("Section%1").arg(ACount - 1), QStringLiteral("Key"), QString()).size();
    return found;
}

QString IniOfKeys(int ACount)
{
    QString text = QStringLiteral("[Big]\n");
    for (int i = 0; i < ACount; ++i)
        text += QStringLiteral("Key%1=%1\n").arg(i);
    return text;
}

qint64 ListSection(const QString &AText, int)
{
    TMemIniFile ini;
    ini.SetText(AText);
    return ini.ReadSection(QStringLiteral("Big")).size() + ini.ReadSectionValues(QStringLiteral("Big")).size();
}

QString ListOfNames(int ACount)
{
    QString text;
    for (int i = 0; i < ACount; ++i)
        text += QStringLiteral("Name%1=%2\n").arg((static_cast<qint64>(i) * 7919) % 1000003).arg(i);
    return text;
}

qint64 SortedList(const QString &AText, int)
{
    TStringList list;
    list.SetSorted(true);
    list.SetText(AText);
    qint64 found = 0;
    for (int i = 0; i < list.Count(); i += 7)
        found += list.IndexOf(list.Get(i)) == i;
    TStringList copy;
    copy.SetSorted(true);
    copy.AddStrings(list);
    return found + copy.CommaText().size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool met = Report("XML attributes of one element", XmlOfAttributes, ReadAttributes);
    met = Report("INI text of many sections", IniOfSections, ReadSections) && met;
    met = Report("INI section of many keys, listed", IniOfKeys, ListSection) && met;
    met = Report("sorted string list", ListOfNames, SortedList) && met;
    std::printf("%s", g_sink == 0 ? " \n" : "");
    return met ? 0 : 1;
}
