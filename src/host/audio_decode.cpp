// Reading Ogg Vorbis and WAV files into clips.

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

#include "host/audio.h"
#include "host/files.h"
#include "host/sdl_library.h"

namespace host {

using namespace quorvel;

namespace {

using Data = std::span<const uint8_t>;

bool IsPlayable(int channels, long sampleRate) {
    return (channels == 1 || channels == 2) && sampleRate > 0 && std::in_range<int>(sampleRate);
}

/// Bytes in memory, and how far they have been read.
struct MemoryFile {
    Data bytes;
    size_t at = 0;
};

size_t ReadFromMemory(void* target, size_t size, size_t count, void* source) {
    MemoryFile& file = *static_cast<MemoryFile*>(source);
    const size_t items = size == 0 ? 0 : std::min(count, (file.bytes.size() - file.at) / size);
    std::memcpy(target, file.bytes.data() + file.at, items * size);
    file.at += items * size;
    return items;
}

/// Lets the decoder find the stream's length without decoding it.
int SeekInMemory(void* source, ogg_int64_t offset, int whence) {
    MemoryFile& file = *static_cast<MemoryFile*>(source);
    const auto size = static_cast<ogg_int64_t>(file.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file.at) : size;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > size) return -1;
    file.at = static_cast<size_t>(target);
    return 0;
}

long TellInMemory(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->at);
}

/// An open Ogg Vorbis stream over bytes that outlive it. Its decoder's state is large, so a stream is open only
/// while it is read.
class VorbisStream {
public:
    explicit VorbisStream(Data bytes) : source_{bytes} {
        const ov_callbacks callbacks{.read_func = ReadFromMemory, .seek_func = SeekInMemory, .tell_func = TellInMemory};
        open_ = ov_open_callbacks(&source_, &file_, nullptr, 0, callbacks) == 0;
    }
    ~VorbisStream() {
        if (open_) ov_clear(&file_);
    }
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    bool IsOpen() const { return open_; }
    int GetChannels() { return ov_info(&file_, -1)->channels; }
    long GetSampleRate() { return ov_info(&file_, -1)->rate; }
    int64_t GetFrames() { return ov_pcm_total(&file_, -1); }

    /// What it holds, or as much of it as can be read.
    AudioClip::Samples ReadAll() {
        constexpr int BIG_ENDIAN_SAMPLES = std::endian::native == std::endian::big;
        constexpr int SIGNED_SAMPLES = 1;
        AudioClip::Samples samples;
        samples.reserve(static_cast<size_t>(std::max<int64_t>(GetFrames(), 0) * GetChannels()));
        std::array<int16_t, 4096> chunk;
        while (true) {
            const long bytes = ov_read(&file_, reinterpret_cast<char*>(chunk.data()), sizeof(chunk), BIG_ENDIAN_SAMPLES,
                                       sizeof(int16_t), SIGNED_SAMPLES, nullptr);
            if (bytes <= 0) return samples;
            samples.insert(samples.end(), chunk.data(), chunk.data() + bytes / sizeof(int16_t));
        }
    }

private:
    MemoryFile source_;
    OggVorbis_File file_{};
    bool open_ = false;
};

/// Gives the bytes of a clip when it is first played.
using Source = std::function<std::optional<std::vector<uint8_t>>()>;

/// Reads only the headers now: most clips are never played, and music takes long to decode. Until it is played, a
/// clip keeps only what `source` needs to give its bytes again.
Ref<AudioClip> DecodeVorbis(Data data, Source source) {
    VorbisStream stream(data);
    if (!stream.IsOpen()) return nullptr;
    const int channels = stream.GetChannels();
    const long sampleRate = stream.GetSampleRate();
    const int64_t frames = stream.GetFrames();
    if (!IsPlayable(channels, sampleRate) || frames < 0) return nullptr;
    const auto decode = [source = std::move(source)] {
        const std::optional<std::vector<uint8_t>> bytes = source();
        if (!bytes) return AudioClip::Samples{};
        VorbisStream reopened(*bytes);
        return reopened.IsOpen() ? reopened.ReadAll() : AudioClip::Samples{};
    };
    return Make<AudioClip>(decode, channels, static_cast<int>(sampleRate), frames);
}

Ref<AudioClip> DecodeVorbis(Data data) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(data.begin(), data.end());
    return DecodeVorbis(data, [bytes] { return std::optional(*bytes); });
}

Ref<AudioClip> DecodeWave(Data data) {
    SDL_AudioSpec spec;
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = Sdl().rwFromConstMem(data.data(), static_cast<int>(data.size()));
    if (Sdl().loadWAV_RW(source, SDL_TRUE, &spec, &bytes, &length) == nullptr) return nullptr;
    const Finally release([&] { Sdl().freeWAV(bytes); });
    if (spec.format != AUDIO_S16SYS || !IsPlayable(spec.channels, spec.freq)) return nullptr;

    const auto* first = reinterpret_cast<const int16_t*>(bytes);
    return Make<AudioClip>(std::vector(first, first + length / sizeof(int16_t)), spec.channels, spec.freq);
}

}  // namespace

Ref<AudioClip> AudioClip::Decode(Data data) {
    if (data.empty()) return nullptr;
    return data.front() == 'O' ? DecodeVorbis(data) : DecodeWave(data);
}

namespace {

/// Where the packaged sound of that name is; nothing for a name that would lead out of the package.
std::optional<std::string> PackagedClipFile(const String& name) {
    const std::string path = name.Utf8();
    if (path.find("..") != std::string::npos) return std::nullopt;
    return GetPackageFolder() + "/" + path + ".ogg";
}

/// Touches nothing but the file, so that any thread may read it.
Ref<AudioClip> ReadPackagedClip(const std::optional<std::string>& file) {
    if (!file) return nullptr;
    // Only the headers are read now, so the buffer is not zeroed before the read fills it.
    std::unique_ptr<uint8_t[]> buffer;
    const std::optional<size_t> size = ReadFileInto(*file, [&](size_t length) {
        buffer = std::make_unique_for_overwrite<uint8_t[]>(length);
        return std::span<uint8_t>(buffer.get(), length);
    });
    if (!size || *size == 0) return nullptr;
    const Data bytes(buffer.get(), *size);
    // A packaged clip keeps only its file's name: the file is read again when the clip is first played.
    return bytes.front() == 'O' ? DecodeVorbis(bytes, [path = *file] { return ReadFile(path); })
                                : AudioClip::Decode(bytes);
}

}  // namespace

struct AudioClipReadAhead::Clips {
    enum class Stage { WAITING, READING, READ, TAKEN };
    struct Clip {
        String name;
        std::optional<std::string> file;
        Stage stage = Stage::WAITING;
        Ref<AudioClip> clip;
        std::exception_ptr failure;
    };

    std::vector<Clip> clips;
    size_t next = 0;  ///< The first that a reader may still find waiting.
    bool stopping = false;
};

namespace {

/// Guards every `AudioClipReadAhead::Clips` and the list of those that live; `clipRead` tells of each clip read.
std::mutex readAheadMutex;
std::condition_variable clipRead;
std::vector<std::shared_ptr<AudioClipReadAhead::Clips>> readingAhead;

/// The first clip that no thread has begun, or null.
AudioClipReadAhead::Clips::Clip* NextWaiting(AudioClipReadAhead::Clips& clips) {
    using Stage = AudioClipReadAhead::Clips::Stage;
    while (clips.next < clips.clips.size() && clips.clips[clips.next].stage != Stage::WAITING)
        ++clips.next;
    return clips.next == clips.clips.size() ? nullptr : &clips.clips[clips.next];
}

/// Reads a waiting clip with `lock` given up meanwhile, and tells of it.
void ReadWaiting(std::unique_lock<std::mutex>& lock, AudioClipReadAhead::Clips::Clip& clip) {
    using Stage = AudioClipReadAhead::Clips::Stage;
    clip.stage = Stage::READING;
    lock.unlock();
    Ref<AudioClip> result;
    std::exception_ptr failure;
    // What is not an `Exception`, such as a thread's abort, goes on up; the clip is still told of as read, and fails
    // where it is taken, since a clip left unfinished would keep its taker waiting for good.
    bool finished = false;
    const Finally tell([&] {
        if (!finished) failure = std::make_exception_ptr(IOException("reading the clip was abandoned"));
        if (!lock.owns_lock()) lock.lock();
        clip.clip = std::move(result);
        clip.failure = failure;
        clip.stage = Stage::READ;
        clipRead.notify_all();
    });
    try {
        result = ReadPackagedClip(clip.file);
    } catch (const Exception&) {
        // A failure of the clip is thrown where it is taken, as if it had been read then.
        failure = std::current_exception();
    }
    finished = true;
}

void ReadAhead(AudioClipReadAhead::Clips& clips) {
    std::unique_lock lock(readAheadMutex);
    while (!clips.stopping) {
        AudioClipReadAhead::Clips::Clip* clip = NextWaiting(clips);
        if (clip == nullptr) return;
        ReadWaiting(lock, *clip);
    }
}

/// What a read-ahead holds for the name, or nothing when none lists it.
std::optional<Ref<AudioClip>> TakeReadAhead(const String& name) {
    using Stage = AudioClipReadAhead::Clips::Stage;
    std::unique_lock lock(readAheadMutex);
    for (const std::shared_ptr<AudioClipReadAhead::Clips>& clips : readingAhead) {
        for (AudioClipReadAhead::Clips::Clip& clip : clips->clips) {
            if (clip.name != name || clip.stage == Stage::TAKEN) continue;
            if (clip.stage == Stage::WAITING) {
                clip.stage = Stage::TAKEN;
                const std::optional<std::string> file = clip.file;
                lock.unlock();
                return ReadPackagedClip(file);
            }
            // The clip stays in the list that is held here while its reader finishes it. Meanwhile the caller reads
            // the clips that no reader has begun yet, as a reader would, rather than wait for a reader to wake it.
            const std::shared_ptr<AudioClipReadAhead::Clips> held = clips;
            while (clip.stage != Stage::READ) {
                AudioClipReadAhead::Clips::Clip* waiting = NextWaiting(*clips);
                if (waiting == nullptr) {
                    clipRead.wait(lock, [&] { return clip.stage == Stage::READ; });
                    break;
                }
                ReadWaiting(lock, *waiting);
            }
            clip.stage = Stage::TAKEN;
            if (clip.failure) std::rethrow_exception(std::exchange(clip.failure, nullptr));
            return std::exchange(clip.clip, nullptr);
        }
    }
    return std::nullopt;
}

}  // namespace

AudioClipReadAhead::AudioClipReadAhead(const std::vector<String>& names) : clips_(std::make_shared<Clips>()) {
    constexpr size_t MOST_READERS = 2;
    if (names.empty()) return;
    for (const String& name : names) {
        clips_->clips.push_back({.name = name, .file = PackagedClipFile(name)});
    }
    {
        const std::lock_guard lock(readAheadMutex);
        readingAhead.push_back(clips_);
    }
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t readers = std::min({MOST_READERS, names.size(), std::max<size_t>(cores - 1, 1)});
    try {
        for (size_t i = 0; i < readers; ++i) {
            readers_.emplace_back([clips = clips_] { ReadAhead(*clips); });
        }
    } catch (const std::system_error&) {
        // What no reader begins is read when it is asked for.
    }
}

AudioClipReadAhead::~AudioClipReadAhead() {
    {
        const std::lock_guard lock(readAheadMutex);
        clips_->stopping = true;
    }
    readers_.clear();  // Each finishes the clip that it is reading.
    const std::lock_guard lock(readAheadMutex);
    std::erase(readingAhead, clips_);
}

Ref<AudioClip> LoadAudioClip(const String& name) {
    if (std::optional<Ref<AudioClip>> read = TakeReadAhead(name)) return std::move(*read);
    return ReadPackagedClip(PackagedClipFile(name));
}

}  // namespace host
