/*
 * Builds the cell texts of the two club tables from a ClubSet, reads and writes the set as one
 * binary record, and writes the tab-separated text export. GridText fills the label column, the
 * header row and the values through the kClubRowFields member pointers. Wood columns are mapped
 * through kWoodNumbers onto the WoodTable entries they show. EncodeClubsFile writes four
 * length-prefixed texts and then every iron and every wood entry, six floats each. DecodeClubsFile
 * reads them back in the same order through Reader, which yields zero bytes past the end.
 */
#include "clubeditor/clubsfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "common/numtext.h"

namespace cw {

// ---- The club tables ----------------------------------------------------------------------------

std::string IronColumnHeader(int col) {
    return "No. " + std::to_string(col);
}

std::string WoodColumnHeader(int col) {
    // Col must be 1 to 8. For example, col 6 gives kWoodNumbers[5] = 7, so "No. 7".
    return "No. " + std::to_string(kWoodNumbers[static_cast<std::size_t>(col - 1)]);
}

namespace {

ClubGridText GridText(int cols, const std::function<std::string(int)>& header,
                      const std::function<const ClubRecord&(int)>& club) {
    // Because row 0 is included in the label loop, cell (0, 0) takes kClubRowLabels[0].
    ClubGridText t(kClubGridRows, std::vector<std::string>(static_cast<std::size_t>(cols)));
    for (int r = 0; r < kClubGridRows; ++r) {
        t[static_cast<std::size_t>(r)][0] = kClubRowLabels[static_cast<std::size_t>(r)];
    }
    for (int c = 1; c < cols; ++c) {
        t[0][static_cast<std::size_t>(c)] = header(c);
        const ClubRecord& rec = club(c);
        // Rows start at 1, so the null field pointer of the header row is never dereferenced.
        for (int r = 1; r < kClubGridRows; ++r) {
            t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                NumText(rec.*kClubRowFields[static_cast<std::size_t>(r)]);
        }
    }
    return t;
}

} // namespace

ClubGridText IronGridText(const ClubSet& set) {
    return GridText(kIronGridCols, IronColumnHeader, [&set](int c) -> const ClubRecord& {
        // Iron column c shows IronTable[c], so entry 0 is never shown.
        return set.IronTable[static_cast<std::size_t>(c)];
    });
}

ClubGridText WoodGridText(const ClubSet& set) {
    return GridText(kWoodGridCols, WoodColumnHeader, [&set](int c) -> const ClubRecord& {
        // For example, wood column 6 shows WoodTable[7].
        return set
            .WoodTable[static_cast<std::size_t>(kWoodNumbers[static_cast<std::size_t>(c - 1)])];
    });
}

// ---- The clubs parameter file ---------------------------------------------------------------

namespace {

void PutText(std::vector<std::uint8_t>& out, const std::string& utf8) {
    std::string ansi = ToAnsi(utf8);
    // Cutting at 65535 code-page bytes keeps the count within 16 bits.
    if (ansi.size() > kMaxClubsTextBytes) {
        ansi.resize(kMaxClubsTextBytes);
    }
    const auto n = static_cast<std::uint16_t>(ansi.size());
    // The low byte comes first: a length of 300 is written as 0x2C, 0x01.
    out.push_back(static_cast<std::uint8_t>(n & 0xFF));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.insert(out.end(), ansi.begin(), ansi.end());
}

void PutFloat(std::vector<std::uint8_t>& out, float f) {
    std::uint32_t u;
    // The bits are copied as they are, and the bytes are emitted low first whatever the host's
    // byte order.
    std::memcpy(&u, &f, sizeof u);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
}

void PutClub(std::vector<std::uint8_t>& out, const ClubRecord& c) {
    // The order on file (loft, weight, speed, COR, attack, bending) differs from the table's row
    // order; each entry takes 24 bytes.
    PutFloat(out, c.LoftAngle);
    PutFloat(out, c.HeadWeight);
    PutFloat(out, c.HeadSpeed);
    PutFloat(out, c.COR);
    PutFloat(out, c.AttackAngle);
    PutFloat(out, c.Bending);
}

// Reads from a byte span without ever passing its end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }

    // A text: its byte count, then as many of its bytes as there are.
    std::string Text() {
        const std::uint32_t lo = Byte();
        const std::uint32_t hi = Byte();
        const std::size_t n = lo | (hi << 8);
        const std::size_t take = std::min(n, Remaining());
        std::string ansi(reinterpret_cast<const char*>(bytes_.data()) + pos_, take);
        pos_ += take;
        if (take < n) {
            // After a cut text, every later Byte() returns 0, so the following texts come out
            // empty and the numbers zero.
            pos_ = bytes_.size(); // cut inside the text: nothing further is reached
        }
        return FromAnsi(ansi);
    }

    float Float() {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) {
            // Past the end, Byte() gives 0, so a number cut inside has zero high bytes.
            u |= Byte() << (8 * i);
        }
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
    }

private:
    // Returns 0 rather than letting the subtraction wrap below zero.
    std::size_t Remaining() const { return AtEnd() ? 0 : bytes_.size() - pos_; }
    std::uint32_t Byte() {
        if (AtEnd()) {
            return 0;
        }
        return bytes_[pos_++];
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

void GetClub(Reader& in, ClubRecord& c) {
    c.LoftAngle = in.Float();
    c.HeadWeight = in.Float();
    c.HeadSpeed = in.Float();
    c.COR = in.Float();
    c.AttackAngle = in.Float();
    c.Bending = in.Float();
}

} // namespace

std::vector<std::uint8_t> EncodeClubsFile(const ClubSet& set) {
    std::vector<std::uint8_t> out;
    // The UTF-8 sizes only estimate the code-page sizes; this reserves space and does not limit
    // the output.
    out.reserve(kEmptyClubsFileSize + set.ClubSetTitle.size() + set.WoodSetTitle.size() +
                set.IronSetTitle.size() + set.ClubSetComment.size());
    PutText(out, set.ClubSetTitle);
    PutText(out, set.WoodSetTitle);
    PutText(out, set.IronSetTitle);
    PutText(out, set.ClubSetComment);
    // This order must match the one DecodeClubsFile reads.
    for (const ClubRecord& c : set.IronTable) {
        PutClub(out, c);
    }
    for (const ClubRecord& c : set.WoodTable) {
        PutClub(out, c);
    }
    return out;
}

ClubSet DecodeClubsFile(std::span<const std::uint8_t> bytes) {
    ClubSet set;
    Reader in(bytes);
    std::string* texts[] = {&set.ClubSetTitle, &set.WoodSetTitle, &set.IronSetTitle,
                            &set.ClubSetComment};
    for (std::string* t : texts) {
        *t = in.Text();
    }
    for (ClubRecord& c : set.IronTable) {
        GetClub(in, c);
    }
    for (ClubRecord& c : set.WoodTable) {
        GetClub(in, c);
    }
    return set;
}

bool ShownClubsAreFinite(const ClubSet& set) {
    auto finite = [](const ClubRecord& c) {
        // Starts at 1 to skip the header row's null field pointer.
        for (std::size_t r = 1; r < kClubRowFields.size(); ++r) {
            if (!std::isfinite(c.*kClubRowFields[r])) {
                return false;
            }
        }
        return true;
    };
    // Covers iron entries 1 to 14 and the woods listed in kWoodNumbers; the other entries are not
    // checked.
    for (int c = 1; c < kIronGridCols; ++c) {
        if (!finite(set.IronTable[static_cast<std::size_t>(c)])) {
            return false;
        }
    }
    for (int wood : kWoodNumbers) {
        if (!finite(set.WoodTable[static_cast<std::size_t>(wood)])) {
            return false;
        }
    }
    return true;
}

// ---- The text export ------------------------------------------------------------------------

std::string ExportClubsText(const ClubSet& set, const ClubGridText& irons,
                            const ClubGridText& woods) {
    const std::string crlf = "\r\n";
    std::string s;
    s += "Clubs Description: " + set.ClubSetTitle + crlf;
    s += "Clubs Irons" + crlf;
    s += "Irons Clubs Description: " + set.IronSetTitle + crlf;
    // Every iron column, labels included, is followed by a tab, the last one too.
    for (const auto& row : irons) {
        for (const auto& cell : row) {
            s += cell + "\t";
        }
        s += crlf;
    }
    s += crlf + crlf;
    s += "Clubs Woods" + crlf;
    s += "Woods Clubs Description: " + set.WoodSetTitle + crlf;
    for (const auto& row : woods) {
        // Starts at column 1, so the wood rows carry no label column.
        for (std::size_t c = 1; c < row.size(); ++c) {
            s += row[c] + "\t";
        }
        s += crlf;
    }
    s += crlf;
    s += "Comment" + crlf;
    s += set.ClubSetComment;
    s += crlf;
    // The export is assembled in UTF-8 and converted to the code page as a whole.
    return ToAnsi(s);
}

} // namespace cw
