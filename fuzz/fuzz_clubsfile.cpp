// Clubs files come from anywhere: decoding any bytes must work without reading past them; a
// full record encodes back to the same bytes, and a decoded set survives a second trip. Any
// bytes taken as UTF-8 text convert to the code page without growing, and the characters it
// lacks are named.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clubeditor/clubsfile.h"

namespace {

bool SameSet(const cw::ClubSet& a, const cw::ClubSet& b) {
    return cw::EncodeClubsFile(a) == cw::EncodeClubsFile(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> in(data, size);
    const cw::ClubSet set = cw::DecodeClubsFile(in);
    const std::vector<uint8_t> bytes = cw::EncodeClubsFile(set);
    if (bytes.size() < cw::kEmptyClubsFileSize || bytes.size() > cw::kMaxClubsFileSize) {
        std::abort();
    }
    // A file holding a whole record gives back exactly that record.
    if (size >= bytes.size() && !std::equal(bytes.begin(), bytes.end(), in.begin())) {
        std::abort();
    }
    if (!SameSet(cw::DecodeClubsFile(bytes), set)) {
        std::abort();
    }
    const std::string text = cw::ExportClubsText(set, cw::IronGridText(set), cw::WoodGridText(set));
    if (text.empty()) {
        std::abort();
    }
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const std::string ansi = cw::ToAnsi(raw);
    if (ansi.size() > size) {
        std::abort();
    }
    // The characters named as lacking are exactly those that became "?".
    const bool lossless =
        std::count(ansi.begin(), ansi.end(), '?') == std::count(raw.begin(), raw.end(), '?');
    if (lossless != cw::CharsNotInAnsi(raw).empty()) {
        std::abort();
    }
    return 0;
}
