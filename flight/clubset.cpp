/*
 * Holds the program's single club set, fills it with built-in iron and wood values and builds the
 * main window caption for it. IsOfferedClub limits which table entries callers look up.
 */
#include "flight/clubset.h"

#include "common/numtext.h"

namespace cw {

ClubSet& GlobalClubSet() {
    // Constructed on the first call and shared by every caller afterwards.
    static ClubSet set;
    return set;
}

namespace {

struct DefaultIron {
    float loft;
    float weight;
};

struct DefaultWood {
    int number;
    float loft;
    float weight;
    float speed;
    float cor;
};

// Irons 1 to 14: loft and head weight; the speed and COR follow from the number.
constexpr DefaultIron kIrons[14] = {
    {16, 225}, {18, 232}, {21, 239}, {24, 246}, {27, 253}, {31, 260}, {35, 267},
    {39, 274}, {43, 281}, {47, 284}, {52, 291}, {56, 298}, {60, 298}, {64, 298},
};

constexpr DefaultWood kWoods[8] = {
    {1, 10, 198, 100, 0.83f}, {2, 12, 203, 99, 0.83f}, {3, 14, 208, 98, 0.83f},
    {4, 16, 213, 97, 0.83f},  {5, 18, 218, 96, 0.83f}, {7, 21, 228, 94, 0.8f},
    {9, 24, 233, 92, 0.8f},   {10, 24, 233, 91, 0.8f},
};

} // namespace

std::string LoadDefaultClubTables(ClubSet& set) {
    // Tables are indexed by club number from 1, so kIrons[i - 1] feeds IronTable[i] and index 0 of
    // each table is never written here.
    for (int i = 1; i <= 14; ++i) {
        set.IronTable[i].LoftAngle = kIrons[i - 1].loft;
        set.IronTable[i].HeadWeight = kIrons[i - 1].weight;
    }
    for (int i = 1; i <= 14; ++i) {
        ClubRecord& c = set.IronTable[i];
        c.COR = 0.76f;
        // Head speed falls by one mph per iron: iron 1 gets 100 and iron 14 gets 87.
        c.HeadSpeed = static_cast<float>(101 - i);
        c.AttackAngle = 0;
        c.Bending = 0;
    }
    // Only the wood numbers listed in kWoods get loft, weight, speed and COR, so woods 6 and 8
    // keep their previous values for those four. The next loop zeroes attack angle and bending for
    // all of woods 1 to 10.
    for (const DefaultWood& w : kWoods) {
        ClubRecord& c = set.WoodTable[w.number];
        c.LoftAngle = w.loft;
        c.HeadWeight = w.weight;
        c.HeadSpeed = w.speed;
        c.COR = w.cor;
    }
    for (int i = 1; i <= 10; ++i) {
        set.WoodTable[i].AttackAngle = 0;
        set.WoodTable[i].Bending = 0;
    }
    set.ClubSetTitle = "Default Clubs Parameter";
    set.IronSetTitle = "Default Irons Parameter";
    set.WoodSetTitle = "Default Woods Parameter";
    set.ClubSetComment.clear();
    return ClubSetCaption(set);
}

std::string ClubSetCaption(const ClubSet& set) {
    return std::string(kAppTitle) + " - " + set.ClubSetTitle;
}

bool IsOfferedClub(bool iron, int clubNo) {
    if (iron) {
        // Irons 13 and 14 and wood 10 are loaded but never offered.
        return clubNo >= 1 && clubNo <= 12;
    }
    switch (clubNo) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 9:
        return true;
    default:
        return false;
    }
}

} // namespace cw
