// The 8-bit code page of the files the program writes for other programs to read (the clubs
// files, their text export and the result text file): Windows-1252, the ANSI code page of
// western systems. One encoder for all of them, so that a character comes out the same in each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cw {

// UTF-8 to Windows-1252. Characters the code page lacks, and bytes that are not UTF-8,
// become "?". The five bytes the code page leaves undefined stand for U+0081, U+008D,
// U+008F, U+0090 and U+009D, so every byte survives a trip through FromAnsi and back.
std::string ToAnsi(std::string_view utf8);
// Windows-1252 to UTF-8.
std::string FromAnsi(std::string_view ansi);

// The characters of a UTF-8 text that ToAnsi turns into "?", each once, in the order they
// first appear; a byte sequence that is not UTF-8 counts as U+FFFD.
std::vector<char32_t> CharsNotInAnsi(std::string_view utf8);

} // namespace cw
