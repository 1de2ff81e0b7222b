#include "host/gl/program_store.h"

#include <GLES3/gl3.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/files.h"
#include "runtime/runtime.h"

namespace host::gl {
namespace {

/// Changes whenever the layout of the file does.
constexpr std::string_view MAGIC = "torvane programs 2\n";
constexpr const char* FILE_NAME = "/programs";
/// Programs that no start asks for any more (those of an older build) are dropped once the file holds more than this.
constexpr size_t MOST_KEPT = 48;

struct KeptProgram {
    std::string source;
    uint32_t format = 0;
    std::vector<uint8_t> binary;
    /// Asked for by this run: written ahead of those that were only read, which give way first to `MOST_KEPT`.
    bool used = false;
};

struct Store {
    bool read = false;
    std::string driver;
    /// True once a program was built that the file does not hold.
    bool changed = false;
    std::vector<KeptProgram> programs;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::optional<std::string> FilePath() {
    const std::optional<std::string> folder = GetCacheFolder();
    if (!folder) return std::nullopt;
    return *folder + FILE_NAME;
}

/// Reads from a file that may be cut off or damaged anywhere: each read fails rather than passing its end.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    template <typename T>
    bool Take(std::span<T> into) {
        const std::span<std::byte> target = std::as_writable_bytes(into);
        if (target.size() > bytes_.size() - offset_) return false;
        std::memcpy(target.data(), bytes_.data() + offset_, target.size());
        offset_ += target.size();
        return true;
    }

    bool TakeNumber(uint32_t& number) { return Take(std::span(&number, 1)); }

    bool AtEnd() const { return offset_ == bytes_.size(); }

private:
    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
};

uint32_t ChecksumOf(std::span<const uint8_t> bytes) {
    return static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

/// The driver and its version: a program that another one built is not even offered to this one.
std::string DriverName() {
    const auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value != nullptr ? value : "");
    };
    return text(GL_VENDOR) + "\n" + text(GL_RENDERER) + "\n" + text(GL_VERSION);
}

/// Nothing unless the whole file is sound and was written for `driver`. The driver tests its own binaries too, but a
/// damaged one that another driver let through could draw wrongly, which no later start would mend.
std::vector<KeptProgram> Parse(std::span<const uint8_t> bytes, const std::string& driver) {
    uint32_t checksum = 0;
    if (bytes.size() < sizeof checksum) return {};
    const std::span<const uint8_t> body = bytes.first(bytes.size() - sizeof checksum);
    std::memcpy(&checksum, bytes.data() + body.size(), sizeof checksum);
    if (checksum != ChecksumOf(body)) return {};

    Reader reader(body);
    std::string magic(MAGIC.size(), '\0');
    uint32_t driverSize = 0;
    uint32_t count = 0;
    if (!reader.Take(std::span(magic)) || magic != MAGIC || !reader.TakeNumber(driverSize) ||
        driverSize != driver.size()) {
        return {};
    }
    std::string writtenFor(driverSize, '\0');
    if (!reader.Take(std::span(writtenFor)) || writtenFor != driver || !reader.TakeNumber(count)) return {};
    std::vector<KeptProgram> programs;
    for (uint32_t i = 0; i < count; i++) {
        KeptProgram program;
        uint32_t sourceSize = 0;
        uint32_t binarySize = 0;
        if (!reader.TakeNumber(sourceSize) || sourceSize > bytes.size()) return {};
        program.source.resize(sourceSize);
        if (!reader.Take(std::span(program.source)) || !reader.TakeNumber(program.format) ||
            !reader.TakeNumber(binarySize) || binarySize > bytes.size()) {
            return {};
        }
        program.binary.resize(binarySize);
        if (!reader.Take(std::span(program.binary))) return {};
        programs.push_back(std::move(program));
    }
    return reader.AtEnd() ? programs : std::vector<KeptProgram>{};
}

template <typename T>
void Append(std::vector<uint8_t>& bytes, std::span<const T> data) {
    const std::span<const std::byte> source = std::as_bytes(data);
    const auto* first = reinterpret_cast<const uint8_t*>(source.data());
    bytes.insert(bytes.end(), first, first + source.size());
}

void AppendNumber(std::vector<uint8_t>& bytes, size_t number) {
    const auto value = static_cast<uint32_t>(number);
    Append(bytes, std::span(&value, 1));
}

std::vector<uint8_t> Serialise(const std::vector<KeptProgram>& programs, const std::string& driver) {
    // Those only read stay too: else a start that built one new program would drop those that it did not draw with.
    // They keep their order, so that a program built again in place of a copy that failed leaves the file as it was.
    const auto usedCount = static_cast<size_t>(std::ranges::count_if(programs, &KeptProgram::used));
    size_t unusedRoom = MOST_KEPT - std::min(usedCount, MOST_KEPT);
    size_t usedRoom = MOST_KEPT - unusedRoom;
    std::vector<const KeptProgram*> kept;
    for (const KeptProgram& program : programs) {
        size_t& room = program.used ? usedRoom : unusedRoom;
        if (room == 0) continue;
        room--;
        kept.push_back(&program);
    }
    std::vector<uint8_t> bytes;
    Append(bytes, std::span(MAGIC));
    AppendNumber(bytes, driver.size());
    Append(bytes, std::span(driver));
    AppendNumber(bytes, kept.size());
    for (const KeptProgram* program : kept) {
        AppendNumber(bytes, program->source.size());
        Append(bytes, std::span(program->source));
        AppendNumber(bytes, program->format);
        AppendNumber(bytes, program->binary.size());
        Append(bytes, std::span(program->binary));
    }
    const uint32_t checksum = ChecksumOf(bytes);
    Append(bytes, std::span(&checksum, 1));
    return bytes;
}

Store& ReadStore() {
    Store& store = TheStore();
    if (store.read) return store;
    store.read = true;
    store.driver = DriverName();
    const std::optional<std::string> path = FilePath();
    if (!path) return store;
    try {
        const std::optional<std::vector<uint8_t>> bytes = ReadFile(*path);
        if (bytes) store.programs = Parse(*bytes, store.driver);
    } catch (const quorvel::Exception&) {
        // A cache that cannot be read is a cache that is empty.
    }
    return store;
}

/// One of the formats that the driver says it reads, so that asking it for another leaves no error behind.
bool IsReadable(GLenum format) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
    if (count <= 0) return false;
    std::vector<GLint> formats(static_cast<size_t>(count));
    glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats.data());
    return std::find(formats.begin(), formats.end(), static_cast<GLint>(format)) != formats.end();
}

std::vector<KeptProgram>::iterator Find(Store& store, const std::string& source) {
    return std::find_if(store.programs.begin(), store.programs.end(),
                        [&](const KeptProgram& candidate) { return candidate.source == source; });
}

}  // namespace

bool IsProgramKept(const std::string& source) {
    Store& store = ReadStore();
    return Find(store, source) != store.programs.end();
}

bool LoadProgram(unsigned program, const std::string& source) {
    Store& store = ReadStore();
    const auto kept = Find(store, source);
    if (kept == store.programs.end() || !IsReadable(kept->format)) return false;
    glProgramBinary(program, kept->format, kept->binary.data(), static_cast<GLsizei>(kept->binary.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    kept->used = linked == GL_TRUE;
    return kept->used;
}

void KeepProgram(unsigned program, const std::string& source) {
    Store& store = ReadStore();
    GLint size = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
    if (size <= 0) return;
    KeptProgram kept{.source = source, .binary = std::vector<uint8_t>(static_cast<size_t>(size)), .used = true};
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, size, &written, &format, kept.binary.data());
    if (written <= 0) return;
    kept.binary.resize(static_cast<size_t>(written));
    kept.format = format;
    const auto old = Find(store, source);
    if (old != store.programs.end()) {
        *old = std::move(kept);
    } else {
        store.programs.push_back(std::move(kept));
    }
    store.changed = true;
}

void SavePrograms() {
    Store& store = TheStore();
    const std::optional<std::string> path = FilePath();
    if (!store.changed || !path) return;
    store.changed = false;
    try {
        WriteFile(*path, Serialise(store.programs, store.driver));
    } catch (const quorvel::Exception&) {
        // Nothing is lost: the next start compiles the programs again.
    }
}

void ForgetPrograms() {
    TheStore() = {};
}

}  // namespace host::gl
