// Reading Ogg Vorbis and WAV files into clips.

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <SDL_audio.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "host/audio.h"
#include "host/files.h"

namespace host {

using namespace quorvel;

namespace {

using Data = std::span<const uint8_t>;

bool IsPlayable(int channels, long sampleRate) {
    return (channels == 1 || channels == 2) && sampleRate > 0 && std::in_range<int>(sampleRate);
}

size_t ReadFromMemory(void* target, size_t size, size_t count, void* source) {
    Data& rest = *static_cast<Data*>(source);
    const size_t items = std::min(count, rest.size() / size);
    std::memcpy(target, rest.data(), items * size);
    rest = rest.subspan(items * size);
    return items;
}

Ref<AudioClip> DecodeVorbis(Data data) {
    OggVorbis_File file;
    if (ov_open_callbacks(&data, &file, nullptr, 0, {.read_func = ReadFromMemory}) != 0) return nullptr;
    const Finally close([&] { ov_clear(&file); });
    const int channels = ov_info(&file, -1)->channels;
    const long sampleRate = ov_info(&file, -1)->rate;
    if (!IsPlayable(channels, sampleRate)) return nullptr;

    constexpr int BIG_ENDIAN_SAMPLES = std::endian::native == std::endian::big;
    constexpr int SIGNED_SAMPLES = 1;
    std::vector<int16_t> samples;
    std::array<int16_t, 4096> chunk;
    while (true) {
        const long bytes = ov_read(&file, reinterpret_cast<char*>(chunk.data()), sizeof(chunk), BIG_ENDIAN_SAMPLES,
                                   sizeof(int16_t), SIGNED_SAMPLES, nullptr);
        if (bytes < 0) return nullptr;
        if (bytes == 0) return Make<AudioClip>(std::move(samples), channels, static_cast<int>(sampleRate));
        samples.insert(samples.end(), chunk.data(), chunk.data() + bytes / sizeof(int16_t));
    }
}

Ref<AudioClip> DecodeWave(Data data) {
    SDL_AudioSpec spec;
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (SDL_LoadWAV_RW(source, SDL_TRUE, &spec, &bytes, &length) == nullptr) return nullptr;
    const Finally release([&] { SDL_FreeWAV(bytes); });
    if (spec.format != AUDIO_S16SYS || !IsPlayable(spec.channels, spec.freq)) return nullptr;

    const auto* first = reinterpret_cast<const int16_t*>(bytes);
    return Make<AudioClip>(std::vector(first, first + length / sizeof(int16_t)), spec.channels, spec.freq);
}

}  // namespace

Ref<AudioClip> AudioClip::Decode(Data data) {
    if (data.empty()) return nullptr;
    return data.front() == 'O' ? DecodeVorbis(data) : DecodeWave(data);
}

Ref<AudioClip> LoadAudioClip(const String& name) {
    const std::string path = name.Utf8();
    if (path.find("..") != std::string::npos) return nullptr;
    const auto bytes = ReadFile(GetPackageFolder() + "/" + path + ".ogg");
    return bytes ? AudioClip::Decode(*bytes) : nullptr;
}

}  // namespace host
