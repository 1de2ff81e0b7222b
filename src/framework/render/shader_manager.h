// Shaders, and the registry that keeps one of each name.
#pragma once

#include <unordered_map>

#include "runtime/runtime.h"

namespace quorvel {

/// A way of drawing. The host has one program for all of them, which it steers by the name bits.
class Shader : public Object {
public:
    static constexpr int QUEUE_GEOMETRY = 2000;
    static constexpr int QUEUE_ALPHATEST = 2500;
    static constexpr int QUEUE_TRANSPARENT = 3000;

    Shader(String name, int nameBits, int renderQueue)
        : name_(std::move(name)), nameBits_(nameBits), renderQueue_(renderQueue) {}

    const String& GetName() const { return name_; }
    int GetNameBits() const { return nameBits_; }
    int GetRenderQueue() const { return renderQueue_; }

private:
    String name_;
    int nameBits_;
    int renderQueue_;
};

class ShaderManager {
public:
    /// The one shader that is not generated. It stands for the four-tap filter of `host::Blit`.
    static constexpr const char* BLUR_SHADER_NAME = "Hidden/BlurEffectConeTap";

    /// The one instance (`instance_`), made on first use and kept by this function.
    static ShaderManager& GetInstance();

    /// The registered or built-in shader of that name, or null.
    Ref<Shader> Find(const String& name);
    /// Stores the shader under its own name, in place of any other of that name.
    void Regist(Ref<Shader> shader);

private:
    std::unordered_map<String, Ref<Shader>> shaders_;
};

}  // namespace quorvel
