/*
 * Looks shaders up by name in one process-wide map, building the blur shader on the first request
 * for it and registering it, so that later lookups return the same object.
 */
#include "framework/render/shader_manager.h"

#include "host/state_bits.h"

namespace quorvel {

ShaderManager& ShaderManager::GetInstance() {
    static ShaderManager instance_;
    return instance_;
}

Ref<Shader> ShaderManager::Find(const String& name) {
    if (const auto found = shaders_.find(name); found != shaders_.end()) return found->second;
    if (name != BLUR_SHADER_NAME) return nullptr;

    const int copyBits = host::STATE_GUI | host::STATE_TEXTURE | host::STATE_OPAQUE | host::STATE_UNTICOLOR;
    const Ref<Shader> blur = Make<Shader>(name, copyBits, Shader::QUEUE_GEOMETRY);
    Regist(blur);
    return blur;
}

void ShaderManager::Regist(Ref<Shader> shader) {
    // Copied, so that the key does not depend on the pointer moved from below.
    const String name = shader->GetName();
    shaders_[name] = std::move(shader);
}

}  // namespace quorvel
