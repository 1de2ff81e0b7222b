// Main: the game's application object.
#pragma once

#include <optional>

#include "framework/app/application.h"
#include "host/files.h"

namespace quorvel {
class SoundBase;
}

namespace game {

/// Creates the game state, runs the form stack, and turns whatever escapes that into an error dialog.
class Main : public IApplication {
public:
    static Main& GetInstance();

    /// What stood in the way as the program started, told of by the first update.
    struct StartTrouble {
        host::FileFailure failure;
        /// The data folder, without which nothing can be kept: the game ends once the player has been told, with
        /// the exit status of a failure. Otherwise the game server, without which the game plays on as offline.
        bool fatal = false;
    };
    static void TellAtStart(StartTrouble trouble) { startTrouble_ = std::move(trouble); }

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

    /// True when the game cannot go on.
    bool TellStartTrouble();

    static inline std::optional<StartTrouble> startTrouble_;
    static inline Ref<SoundBase> jingle_;
    static inline int jingleWait_ = 0;
};

}  // namespace game
