/*
 * engine::TestHookValue(name, former) returns the environment value of the current name when it is
 * set, else that of the former name, else null. Each case uses ScopedEnv to set the two variables
 * for one loop pass, or to leave a variable unset when given nullopt.
 */
#include "engine/core/TestHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Scripts outside the repository still set a hook's former name for one release.
TEST(TestHooks, TheNewNameWinsAndTheFormerOneIsStillRead) {
    const char* name = "JIGSAW_TABLE_TEST_HOOK_UNDER_TEST";
    const char* former = "ZEL_HOOK_UNDER_TEST";
    struct Case {
        const char* now;
        const char* before;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, nullptr},
        {"12", nullptr, "12"},
        {nullptr, "7", "7"},
        {"12", "7", "12"},
    };
    for (const Case& c : cases) {
        const testsupport::ScopedEnv now(name, c.now ? std::optional<std::string>(c.now) : std::nullopt);
        const testsupport::ScopedEnv before(former, c.before ? std::optional<std::string>(c.before) : std::nullopt);
        // When both names are set, the value of the current name is returned.
        const char* got = engine::TestHookValue(name, former);
        if (c.expected) {
            // ASSERT, not EXPECT, so a null result is never turned into a std::string.
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(std::string(got), c.expected);
        } else {
            EXPECT_EQ(got, nullptr);
        }
    }
}

}  // namespace
