// Contacts exported to a CSV file and imported again through the importer
// with the mapping its rules propose, as the export dialog and the import
// wizard do it: every field the file carries comes back as it was.

#include "tests/tools/export/ExportTestSupport.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarLayer.h"
#include "calendar/CalendarMgr.h"
#include "datafile/options/GlobalFileOptions.h"
#include "datafile/options/GlobalGeneralFileOptions.h"
#include "foundation/app/AppInfo.h"
#include "foundation/widgets/RichViewUtils.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldType.h"
#include "records/contacts/ContactFieldTypes.h"
#include "records/types/InfoTypeMgr.h"
#include "tests/foundation/KwLanguageStringsStub.h"
#include "tools/export/CSVFileWriter.h"
#include "tools/export/ExportInfoHelpers.h"
#include "tools/export/ExportableFieldInfoProvider.h"
#include "tools/export/Exporter.h"
#include "tools/export/InfoRecordRangeSelectionController.h"
#include "tools/import/ImportCSVFileTypeHelper.h"
#include "tools/import/ImportDataProvider.h"
#include "tools/import/ImportFieldMatchRuleManager.h"
#include "tools/import/ImportInfoHelpers.h"
#include "tools/import/ImportOriginalDataParser.h"
#include "tools/import/ImportTableDataFieldMapping.h"
#include "tools/import/ImportableFieldInfoProvider.h"
#include "tools/import/Importer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QRadioButton>

#include <algorithm>

namespace ContactCSVRoundTripTest {

// Texts that CSV quoting and reading must carry: separators, quotes, line
// breaks of every kind, blanks at both ends, letters beyond Latin-1.
const QStringList TrickyTexts = {
    QStringLiteral("Smith, Jones & Co"),
    QStringLiteral("say \"hi\""),
    QStringLiteral("first line\r\nsecond line"),
    QStringLiteral("  blanks at both ends  "),
    QStringLiteral("Ærøskøbing 北京 Москва"),
    QStringLiteral("\"quoted\", then\nmore"),
    QStringLiteral("plain"),
    QStringLiteral("tab\there"),
};

// The language and short date format of a run: in Chinese the contact list
// adds both lunar flags to its export and import fields; the formats have
// two-digit years and months spelled out.
struct TRoundTripCase
{
    // Becomes the last part of each test's name through the lambda given to
    // INSTANTIATE_TEST_SUITE_P, so it must be unique among the cases and hold only letters, digits
    // and underscores.
    const char *Name;
    // When set, SetUp installs the Chinese language stub and TearDown clears the language file
    // again. The test then requires the lunar flag fields to be among the exported ones; when
    // clear, it requires them to be absent.
    bool Chinese;
    // Goes into the short date format of otherwise invariant date settings for the whole run.
    const char *ShortDateFormat;
};

// Each case runs the whole round trip once. "m/d/yy" and "d. mmmm yy" give the exporter two-digit
// years and a spelled-out month that must still read back unchanged; "yyyy/m/d" goes with the
// Chinese field list.
const TRoundTripCase RoundTripCases[] = {
    {"EnglishTwoDigitYear", false, "m/d/yy"},
    {"EnglishMonthSpelledOut", false, "d. mmmm yy"},
    {"ChineseLunarFlags", true, "yyyy/m/d"},
};

// FProgram becomes the program folder through TAppInfo::OverrideExePath, so the import rules are
// read from it, and FFiles receives the CSV files. SetUp changes global options and date settings,
// and TearDown puts them back.
class ContactCSVRoundTripTest : public ExportFileTest, public ::testing::WithParamInterface<TRoundTripCase>
{
protected:
    // TearDownTestSuite undoes these steps in the reverse order.
    static void SetUpTestSuite()
    {
        RegisterCalendarLayer();
        ExportFileTest::SetUpTestSuite();
        RegisterExportInfoHelpers();
        RegisterImportInfoHelpers();
    }
    static void TearDownTestSuite()
    {
        UnregisterImportInfoHelpers();
        TExportInfoHelper::UnRegisterAllExportInfoHelpers();
        ExportFileTest::TearDownTestSuite();
        UnregisterCalendarLayer();
    }

    void SetUp() override
    {
        ExportFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_ContactEvent"));
        // Both temporary folders must exist before their paths are used for the program folder and
        // the exported files.
        ASSERT_TRUE(FProgram.isValid());
        ASSERT_TRUE(FFiles.isValid());
        // The rules that ship beside the program; no rules learned yet.
        TAppInfo::OverrideExePath(FProgram.path() + QLatin1Char('/'));
        // QFile::copy neither creates folders nor overwrites an existing file, so the rule folder
        // is made first. Because it lies inside a fresh temporary folder, the target never exists
        // yet.
        ASSERT_TRUE(QDir().mkpath(TAppInfo::DefaultImportRulePath()));
        // QAB_DEFAULT_IMPORT_RULE_DIR is pasted next to a string literal, so it must expand to a
        // string literal itself.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QAB_DEFAULT_IMPORT_RULE_DIR "/Contact.ini"),
                                TAppInfo::DefaultImportRulePath() + QStringLiteral("Contact.ini")));
        // Once this folder is removed, the shipped Contact.ini is the only source of the proposed
        // mapping.
        QDir(TAppInfo::CustomImportRulePath()).removeRecursively();
        if (Chinese())
            TKwLanguageStringsStub::Install(QStringLiteral("Chinese_Simpl.lng"), {});
        // Starting from invariant settings makes the case's short date format the only difference
        // from a fixed baseline, whatever the machine's locale.
        TDateFormatSettings dates = TDateFormatSettings::Invariant();
        dates.ShortDateFormat = QString::fromLatin1(GetParam().ShortDateFormat);
        TDateFormatSettings::SetSystemOverride(dates);
        // Renamed custom fields and messenger captions.
        TGlobalGeneralFileOptions *options = TGlobalFileOptions::Sole()->GeneralFileOptionsObj();
        // The new names carry a comma and an umlaut. The old names are saved in order, so TearDown
        // gives name i back from position i - 1.
        for (int i = 1; i <= 8; ++i) {
            FOldCustomNames.append(options->ContactCustomFieldName(i));
            options->SetContactCustomFieldName(i, QStringLiteral("Extra %1, ünique").arg(i));
        }
        for (int i = 1; i <= 4; ++i) {
            FOldIMTitles.append(options->IMTitle(i));
            // Each title holds double quotes, e.g. Chat "2" for i = 2.
            options->SetIMTitle(i, QStringLiteral("Chat \"%1\"").arg(i));
        }
    }
    void TearDown() override
    {
        TGlobalGeneralFileOptions *options = TGlobalFileOptions::Sole()->GeneralFileOptionsObj();
        // The loops run over the saved lists rather than a fixed 8 and 4, so a SetUp that stopped
        // at a failed assertion restores only the names it had changed.
        for (int i = 1; i <= FOldCustomNames.size(); ++i)
            options->SetContactCustomFieldName(i, FOldCustomNames.at(i - 1));
        for (int i = 1; i <= FOldIMTitles.size(); ++i)
            options->SetIMTitle(i, FOldIMTitles.at(i - 1));
        TDateFormatSettings::ClearSystemOverride();
        // Only the Chinese cases installed a language file, so only they reset it.
        if (Chinese())
            TkwMultiLang::Sole()->SetLanguageFile(QString(), nullptr);
        TAppInfo::OverrideExePath(QString());
        ExportFileTest::TearDown();
    }

    static bool Chinese() { return GetParam().Chinese; }
    static int LunarCalendarID() { return TCalendarMgr::Sole()->ItemByCalendarGUID(CLunarCalendarGUID)->GetKey(); }
    // A null calendar ID counts as not lunar, so a contact without a calendar and one with another
    // calendar compare equal, which is all a lunar flag column can express.
    static bool IsLunar(const TField *ACalendarID)
    {
        return !ACalendarID->IsNull() && ACalendarID->AsInteger() == LunarCalendarID();
    }

    // The contact list's export fields under the folder's layout.
    static TExportableFieldInfoDynArray ExportFields(int AFolderID)
    {
        // The controller takes the addresses of these five buttons. They are declared before it,
        // so they outlive it; none of them is ever shown.
        QRadioButton view, selected, folder, subFolders, all;
        TInfoRecordRangeSelectionController range(&view, &selected, &folder, &subFolders, &all, ContactTypeID(),
                                                  AFolderID, nullptr, nullptr, {});
        TExportableFieldInfoDynArray fields;
        // The fields follow the grid view setting the controller derives for the folder, so
        // ExportFields and ExportFolder see the same list for the same folder.
        TExportableFieldInfoProvider(ContactTypeID()).GetExportableFieldInfos(range.GetGridViewSetting(), fields);
        return fields;
    }

    // The folder's contacts exported as the export dialog does it for a CSV
    // file.
    static void ExportFolder(int AFolderID, const QString &AFile)
    {
        QRadioButton view, selected, folder, subFolders, all;
        TInfoRecordRangeSelectionController range(&view, &selected, &folder, &subFolders, &all, ContactTypeID(),
                                                  AFolderID, nullptr, nullptr, {});
        // ASSERT_* inside a void helper leaves only this helper; the test goes on after the
        // failure is recorded.
        ASSERT_TRUE(folder.isChecked());
        TGridViewSetting *layout = range.GetGridViewSetting();
        TExportableFieldInfoDynArray fields;
        TExportableFieldInfoProvider(ContactTypeID()).GetExportableFieldInfos(layout, fields);
        const TInfoObjectClass &contacts = static_cast<const TInfoObjectClass &>(TContact::ClassType());
        // Passing true to TExportFieldFormatter asks for numeric months and four-digit years, as
        // ExportFieldFormatterTest shows with "07 03 2010". A false result from Execute fails the
        // test.
        ASSERT_TRUE(TExporter::Execute(ContactTypeID(), range.GetSelectedRecordRangeDataSet(), layout, fields,
                                       std::make_shared<TCSVFileWriter>(AFile),
                                       std::make_shared<TExportFieldFormatter>(contacts.GetTableName(), true), {}));
    }

    // The file imported into the folder as the import wizard does it, with
    // the mapping the rules propose; the columns that found no field.
    static QStringList ImportInto(const QString &AFile, int AFolderID)
    {
        // EXPECT_* is used here because ASSERT_* works only in functions returning void, and this
        // one returns the unmatched columns.
        const TImportCSVFileTypeHelper &csv = TImportCSVFileTypeHelper::Sole();
        EXPECT_TRUE(csv.IsValidFile(AFile));
        const std::shared_ptr<IImportDataProvider> rows = csv.CreateDataProvider(AFile);
        TImportFieldMatchRuleManager rules(ContactTypeID());
        // The mapping is proposed from the file's column names, the match rule from the rule files
        // SetUp placed, and the contact type's importable fields, with nothing changed by hand.
        const std::shared_ptr<IImportFieldMapping> mapping = csv.CreateFieldMapping(
            rows, rules.MatchRule(), TImportableFieldInfoProvider::GetImportableFieldInfos(ContactTypeID()));
        QStringList unmatched;
        // A column is unmatched when its target name is empty. The test expects none, so every
        // header the export writes must be known to the rules.
        for (int i = 0; i < rows->GetFieldCount(); ++i)
            if (mapping->GetTargetFieldName(rows->GetFieldName(i)).isEmpty())
                unmatched.append(rows->GetFieldName(i));
        const TInfoObjectClass &contacts = static_cast<const TInfoObjectClass &>(TContact::ClassType());
        const TImportResult result =
            TImporter::Execute(mapping, rows, std::make_shared<TImportOriginalDataParser>(contacts.GetTableName()),
                               ContactTypeID(), AFolderID, false, {});
        EXPECT_EQ(result.FailedCount, 0);
        EXPECT_EQ(result.TruncatedCount, 0);
        return unmatched;
    }

    // The folder's contact rows, by full name.
    static IDataSetSourcePtr FolderRows(int AFolderID)
    {
        // Ordering by full name pairs the rows of both folders, since each contact's full name
        // differs. The join on C_InfoTypeID leaves out records of other types filed in the folder.
        return Conn()->ExecuteQuery(
            QStringLiteral("SELECT c.* FROM V_Contact c JOIN T_InfoFolder f ON f.C_InfoID = c.C_ID "
                           "AND f.C_InfoTypeID = %1 WHERE f.C_FolderID = %2 ORDER BY c.C_FullName")
                .arg(ContactTypeID())
                .arg(AFolderID),
            dstOffline);
    }

    // A contact in the folder with every export field filled: texts from
    // the tricky ones (cut to their columns), the numbered contact's own
    // full name, a birthday in 2010 and an anniversary in 1948 (a two-digit
    // year would come back as 2048), gender, priority, both reminder flags and,
    // where they are exported, one of the lunar flags.
    static void NewFullContact(int AIndex, int AFolderID, const TExportableFieldInfoDynArray &AFields)
    {
        auto contact = TDomainObject::New<TContact>();
        // The text index starts at AIndex and steps once per text field, wrapping after the
        // eighth. Contact 1 thus gets TrickyTexts[1], [2] up to [7], then [0].
        int text = AIndex;
        for (const TExportableFieldInfo &info : AFields) {
            const QString &name = info.FieldName;
            if (name == QLatin1String("C_Comment"))
                continue;
            if (name == QLatin1String("BirthdayLunarFlag") || name == QLatin1String("AnniversaryLunarFlag")) {
                const bool birthday = name.startsWith(QLatin1String("Birthday"));
                // Even contacts get a lunar birthday and odd ones a lunar anniversary. For AIndex
                // 2 the birthday flag gives true == true and the anniversary flag false == true,
                // so exactly one calendar is set to lunar.
                if (birthday == (AIndex % 2 == 0))
                    contact->FieldByName(birthday ? QStringLiteral("C_BirthdayCalendarID")
                                                  : QStringLiteral("C_AnniversaryCalendarID"))
                        ->SetAsInteger(LunarCalendarID());
                continue;
            }
            TField *field = contact->FieldByName(name);
            // Odd contacts are female with the highest priority, even ones male with low.
            // Birthdays fall on day 17, which is above 12, of March to June, so a swapped day and
            // month cannot read back as a valid date.
            if (name == QLatin1String("C_FullName"))
                field->SetAsString(QStringLiteral("Contact %1, \"Ünïcode\" 名前").arg(AIndex));
            else if (name == QLatin1String("C_Gender"))
                field->SetAsInteger(AIndex % 2 ? gtFemale : gtMale);
            else if (name == QLatin1String("C_Priority"))
                field->SetAsInteger(AIndex % 2 ? vxpHighest : vxpLow);
            else if (name == QLatin1String("C_Birthday"))
                field->SetValue(QDateTime(QDate(2010, 3 + AIndex, 17), QTime(0, 0)));
            else if (name == QLatin1String("C_Anniversary"))
                field->SetValue(QDateTime(QDate(1948, 12, 1 + AIndex), QTime(0, 0)));
            else if (name == QLatin1String("C_RemindBirthday"))
                field->SetValue(AIndex % 2 == 0);
            else if (name == QLatin1String("C_RemindAnniversary"))
                field->SetValue(AIndex % 2 == 1);
            else {
                // A field size above 0 cuts the text to fit, so nothing is shortened on import; a
                // size of 0 keeps the whole text.
                const QString value = TrickyTexts.at(text++ % TrickyTexts.size());
                field->SetAsString(field->Size() > 0 ? value.left(field->Size()) : value);
            }
        }
        // The HTML holds an entity and quotes; after import only its plain text is compared.
        contact->SetCommentHtml(QStringLiteral("<p>Met at the fair, %1 times</p><p>likes \"tea\" &amp; cake</p>")
                                    .arg(AIndex));
        // Clearing first leaves AFolderID as the contact's only folder.
        contact->Folders().Clear();
        contact->Folders().Add({AFolderID});
        contact->Save();
    }

    // A file that cannot be opened reads as an empty array.
    static QByteArray Bytes(const QString &AFile)
    {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir FProgram;
    QTemporaryDir FFiles;
    QStringList FOldCustomNames;
    QStringList FOldIMTitles;
};

// The source folder is exported, and the file is imported into an empty target folder. The target
// is then exported again, and the two files must be identical before each exported field of each
// contact pair is compared.
TEST_P(ContactCSVRoundTripTest, EveryExportedFieldComesBackAndTheSecondExportIsTheSame)
{
    const int source = NewContactFolder(QStringLiteral("Source"));
    const int target = NewContactFolder(QStringLiteral("Target"));
    const TExportableFieldInfoDynArray fields = ExportFields(source);
    // More than 60 fields shows that the folder's layout gave the full contact field list.
    ASSERT_GT(fields.size(), 60);
    const bool lunarFlags = std::any_of(fields.cbegin(), fields.cend(), [](const TExportableFieldInfo &AField) {
        return AField.FieldName == QLatin1String("BirthdayLunarFlag");
    });
    ASSERT_EQ(lunarFlags, Chinese());
    constexpr int kContacts = 5;
    // Four full contacts, indices 0 to 3, plus the one with a name alone make kContacts, 5.
    for (int i = 0; i < kContacts - 1; ++i)
        NewFullContact(i, source, fields);
    // And one with a name alone: its empty fields stay empty.
    NewFiledContact(QStringLiteral("Zoë, name alone"), source);

    const QString first = FFiles.filePath(QStringLiteral("first.csv"));
    const QString second = FFiles.filePath(QStringLiteral("second.csv"));
    ExportFolder(source, first);
    EXPECT_EQ(ImportInto(first, target), QStringList()) << "every column finds its field";
    ExportFolder(target, second);
    // Identical bytes need the same values in the same row and column order after import, and
    // every formatted date has to read back to the same date.
    EXPECT_EQ(Bytes(second), Bytes(first));
    EXPECT_TRUE(Bytes(first).contains("2010")) << "the birthday keeps its century";

    const IDataSetSourcePtr before = FolderRows(source);
    const IDataSetSourcePtr after = FolderRows(target);
    ASSERT_EQ(after->DataSet()->RecordCount(), kContacts);
    // Only the target rows are counted; the loop walks both sets in step and stops at the end of
    // the source rows.
    for (before->First(), after->First(); !before->Eof(); before->Next(), after->Next()) {
        const QString who = before->FieldByName(u"C_FullName")->AsString();
        for (const TExportableFieldInfo &info : fields) {
            if (info.FieldName == QLatin1String("C_Comment")) {
                // Comments are compared as plain text, so a difference in markup alone does not
                // fail the test.
                EXPECT_EQ(TRichViewUtils::GetPlainText(after->DataSet(), QStringLiteral("C_Comment"), false),
                          TRichViewUtils::GetPlainText(before->DataSet(), QStringLiteral("C_Comment"), false))
                    << who.toStdString();
                continue;
            }
            if (info.FieldName.endsWith(QLatin1String("LunarFlag"))) {
                const QString calendar = info.FieldName.startsWith(QLatin1String("Birthday"))
                                             ? QStringLiteral("C_BirthdayCalendarID")
                                             : QStringLiteral("C_AnniversaryCalendarID");
                // The flag columns have no field of their own, so each is compared by whether the
                // matching calendar ID is lunar.
                EXPECT_EQ(IsLunar(after->FieldByName(calendar)), IsLunar(before->FieldByName(calendar)))
                    << who.toStdString() << ": " << info.FieldName.toStdString();
                continue;
            }
            const TField *was = before->FieldByName(info.FieldName);
            const TField *is = after->FieldByName(info.FieldName);
            // An empty cell gives an empty text where the record had none:
            // the file cannot tell the two apart.
            const bool text = was->DataType() == TFieldType::ftString || was->DataType() == TFieldType::ftMemo;
            // Only for strings and memos is an empty text made equal to a null value; for any
            // other type the values must match as they are, so a null date must stay null.
            EXPECT_EQ(text && is->AsString().isEmpty() ? Variant(QString()) : is->Value(),
                      text && was->AsString().isEmpty() ? Variant(QString()) : was->Value())
                << who.toStdString() << ": " << info.FieldName.toStdString() << " (" << info.DisplayName.toStdString()
                << ") is \"" << is->Value().toString().toStdString() << "\", was \""
                << was->Value().toString().toStdString() << "\"";
        }
    }
}

// Test names end in the case's Name, e.g.
// Export/ContactCSVRoundTripTest.EveryExportedFieldComesBackAndTheSecondExportIsTheSame/EnglishTwoDigitYear.
INSTANTIATE_TEST_SUITE_P(Export, ContactCSVRoundTripTest, ::testing::ValuesIn(RoundTripCases),
                         [](const ::testing::TestParamInfo<TRoundTripCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

} // namespace ContactCSVRoundTripTest
