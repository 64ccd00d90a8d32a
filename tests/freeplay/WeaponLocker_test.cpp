// The stored weapons read back from the profile: what a damaged or foreign store holds is
// dropped or clamped, never trusted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "freeplay/WeaponLocker.h"

using freeplay::ParseStoredWeapons;

TEST(WeaponLocker, StoredTextIsReadBackOnlyAsFarAsItMakesSense) {
    struct Case {
        const char* text;
        const char* readBack; // formatted again
    };
    const std::vector<Case> cases{
        {"Pistol:12:48", "Pistol:12:48"},
        {"Pistol:12:48,AK:30:90", "Pistol:12:48,AK:30:90"},
        {"", ""},
        {"Rocket:1:1,AK:5:5", "AK:5:5"},                                          // not sold here
        {"AK:5:5,AK:30:90", "AK:5:5"},                                            // a repeat
        {"Pistol:12:48,AK:30:90,Rifle:5:20", "Pistol:12:48,AK:30:90,Rifle:5:20"}, // all three
        {"AK:-4:99999999999", "AK:0:9999"},                                       // clamped
        {"AK:x:3,Pistol:1:2", "Pistol:1:2"},                                      // a count that is no number
        {"AK:3,Pistol", ""}, // entries without their counts
        {"AK:3:4:5", ""},    // trailing rubbish in a count
        {",,,AK:1:2,", "AK:1:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(freeplay::FormatStoredWeapons(ParseStoredWeapons(c.text)), c.readBack);
    }
}
