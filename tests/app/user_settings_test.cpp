// The user's settings: one scheme of keys, and a key of an earlier version moved to its present
// name once. The tests' settings live in a folder of their own (the test main sets it).
#include "app/user_settings.h"

#include <gtest/gtest.h>

namespace wt {
namespace {

TEST(UserSettingsTest, AFolderKeptUnderItsEarlierNameIsMovedOnce) {
    OpenUserSettings()->clear();
    OpenUserSettings()->setValue("BoardFiles/LastFolder", "/old/folder");
    EXPECT_EQ(OpenUserSettings()->value("boardFiles/lastFolder").toString(), "/old/folder");
    EXPECT_EQ(OpenUserSettings()->allKeys(), QStringList{"boardFiles/lastFolder"});
    OpenUserSettings()->setValue("boardFiles/lastFolder", "/new/folder");
    EXPECT_EQ(OpenUserSettings()->value("boardFiles/lastFolder").toString(), "/new/folder");
    // A value under the present name is never replaced by an old one.
    OpenUserSettings()->setValue("BoardFiles/LastFolder", "/old/again");
    EXPECT_EQ(OpenUserSettings()->value("boardFiles/lastFolder").toString(), "/new/folder");
    EXPECT_EQ(OpenUserSettings()->allKeys(), QStringList{"boardFiles/lastFolder"});
}

}  // namespace
}  // namespace wt
