// Parameter files come from anywhere: decoding any bytes must work, and encoding the record
// again must give back the first 66 bytes (missing ones as zero).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "app/paramfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const cw::ParamFileRecord rec = cw::DecodeParamFile(std::span<const uint8_t>(data, size));
    const auto bytes = cw::EncodeParamFile(rec);
    for (size_t i = 0; i < cw::kParamFileSize; ++i) {
        const uint8_t expected = i < size ? data[i] : 0;
        if (bytes[i] != expected) {
            std::abort();
        }
    }
    return 0;
}
