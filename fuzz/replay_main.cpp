// Runs a fuzz target without libFuzzer: every file of the corpus folders (or files) named on
// the command line, then deterministic pseudo-random inputs and mutations of the corpus.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Defined by the fuzz target this file is linked with; Run hands it each input and ignores what it
// returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Input = std::vector<uint8_t>;

void Run(const Input& in) {
    LLVMFuzzerTestOneInput(in.data(), in.size());
}

Input ReadFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    // Reads the whole file as raw bytes; a file that cannot be opened yields an empty input.
    return Input(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// xorshift64: the same inputs on every run and every machine.
struct Rng {
    // The seed must be nonzero, since xorshift maps a zero state to zero forever.
    uint64_t s = 0x9E3779B97F4A7C15ull;
    uint64_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    // Gives a value in [0, n), and 0 for n == 0 rather than dividing by zero.
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
};

} // namespace

int main(int argc, char** argv) {
    std::vector<Input> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::directory_iterator(p)) {
                if (e.is_regular_file()) {
                    corpus.push_back(ReadFile(e.path()));
                }
            }
        } else if (std::filesystem::is_regular_file(p)) {
            corpus.push_back(ReadFile(p));
        } else {
            std::fprintf(stderr, "no such corpus: %s\n", argv[i]);
            // Stops before any input runs, so a mistyped path is not taken for a passing run.
            return 2;
        }
    }
    for (const Input& in : corpus) {
        Run(in);
    }

    Rng rng;
    const int kRandom = 2000;
    const int kMutations = 2000;
    for (int n = 0; n < kRandom; ++n) {
        // Lengths from 0 to 200 bytes, each byte the low 8 bits of a fresh draw.
        Input in(rng.Below(201));
        for (auto& b : in) {
            b = static_cast<uint8_t>(rng.Next());
        }
        Run(in);
    }
    // Mutations of the corpus files reach deeper than random bytes: flip, overwrite, cut, insert.
    for (int n = 0; n < kMutations && !corpus.empty(); ++n) {
        Input in = corpus[rng.Below(corpus.size())];
        // One to four edits per input, applied in turn to the same copy.
        const size_t edits = 1 + rng.Below(4);
        for (size_t k = 0; k < edits; ++k) {
            switch (rng.Below(4)) {
            case 0:
                if (!in.empty()) {
                    in[rng.Below(in.size())] ^= static_cast<uint8_t>(1u << rng.Below(8));
                }
                break;
            case 1:
                if (!in.empty()) {
                    in[rng.Below(in.size())] = static_cast<uint8_t>(rng.Next());
                }
                break;
            case 2:
                // Size 10 draws from 0 to 10, so the cut may leave the input unchanged or empty.
                in.resize(rng.Below(in.size() + 1));
                break;
            default:
                // The position may equal in.size(), so an insert can also append at the end.
                in.insert(in.begin() + static_cast<std::ptrdiff_t>(rng.Below(in.size() + 1)),
                          static_cast<uint8_t>(rng.Next()));
                break;
            }
        }
        Run(in);
    }
    std::printf("%zu corpus inputs, %d random, %d mutated: ok\n", corpus.size(), kRandom,
                corpus.empty() ? 0 : kMutations);
    return 0;
}
