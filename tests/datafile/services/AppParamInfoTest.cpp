/*
 * Runs TAppParamInfo over command lines of several shapes and checks two answers: whether
 * minimizing at start-up was asked for, and which existing file is to be opened. Each case creates
 * an empty file whose name holds blanks, in a folder under the test home, and puts that folder in
 * place of "<home>". TearDown clears the parameters so that no case leaks into the next.
 */
#include "datafile/services/AppParamInfo.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace AppParamInfoTests {

struct TCommandLineCase
{
    const char *Name;
    QStringList Parameters;  // "<home>" stands for the test's folder
    bool Minimize;
    bool OpensFile;
};

class AppParamInfoTest : public ::testing::TestWithParam<TCommandLineCase>
{
protected:
    void TearDown() override { TAppParamInfo::SetParameters({}); }
};

TEST_P(AppParamInfoTest, ReadsTheSwitchAndTheFile)
{
    const QString folder = TTestEnvironment::HomeDir() + QStringLiteral("/param-test/");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("My Address Book.vktw");
    QFile made(file);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();

    // The copy is needed because GetParam gives a const case, and "<home>" must be replaced in
    // each parameter.
    QStringList parameters = GetParam().Parameters;
    for (QString &parameter : parameters)
        parameter.replace(QStringLiteral("<home>"), folder);
    TAppParamInfo::SetParameters(parameters);

    EXPECT_EQ(TAppParamInfo::RequireMinimizeOnStartup(), GetParam().Minimize);
    EXPECT_EQ(TAppParamInfo::ToBeOpenedFilePathName(), GetParam().OpensFile ? file : QString());
}

// The rows show that the switch is matched in any case, that a path split at its blanks is joined
// back, that a missing file opens nothing while the switch still counts, and that with the switch
// first neither the switch nor the file is recognised.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, AppParamInfoTest,
    ::testing::Values(
        TCommandLineCase{"None", {}, false, false},
        TCommandLineCase{"SwitchOnly", {"/startup"}, true, false},
        TCommandLineCase{"SwitchInOtherCase", {"/StartUp"}, true, false},
        TCommandLineCase{"PathWithBlanksAndSwitch", {"<home>My", "Address", "Book.vktw", "/startup"}, true, true},
        TCommandLineCase{"PathWithBlanks", {"<home>My", "Address", "Book.vktw"}, false, true},
        TCommandLineCase{"PathInOneParameter", {"<home>My Address Book.vktw"}, false, true},
        TCommandLineCase{"SwitchNotLast", {"/startup", "<home>My Address Book.vktw"}, false, false},
        TCommandLineCase{"MissingFile", {"<home>Missing.vktw", "/startup"}, true, false}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

} // namespace AppParamInfoTests
