// Main: the game's application object.
#pragma once

#include "framework/app/application.h"

namespace quorvel {
class SoundBase;
}

namespace game {

/// Creates the game state, runs the form stack, and turns whatever escapes that into an error dialog.
class Main : public IApplication {
public:
    static Main& GetInstance();

    /// Silences the music for a jingle, or with null brings it back. The jingle ends once it has been found stopped
    /// in more than `wait` frames.
    static void SetJingle(Ref<SoundBase> sound, int wait);
    static Ref<SoundBase> GetJingle() { return jingle_; }

    const TypeInfo* GetConfigType() override;
    Ref<FormManagerBase> GetFormManager() override;

    void OnCreate() override;
    void OnResume() override;
    void OnSuspend() override;
    void OnUpdate() override;
    void OnDraw() override;
    void OnDestroy() override;

private:
    static void UpdateJingle();
    void CloseAllForms();

    static inline Ref<SoundBase> jingle_;
    static inline int jingleWait_ = 0;
};

}  // namespace game
