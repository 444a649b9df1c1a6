// Measures the in-memory data set on a contact-like table: 100k rows of about
// 100 columns, some 15 of them filled. Each figure is printed with its target
// and the ratio figure/target (below 1 is within the target).

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <malloc.h>

#include <cstdio>
#include <random>

namespace {

// Number of rows loaded. It is also the divisor of the two per-row memory figures, and the report
// labels that say 100k hold only while it stays 100000.
constexpr int kRows = 100000;
// Upper bound of the loop that adds the C_TEXT columns. With the 9 typed columns and the 11 named
// ones, the string columns reach 91 and the table reaches 100 columns.
constexpr int kTextColumns = 91;

// The ratio divides by ATarget, so each target passed here must be nonzero. A ratio below 1 means
// the figure is within its target.
void Report(const char *AName, double AValue, double ATarget, const char *AUnit)
{
    std::printf("%-34s %10.1f %-8s (target <= %8.1f): ratio %.2f\n", AName, AValue, AUnit, ATarget, AValue / ATarget);
}

// Bytes that glibc malloc holds as allocated. The load's figure is the difference of two readings,
// so only malloc heap growth between them is counted.
std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// Callback for OnFilterRecord. City must be set to the C_CITY field before filtering is switched
// on, because Filter dereferences it without a check.
class TFilterHandler
{
public:
    TField *City = nullptr;
    // Reads the current record through the field and accepts only rows whose city is exactly Oslo.
    void Filter(TDataSet *, bool &AAccept) { AAccept = City->AsString() == QLatin1String("Oslo"); }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TDataSet ds;
    TFieldDefs &defs = ds.FieldDefs();
    defs.Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
    defs.Add(QStringLiteral("C_FOLDERID"), TFieldType::ftInteger);
    defs.Add(QStringLiteral("C_CREATIONTIME"), TFieldType::ftDateTime);
    defs.Add(QStringLiteral("C_MODIFIEDTIME"), TFieldType::ftDateTime);
    defs.Add(QStringLiteral("C_BIRTHDAY"), TFieldType::ftDate);
    defs.Add(QStringLiteral("C_FLAG"), TFieldType::ftBoolean);
    defs.Add(QStringLiteral("C_RATING"), TFieldType::ftFloat);
    defs.Add(QStringLiteral("C_NOTE"), TFieldType::ftMemo);
    defs.Add(QStringLiteral("C_PHOTO"), TFieldType::ftBlob);
    // The order of these names fixes columns 9 to 19, which the row indices in the load loop and
    // the RowText columns 9, 13 and 15 depend on.
    const char *named[] = {"C_NAME", "C_FIRSTNAME", "C_LASTNAME", "C_COMPANY", "C_EMAIL",
                           "C_PHONE", "C_CITY", "C_COUNTRY", "C_STREET", "C_ZIP", "C_JOBTITLE"};
    for (const char *name : named)
        defs.Add(QString::fromLatin1(name), TFieldType::ftString, 100);
    // Starts at 11, the count of named columns, so the generated names run from C_TEXT11 to
    // C_TEXT90.
    for (int i = static_cast<int>(std::size(named)); i < kTextColumns; ++i)
        defs.Add(QStringLiteral("C_TEXT%1").arg(i), TFieldType::ftString, 100);
    // Opened only after every definition is added.
    ds.Open();
    const int columns = ds.FieldCount();

    // Pools of values prepared beforehand, so that the load measures the data
    // set: each row takes its texts from them by index.
    std::mt19937 random(42);
    const QStringList firstNames = {QStringLiteral("Anna"), QStringLiteral("Bert"), QStringLiteral("\u00c9mile"),
                                    QStringLiteral("Dora"), QStringLiteral("Erik"), QStringLiteral("Fatima"),
                                    QStringLiteral("G\u00fcnter"), QStringLiteral("Hana")};
    const QStringList cities = {QStringLiteral("Oslo"), QStringLiteral("Bergen"), QStringLiteral("Lyon"),
                                QStringLiteral("M\u00fcnchen"), QStringLiteral("Porto"), QStringLiteral("Krak\u00f3w")};
    // Each pool holds 4096 values, so rows repeat texts, as a real contact table would.
    constexpr int kPool = 4096;
    QStringList lastNames, names, companies, emails, phones, streets, zips;
    for (int i = 0; i < kPool; ++i) {
        const QString first = firstNames[i % firstNames.size()];
        const QString last = QStringLiteral("Last%1").arg(random() % 50000);
        lastNames << last;
        names << first + QLatin1Char(' ') + last;
        companies << QStringLiteral("Company %1 Ltd").arg(random() % 3000);
        emails << QStringLiteral("%1.%2@example.com").arg(first.toLower(), last.toLower());
        // Gives eight-digit numbers from 10000000 to 99999998.
        phones << QStringLiteral("+47 %1").arg(10000000 + random() % 89999999);
        streets << QStringLiteral("%1 Main Street").arg(random() % 300);
        zips << QString::number(1000 + random() % 9000);
    }
    // One row buffer is reused for every LoadRow. Columns 4 to 8 are never assigned and stay
    // default-constructed Variants.
    QList<Variant> row(columns);
    // Unfilled text columns hold empty text. The filled ones are 0 to 3 and 9 to 19, which makes
    // the 15 in the printout.
    for (int c = 9; c < columns; ++c)
        row[c] = QString(QLatin1String(""));
    row[16] = QStringLiteral("Country");
    row[19] = QStringLiteral("Engineer");

    QElapsedTimer timer;
    // Read after the pools are built, so the heap figure counts only what the load adds.
    const std::size_t heapBefore = HeapInUse();
    timer.start();
    // Every LoadRow call sits between BeginLoad and EndLoad.
    ds.BeginLoad();
    for (int r = 0; r < kRows; ++r) {
        // p chooses the pool entry. The multipliers 7, 13, 3 and 5 are odd, so each one maps the
        // 4096 indices onto themselves one to one, and the columns do not always pair the same
        // entries. For example, p = 1000 takes company 7000 % 4096 = 2904.
        const int p = static_cast<int>(random() % kPool);
        row[0] = r + 1;
        row[1] = int(random() % 20);
        // Date-times are day numbers. Creation advances 0.01 day per row, so row 99999 gets
        // 45999.99, and modification comes half a day later.
        row[2] = 45000.0 + r / 100.0;
        row[3] = 45000.5 + r / 100.0;
        row[9] = names[p];
        row[10] = firstNames[p % firstNames.size()];
        row[11] = lastNames[p];
        row[12] = companies[(p * 7) % kPool];
        row[13] = emails[p];
        row[14] = phones[(p * 13) % kPool];
        // The city is drawn independently of p, so Oslo falls on about one row in six.
        row[15] = cities[random() % cities.size()];
        row[17] = streets[(p * 3) % kPool];
        row[18] = zips[(p * 5) % kPool];
        ds.LoadRow(row);
    }
    ds.EndLoad();
    const double loadMs = timer.nsecsElapsed() / 1e6;
    const std::size_t heapAfter = HeapInUse();

    std::printf("rows %d, columns %d (15 filled)\n", ds.RecordCount(), columns);
    Report("load 100k rows", loadMs, 1000, "ms");
    Report("packed bytes/row", double(ds.RowBytes()) / kRows, 600, "bytes");
    Report("heap bytes/row (mallinfo2)", double(heapAfter - heapBefore) / kRows, 1000, "bytes");

    timer.restart();
    ds.SetSortFieldNames(QStringLiteral("C_LASTNAME;C_FIRSTNAME"));
    Report("sort by two text columns", timer.nsecsElapsed() / 1e6, 600, "ms");

    timer.restart();
    ds.SetSortFieldNames(QStringLiteral("C_ID DESC"));
    Report("sort by an integer column", timer.nsecsElapsed() / 1e6, 100, "ms");

    // Under the C_ID DESC sort the last row is the one with C_ID 1. Its e-mail becomes unique, so
    // each locate has to scan from the first row to the last.
    ds.Last();
    ds.Edit();
    const QString target = QStringLiteral("only.this.one@example.com");
    ds.FieldByName(u"C_EMAIL")->SetAsString(target);
    ds.Post();
    ds.First();
    timer.restart();
    bool found = ds.Locate(QStringLiteral("C_EMAIL"), target);
    Report("locate (exact text, last row)", timer.nsecsElapsed() / 1e6, 30, "ms");
    timer.restart();
    // A lowercase field name and an uppercased value, both matched only through loCaseInsensitive.
    found = ds.Locate(QStringLiteral("c_email"), target.toUpper(), loCaseInsensitive) && found;
    Report("locate (case-insensitive)", timer.nsecsElapsed() / 1e6, 60, "ms");
    timer.restart();
    // C_ID 1 is the last row under the current sort. found collects the result of all three
    // locates.
    found = ds.Locate(QStringLiteral("C_ID"), 1) && found;
    Report("locate (integer, last row)", timer.nsecsElapsed() / 1e6, 10, "ms");
    if (!found)
        std::printf("locate failed\n");

    timer.restart();
    // The timer runs before SetFilter, so parsing the filter text is included. If SetFiltered
    // throws, the figure is reported as not available.
    ds.SetFilter(QStringLiteral("C_CITY = 'Oslo' and C_FOLDERID < 10"));
    try {
        ds.SetFiltered(true);
        Report("filter text (city and folder)", timer.nsecsElapsed() / 1e6, 200, "ms");
        std::printf("  visible rows %d\n", ds.RecordCount());
        ds.SetFiltered(false);
    } catch (const std::exception &e) {
        std::printf("filter text: not available (%s)\n", e.what());
    }
    // The filter text is cleared first, so that only the handler decides which rows are visible.
    ds.SetFilter(QString());

    TFilterHandler handler;
    handler.City = ds.FieldByName(u"C_CITY");
    timer.restart();
    ds.SetOnFilterRecord(TFilterRecordEvent(&handler, &TFilterHandler::Filter));
    ds.SetFiltered(true);
    Report("OnFilterRecord (city)", timer.nsecsElapsed() / 1e6, 200, "ms");
    std::printf("  visible rows %d\n", ds.RecordCount());
    ds.SetFiltered(false);

    // The fields are looked up once, outside the loop, so the scroll measures only the cursor
    // moves and reads.
    TField *fields[] = {ds.FieldByName(u"C_NAME"), ds.FieldByName(u"C_EMAIL"), ds.FieldByName(u"C_CITY"),
                        ds.FieldByName(u"C_ID"), ds.FieldByName(u"C_CREATIONTIME")};
    std::size_t characters = 0;
    timer.restart();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        for (TField *field : fields)
            characters += field->AsString().size();
    }
    Report("scroll 100k rows, read 5 fields", timer.nsecsElapsed() / 1e6, 400, "ms");

    timer.restart();
    // RowText reads by row and column index without moving the cursor. Columns 9, 13 and 15 are
    // the name, the e-mail and the city.
    for (int r = 0; r < ds.RecordCount(); ++r) {
        for (int c : {9, 13, 15})
            characters += ds.RowText(r, c).size();
    }
    Report("list reads (3 texts x 100k rows)", timer.nsecsElapsed() / 1e6, 150, "ms");

    timer.restart();
    // Rows 1 + (r * 97) % count. Since 97 and 100000 share no factor, the 1000 rows are distinct;
    // r = 1 gives row 98 and r = 999 gives row 96904. The C_ID DESC sort is still in force.
    for (int r = 0; r < 1000; ++r) {
        ds.SetRecNo(1 + (r * 97) % ds.RecordCount());
        ds.Edit();
        ds.FieldByName(u"C_CITY")->SetAsString(QStringLiteral("Oslo"));
        ds.Post();
    }
    Report("1000 edits with post (sorted)", timer.nsecsElapsed() / 1e6, 200, "ms");
    // Printing the total keeps every read in use.
    std::printf("(read %zu characters)\n", characters);
    return 0;
}
