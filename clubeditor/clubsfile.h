// The clubs parameter file (*.clb), the clubs text export (*.txt) and the texts of the two club
// tables as the clubs editor shows them. Plain functions over bytes and records, no Qt.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/codepage.h"
#include "flight/clubset.h"

namespace cw {

// ---- The club tables ----------------------------------------------------------------------------

inline constexpr int kClubGridRows = 7;  // row 0: club numbers; rows 1 to 6: one field each
inline constexpr int kIronGridCols = 15; // column 0: labels; columns 1 to 14: irons 1 to 14
inline constexpr int kWoodGridCols = 9;  // column 0: labels; columns 1 to 8: the woods below

// The wood shown in column c (1 to 8) of the woods table is kWoodNumbers[c - 1].
inline constexpr std::array<int, 8> kWoodNumbers = {1, 2, 3, 4, 5, 7, 9, 10};

// Texts of column 0, rows 0 to 6.
inline constexpr std::array<const char*, kClubGridRows> kClubRowLabels = {
    "Club No.",     "Head Weight", "Loft Angle", "COR      :",
    "Attack Angle", "Head Speed",  "Bend Angle"};

// The field each row 1 to 6 holds (entry 0, the header row, holds none).
inline constexpr std::array<float ClubRecord::*, kClubGridRows> kClubRowFields = {
    nullptr,
    &ClubRecord::HeadWeight,
    &ClubRecord::LoftAngle,
    &ClubRecord::COR,
    &ClubRecord::AttackAngle,
    &ClubRecord::HeadSpeed,
    &ClubRecord::Bending};

// Cell texts of a table, [row][column], UTF-8.
using ClubGridText = std::vector<std::vector<std::string>>;

// Header of column c of a table: "No. " and the club number.
std::string IronColumnHeader(int col);
std::string WoodColumnHeader(int col);

// The tables as the editor shows a club set: the labels, the headers and every shown club's
// values as number text.
ClubGridText IronGridText(const ClubSet& set);
ClubGridText WoodGridText(const ClubSet& set);

// ---- The clubs parameter file ---------------------------------------------------------------

// The part of the record after the four texts: 15 iron and 11 wood entries of 24 bytes.
inline constexpr std::size_t kClubTablesSize = (15 + 11) * 24;
// A record with four empty texts.
inline constexpr std::size_t kEmptyClubsFileSize = 8 + kClubTablesSize;
// The longest text a record can hold, in bytes of its code page.
inline constexpr std::size_t kMaxClubsTextBytes = 0xFFFF;
// The longest record there can be: four texts of the longest length each.
inline constexpr std::size_t kMaxClubsFileSize = 8 + 4 * kMaxClubsTextBytes + kClubTablesSize;

// The set as one record: each text a 16-bit little-endian byte count and its bytes in
// Windows-1252, then the iron and wood entries as little-endian IEEE singles. A text longer
// than 65535 bytes keeps its first 65535, so the record always stays readable.
std::vector<std::uint8_t> EncodeClubsFile(const ClubSet& set);

// Reads one record from the first byte of any bytes; never reads past them. A record cut
// short keeps what it reaches: a text cut inside keeps the bytes that are there, a number cut
// inside reads its missing bytes as zero, and every field further on stays empty or zero.
// Bytes after the record are ignored.
ClubSet DecodeClubsFile(std::span<const std::uint8_t> bytes);

// False when a club that the editor shows holds NaN or an infinity in any of its values: no
// cell can show such a value, and the set is not to take it. Entries the editor does not show
// are not looked at.
bool ShownClubsAreFinite(const ClubSet& set);

// ---- The text export ------------------------------------------------------------------------

// The whole export file, in Windows-1252 with CR LF line ends: the titles and the comment of
// `set` and the two tables as shown (`irons` 7 x 15 cells, `woods` 7 x 9 cells).
std::string ExportClubsText(const ClubSet& set, const ClubGridText& irons,
                            const ClubGridText& woods);

} // namespace cw
