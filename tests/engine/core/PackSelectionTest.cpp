/*
 * engine::PackSelection is a scoped guard that names the current pack and password, and
 * CurrentPack and CurrentPassword read that selection. Nested guards hand the selection back to
 * the enclosing one as each scope ends, early returns included. SelectedPack reads the selection,
 * and a null or empty name means plain files.
 */
#include "engine/core/PackSelection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Joins pack and password as "pack|password", writing "(none)" for a null pointer.
std::string Selected() {
    const char* pack = engine::PackSelection::CurrentPack();
    const char* pass = engine::PackSelection::CurrentPassword();
    return std::string(pack ? pack : "(none)") + "|" + (pass ? pass : "(none)");
}

TEST(PackSelection, NestedSelectionsComeBackInOrder) {
    ASSERT_EQ(Selected(), "(none)|(none)");
    {
        engine::PackSelection gui("DATA/gui", "qelm7");
        EXPECT_EQ(Selected(), "DATA/gui|qelm7");
        {
            // A temporary name: the guard keeps its own copy.
            engine::PackSelection trophies(std::string("DATA/trofei").c_str(), "qelm7");
            EXPECT_EQ(Selected(), "DATA/trofei|qelm7");
            {
                // Null for both selects no pack inside this scope, hiding the outer guards until
                // it ends.
                engine::PackSelection plain(nullptr, nullptr);
                EXPECT_EQ(Selected(), "(none)|(none)");
            }
            EXPECT_EQ(Selected(), "DATA/trofei|qelm7");
        }
        EXPECT_EQ(Selected(), "DATA/gui|qelm7");
    }
    EXPECT_EQ(Selected(), "(none)|(none)");
}

TEST(PackSelection, AnEarlyReturnRestoresTheSelectionOfTheCaller) {
    const engine::PackSelection outer("DATA/menu", "qelm7");
    auto loader = [](bool fail) {
        engine::PackSelection sel("DATA/editions", "qelm7");
        // The return leaves the scope, and the guard's destructor puts back the caller's
        // selection.
        if (fail) return false;
        return true;
    };
    EXPECT_FALSE(loader(true));
    EXPECT_EQ(Selected(), "DATA/menu|qelm7");
    EXPECT_TRUE(loader(false));
    EXPECT_EQ(Selected(), "DATA/menu|qelm7");
}

TEST(PackSelection, AReaderOfTheSelectionReadsPlainFilesWhenNoPackIsNamed) {
    {
        const engine::PackSelection none(nullptr, nullptr);
        EXPECT_FALSE(engine::SelectedPack().IsPack());
    }
    {
        const engine::PackSelection empty("", "qelm7");
        EXPECT_FALSE(engine::SelectedPack().IsPack()) << "an empty name is no pack";
    }
    const engine::PackSelection named("DATA/none-such", "qelm7");
    // The named path need not exist: IsPack and Path reflect the name as given.
    engine::SelectedPack pack;
    EXPECT_TRUE(pack.IsPack());
    EXPECT_EQ(pack.Path(), "DATA/none-such");
}

}  // namespace
