/*
 * Checks that StartUpAll starts layers in registration order, that a layer whose start throws
 * counts as not started, and that ShutDownAll ends only the started layers, last started first.
 */
#include "platform/core/Exception.h"
#include "shell/app/ProgramLayers.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

TEST(ProgramLayersTest, StartInOrderAndEndTheStartedOnesBackwards)
{
    QStringList log;
    TProgramLayers::Register(S("first"), [&] { log << S("start first"); }, [&] { log << S("end first"); });
    // Its start throws, so it is never marked started, its end never runs, and "second" still
    // starts.
    TProgramLayers::Register(S("broken"), [] { throw Exception(QStringLiteral("no")); }, [&] { log << S("end broken"); });
    TProgramLayers::Register(S("second"), [&] { log << S("start second"); }, [&] { log << S("end second"); });
    TProgramLayers::StartUpAll();
    EXPECT_TRUE(TProgramLayers::Started(S("first")));
    EXPECT_FALSE(TProgramLayers::Started(S("broken")));
    // A second start runs nothing twice.
    TProgramLayers::StartUpAll();
    TProgramLayers::ShutDownAll();
    // The second StartUpAll added nothing, and "end broken" is absent.
    EXPECT_EQ(log, (QStringList{S("start first"), S("start second"), S("end second"), S("end first")}));
    for (const char *name : {"first", "broken", "second"})
        TProgramLayers::Unregister(S(name));
    EXPECT_FALSE(TProgramLayers::Names().contains(S("first")));
}
