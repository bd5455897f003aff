// How screen readers see a clubs grid: a table whose column headers are the club captions of
// its fixed row and whose row headers are the captions of its fixed column; the club cells are
// its cells, and the fixed cells are headers, never cells.
#pragma once

namespace cw {

class ClubGrid;

// Makes Qt describe every ClubGrid that way (once per program).
void InstallClubGridAccessibility();

// The index among the table's children of grid cell (row, col): the column headers first,
// then row by row the row's header followed by its club cells.
int ClubGridChildIndex(const ClubGrid& grid, int row, int col);

} // namespace cw
