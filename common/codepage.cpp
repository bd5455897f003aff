/*
 * Converts text between UTF-8 and Windows-1252 and lists the characters that have no Windows-1252
 * byte. ForEachChar decodes UTF-8 into code points, and AnsiByte maps each one to a byte for
 * ToAnsi and CharsNotInAnsi. FromAnsi goes the other way through the same 32-entry table for bytes
 * 0x80 to 0x9F, writing the result through AppendUtf8. Every other byte stands for the code point
 * of its own value.
 */
#include "common/codepage.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace cw {

namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined ones map to the C1 control of the
// same number.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kNotUtf8 = 0xFFFD;

// The byte of a code point, or none (0 is a byte of its own: U+0000).
bool AnsiByte(char32_t cp, char& byte) {
    // Bytes below 0x80 and from 0xA0 to 0xFF are the code point itself, so only 0x80 to 0x9F need
    // the table, which is searched one entry at a time.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<char>(cp);
        return true;
    }
    for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
        if (kCp1252High[i] == cp) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

// Writes at most three bytes, so it covers only code points below 0x10000. FromAnsi, its one
// caller, passes bytes and table entries, all below that; for example U+20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Calls `each` with every character of a UTF-8 text, kNotUtf8 for each run of bytes that is
// not UTF-8 (one for the bytes looked at, then it goes on after them).
template <typename Each> void ForEachChar(std::string_view utf8, Each each) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        std::size_t len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (b0 < 0x80) {
            each(static_cast<char32_t>(b0));
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            len = 2;
            cp = b0 & 0x1F;
            min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3;
            cp = b0 & 0x0F;
            min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4;
            cp = b0 & 0x07;
            min = 0x10000;
        } else {
            each(kNotUtf8);
            ++i;
            continue;
        }
        // k counts the lead byte plus the continuation bytes accepted, so after a broken sequence
        // the walk resumes at the first byte that did not fit: C3 28 gives one U+FFFD and then
        // "(".
        std::size_t k = 1;
        for (; k < len && i + k < utf8.size(); ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            if ((b & 0xC0) != 0x80) {
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms (C0 80 decodes to 0, below min 0x80), values past U+10FFFF and surrogate
        // halves are rejected even when complete, and the whole sequence is skipped.
        if (k < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            each(kNotUtf8);
            i += k;
            continue;
        }
        each(cp);
        i += len;
    }
}

} // namespace

std::string ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    ForEachChar(utf8, [&out](char32_t cp) {
        // AnsiByte leaves byte untouched when it fails, so the "?" stands; U+FFFD has no byte
        // either, so runs that are not UTF-8 also become "?".
        char byte = '?';
        AnsiByte(cp, byte);
        out.push_back(byte);
    });
    return out;
}

std::string FromAnsi(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size() * 2);
    for (char c : ansi) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0) {
            AppendUtf8(out, kCp1252High[b - 0x80]);
        } else {
            AppendUtf8(out, b);
        }
    }
    return out;
}

std::vector<char32_t> CharsNotInAnsi(std::string_view utf8) {
    std::vector<char32_t> missing;
    ForEachChar(utf8, [&missing](char32_t cp) {
        char byte;
        if (!AnsiByte(cp, byte) && std::find(missing.begin(), missing.end(), cp) == missing.end()) {
            missing.push_back(cp);
        }
    });
    return missing;
}

} // namespace cw
