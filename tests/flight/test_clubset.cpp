// The built-in club set and the caption rule.
#include <gtest/gtest.h>

#include "flight/clubset.h"

namespace {

// Compares the club's values exactly. Every built-in club and every unused slot is expected to
// have zero attack angle and zero bend.
void ExpectClub(const cw::ClubRecord& c, float loft, float weight, float speed, float cor,
                const char* what) {
    EXPECT_EQ(c.LoftAngle, loft) << what;
    EXPECT_EQ(c.HeadWeight, weight) << what;
    EXPECT_EQ(c.HeadSpeed, speed) << what;
    EXPECT_EQ(c.COR, cor) << what;
    EXPECT_EQ(c.AttackAngle, 0.0f) << what;
    EXPECT_EQ(c.Bending, 0.0f) << what;
}

TEST(ClubSet, DefaultsHoldTheBuiltInTables) {
    cw::ClubSet set;
    // Loading fills in the three titles, leaves the comment empty and returns the caption built
    // from the club set title.
    const std::string caption = cw::LoadDefaultClubTables(set);
    EXPECT_EQ(caption, "Carrywise - Default Clubs Parameter");
    EXPECT_EQ(set.ClubSetTitle, "Default Clubs Parameter");
    EXPECT_EQ(set.IronSetTitle, "Default Irons Parameter");
    EXPECT_EQ(set.WoodSetTitle, "Default Woods Parameter");
    EXPECT_EQ(set.ClubSetComment, "");

    // Iron tables are indexed by club number, 1 to 14, and slot 0 stays unused. Head speed falls
    // by one per iron, from 100 for iron 1 to 87 for iron 14, and every iron's COR is 0.76.
    const float ironLoft[15] = {0, 16, 18, 21, 24, 27, 31, 35, 39, 43, 47, 52, 56, 60, 64};
    const float ironWeight[15] = {0,   225, 232, 239, 246, 253, 260, 267,
                                  274, 281, 284, 291, 298, 298, 298};
    for (int i = 1; i <= 14; ++i) {
        ExpectClub(set.IronTable[i], ironLoft[i], ironWeight[i], static_cast<float>(101 - i), 0.76f,
                   ("iron " + std::to_string(i)).c_str());
    }
    struct Wood {
        int no;
        float loft, weight, speed, cor;
    };
    // Woods 6 and 8 have no entry. Wood 10 has one although it is not offered, with wood 9's loft
    // and weight but one less head speed.
    const Wood woods[] = {
        {1, 10, 198, 100, 0.83f}, {2, 12, 203, 99, 0.83f}, {3, 14, 208, 98, 0.83f},
        {4, 16, 213, 97, 0.83f},  {5, 18, 218, 96, 0.83f}, {7, 21, 228, 94, 0.8f},
        {9, 24, 233, 92, 0.8f},   {10, 24, 233, 91, 0.8f},
    };
    for (const Wood& w : woods) {
        ExpectClub(set.WoodTable[w.no], w.loft, w.weight, w.speed, w.cor,
                   ("wood " + std::to_string(w.no)).c_str());
    }
    // Entries that are never shown stay zero.
    for (const cw::ClubRecord* c :
         {&set.IronTable[0], &set.WoodTable[0], &set.WoodTable[6], &set.WoodTable[8]}) {
        ExpectClub(*c, 0, 0, 0, 0, "unused entry");
    }
}

TEST(ClubSet, GlobalSetIsOneInstanceStartingEmpty) {
    // GlobalClubSet returns one shared set that starts with empty titles and zeroed tables. These
    // checks hold only if nothing earlier in the same process loaded into it.
    cw::ClubSet& set = cw::GlobalClubSet();
    EXPECT_EQ(&set, &cw::GlobalClubSet());
    EXPECT_EQ(set.ClubSetTitle, "");
    EXPECT_EQ(set.IronTable[14].LoftAngle, 0.0f);
    EXPECT_EQ(set.WoodTable[1].HeadSpeed, 0.0f);
}

TEST(ClubSet, CaptionFollowsTheTitle) {
    cw::ClubSet set;
    set.ClubSetTitle = "My Irons";
    EXPECT_EQ(cw::ClubSetCaption(set), "Carrywise - My Irons");
    set.ClubSetTitle.clear();
    // An empty title still yields the prefix and its separator.
    EXPECT_EQ(cw::ClubSetCaption(set), "Carrywise - ");
}

// Woods 1 to 9 except 6 and 8 are offered, and irons 1 to 12. Every number outside these, from -1
// through 15, is not.
TEST(ClubSet, OfferedClubs) {
    for (int no = -1; no <= 15; ++no) {
        const bool offeredWood = no >= 1 && no <= 9 && no != 6 && no != 8;
        EXPECT_EQ(cw::IsOfferedClub(false, no), offeredWood) << "wood " << no;
        EXPECT_EQ(cw::IsOfferedClub(true, no), no >= 1 && no <= 12) << "iron " << no;
    }
}

} // namespace
