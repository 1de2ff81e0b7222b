/*
 * Gives a test a source folder of its own, seeds it with a small library and a header of
 * constants, and loads, builds or draws what the test writes there.
 */
#include "content/workshop.h"

#include "content/picture/drawing.h"
#include "framework/io/encrypter.h"
#include "host/files.h"

namespace content {
namespace {

std::string OutputFolder() {
    return host::GetPackageFolder() + "/Data";
}

}  // namespace

Workshop::Workshop() {
    Write("lib/base.tv",
          "ramp red #e03030; ramp blue #3060e0; ramp team #d04080; package a names=A_; package f folder=1");
    Write("indexes.h", "inline constexpr int A_MEDAL = 5;  ///< Gold.\ninline constexpr int A_CUP = A_MEDAL + 2;\n");
}

void Workshop::Write(const std::string& name, const std::string& text) const {
    WriteFile(folders_.Path(name), text);
}

Compiler Workshop::Load() const {
    return Compiler(LoadProject(folders_.Path("."), folders_.Path(".")));
}

// Loads the folder anew, so that a Write since the last build is seen.
int Workshop::Build() const {
    const quorvel::Bytes key = quorvel::Encrypter::GetSaveKey();
    return content::Build(Load(), {OutputFolder(), Blob(key.begin(), key.end())});
}

Files Workshop::Output() const {
    Files files;
    for (const std::string& name : host::ListFiles(OutputFolder())) {
        files[name] = ReadFile(OutputFolder() + "/" + name);
    }
    return files;
}

Picture Workshop::Sketch(const std::string& drawing) const {
    Write("sketch.tv", "sketch s {\n" + drawing + "\n}");
    const Compiler compiler = Load();
    // Takes the project's first sketch, so a test should declare no other before it.
    return Draw(compiler.GetProject().sketches.front().command.body, {compiler.GetKit()});
}

// Replaces main.tv, but other files written earlier stay. Only a ContentError turns into text;
// another exception reaches the test.
std::string Workshop::ErrorOf(const std::string& text) const {
    Write("main.tv", text);
    try {
        Build();
    } catch (const ContentError& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace content
