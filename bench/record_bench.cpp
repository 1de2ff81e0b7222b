// The work that a save costs the frame loop before its file is written. The budget for 1 MB is 5 ms.
#include <benchmark/benchmark.h>

#include <numeric>

#include "framework/io/crc64.h"
#include "framework/io/encrypter.h"
#include "framework/io/property.h"

namespace quorvel {
namespace {

void PackChecksumAndScrambleOneMegabyte(benchmark::State& state) {
    constexpr int BLOBS = 51;
    const Bytes blob((1 << 20) / BLOBS);
    std::iota(blob.begin(), blob.end(), uint8_t{0});
    const Property save(nullptr, Array<int>(161), Array<int64_t>(27), Array<String>(3, "Team"),
                        Array<Bytes>(BLOBS, blob));
    const Bytes key = Encrypter::GetSaveKey();

    for ([[maybe_unused]] auto iteration : state) {
        const Bytes file = CRC64::Prepend(save.ToByteArray());
        Encrypter::Encode(file, key);
        benchmark::DoNotOptimize(file.begin());
    }
}
BENCHMARK(PackChecksumAndScrambleOneMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel
