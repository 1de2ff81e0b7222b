// IApplication: the application object that the host drives.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class FormManagerBase;

class IApplication : public Object {
public:
    /// The form stack; null before there is one.
    virtual Ref<FormManagerBase> GetFormManager() = 0;

    /// True while the screen or an off-screen target is being drawn.
    bool IsRendering() const;

    /// The display scale in percent of a 240 x 240 layout: the fixed one, or with `forceAuto` or none fixed the
    /// device's.
    float GetScaleRatio(bool forceAuto);

    /// The platform text for "microedition.platform", else the system property; null when unknown.
    static String GetProperty(const String& key);

    /// Null in a program, or a test, that has no application.
    static inline Ref<IApplication> instance_;
    /// Whether animations advance in this frame.
    static inline bool commonFramesUpdate_ = true;

    bool termination_ = false;
    int totalFrames_ = 0;  ///< Updates so far.
};

}  // namespace quorvel
