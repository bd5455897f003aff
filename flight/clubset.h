// The club set: irons and woods with six parameters each, three titles and a comment.
#pragma once

#include <array>
#include <string>

namespace cw {

// One club. Field names are those of the main window's inputs that receive them.
struct ClubRecord {
    float LoftAngle = 0;   // degrees
    float HeadWeight = 0;  // grams
    float HeadSpeed = 0;   // mph
    float COR = 0;         // coefficient of restitution
    float AttackAngle = 0; // degrees
    float Bending = 0;     // shaft bend angle, degrees
};

struct ClubSet {
    std::string ClubSetTitle;
    std::string WoodSetTitle;
    std::string IronSetTitle;
    std::string ClubSetComment;
    std::array<ClubRecord, 15> IronTable{}; // indexed by iron number, 0..14
    std::array<ClubRecord, 11> WoodTable{}; // indexed by wood number, 0..10
};

// The one club set of the program, zeroed at start, filled when the main window loads.
ClubSet& GlobalClubSet();

// Writes the built-in club set into `set` and returns the main window's caption for it
// (application title, " - ", the set's title).
std::string LoadDefaultClubTables(ClubSet& set);

// The caption rule shared by the main window and the clubs editor.
std::string ClubSetCaption(const ClubSet& set);

// Whether the main window offers this club number for the club type (woods 1-5, 7, 9;
// irons 1-12); only those entries are ever looked up.
bool IsOfferedClub(bool iron, int clubNo);

} // namespace cw
