// The statistics that the drawing code gathers for the developer overlays.

#include "framework/base/log.h"
#include "framework/render/image.h"
#include "framework/render/material.h"

namespace quorvel::Log {
namespace {

std::map<String, int> drawCallLog_;
std::vector<MeshLog> meshLog_;

String NameOf(const Image* image) {
    // The word "null", not a null string, so that these draws are counted under a name instead of
    // being ignored.
    if (image == nullptr) return "null";
    return image->GetName().IsNullOrEmpty() ? "unknown" : image->GetName();
}

String NameOf(const Material* material) {
    if (material == nullptr) return "null";
    // Materials with the same queue, shader name and image name share one count.
    const String name = Concat(material->GetRenderQueue(), " ", material->GetShader()->GetName());
    return material->GetImage() ? name + " : " + NameOf(material->GetImage().Get()) : name;
}

}  // namespace

void StartLogDrawCall() {
    // Cleared at the start, not at the end, so the last results stay readable until the next run.
    drawCallLog_.clear();
    IsLoggingDrawCall = true;
}

void AddLogDrawCall(const String& name, int count) {
    // A new name starts at 0, so adding 3 and then 2 gives 5.
    if (!name.IsNull()) drawCallLog_[name] += count;
}

void AddLogDrawCall(const Image* image, int count) {
    AddLogDrawCall(NameOf(image), count);
}

void AddLogDrawCall(const Material* material, int count) {
    AddLogDrawCall(NameOf(material), count);
}

const std::map<String, int>& EndLogDrawCall() {
    IsLoggingDrawCall = false;
    // This refers to the live map, which the next start empties; copy it to keep the counts.
    return drawCallLog_;
}

void StartLogMesh() {
    meshLog_.clear();
    IsLoggingMesh = true;
}

void AddLogMesh(const Image* image, float x, float y, float z) {
    // Each call adds an entry, in call order, so an image drawn twice is listed twice.
    meshLog_.push_back({NameOf(image), x, y, z});
}

const std::vector<MeshLog>& EndLogMesh() {
    IsLoggingMesh = false;
    return meshLog_;
}

}  // namespace quorvel::Log
