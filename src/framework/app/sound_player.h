// SoundPlayer: the mixer of all music and effects.
#pragma once

#include <array>
#include <vector>

#include "framework/app/sound_base.h"

namespace quorvel {

/// It owns a few ports, each of which plays one sound, and a volume and a mute switch for each type of sound.
class SoundPlayer : public Object {
public:
    static constexpr int MAX_VOLUME = 255;
    static constexpr int MAX_PRIO = 255;

    static constexpr int TYPE_BGM = 0;
    static constexpr int TYPE_SE = 1;
    static constexpr int TYPE_MAX = 2;

    static constexpr int LOOP_NONE = 0;
    static constexpr int LOOP_INFINITY = -1;
    static constexpr int LOOP_MAX = 255;

    static constexpr int NO_PORT = -1;

    enum class JingleState { None = 0, Play = 1, End = 2 };

    struct Port {
        Ref<host::AudioSource> component;
        Ref<SoundBase> sound;  ///< Null while the port is free.
    };

    SoundPlayer();

    static SoundPlayer& GetInstance();
    /// Replaces the player by a new one.
    static void Init(bool usePort);
    /// Stops the looping sounds and forgets the player, if there is one.
    static void Dispose();

    void Play(const Ref<SoundBase>& s);
    void Stop(const Ref<SoundBase>& s) { s->Stop(); }
    /// Stops every looping sound.
    void StopAll();

    // A change reaches looping sounds at once, and others when they are next played.

    int GetVolume(int type) const { return At(volume_, type); }
    /// A music volume set during a jingle stays after it.
    void SetVolume(int type, int volume);
    bool IsMute(int type) const { return At(mute_, type); }
    void SetMute(int type, bool mute);
    /// Any `vol` above 0 is on.
    void SetMasterVolume(int type, int vol);
    void ReflectVolumeAndMute();

    /// Silences the music, which goes on from the same place a second after the jingle's end. Null ends the jingle now.
    void PlayJingle(Ref<SoundBase> sound);
    /// Run once per frame.
    void UpdateJingle();
    bool IsJinglePlaying() const { return jingleState_ == JingleState::Play; }

    int GetPortMax() const { return static_cast<int>(port_.size()); }
    void SetPortMax(int max);
    /// A free port, else that of the least important sound not above `priority`, else `NO_PORT`.
    int GetPort(int priority);
    void SetPort(int port, Ref<SoundBase> sound);
    void RemovePort(int port);
    void RemovePort(const SoundBase& sound);
    /// Null for a sound that is on no port.
    Ref<host::AudioSource> GetAudioSource(const SoundBase& sound) const;

    void AddPlayingList(const Ref<SoundBase>& sb);
    void RemovePlayingList(const Ref<SoundBase>& sb) { playingList_.RemoveElement(sb); }
    /// The looping sounds that have been started and not stopped.
    Vector<Ref<SoundBase>> GetPlayingList() const { return playingList_; }

    // These only mark the player: the device holds the sound of an application in the background.
    void Suspend() { suspend2_ = true; }
    void Resume() { suspend2_ = false; }

    // The device reports neither a silent switch nor the sound of other applications, nor sends the player any
    // broadcast.
    bool IsSilentMode() const { return false; }
    bool IsOtherAudioPlay() const { return isOtherAudioPlay_; }
    void UpdateOtherAudioPlay() {}
    void OnReceive(const Ref<Object>& /*context*/, const Ref<Object>& /*intent*/) {}

    static inline Ref<SoundPlayer> instance_;
    /// When set, a music volume change keeps the volume that a jingle goes back to. Nothing sets it.
    static inline bool viaUpdateOtherAudioPlay_ = false;
    bool suspend2_ = false;
    bool isSilentMode_ = false;      ///< `Play` plays nothing while it is set, which nothing does.
    bool isOtherAudioPlay_ = false;  ///< Stays false.
    bool playJingleNow_ = false;     ///< True while `PlayJingle` runs.
    JingleState jingleState_ = JingleState::None;

private:
    static constexpr int DEFAULT_VOLUME = 127;
    static constexpr int NO_VOLUME = -1;

    void ApplyVolume(int type);
    void EndJingle();

    std::array<int, TYPE_MAX> volume_ = {DEFAULT_VOLUME, DEFAULT_VOLUME};
    std::array<bool, TYPE_MAX> mute_{};
    std::array<int, TYPE_MAX> masterVolume_ = {1, 1};
    Vector<Ref<SoundBase>> playingList_;
    std::vector<Port> port_;
    Ref<SoundBase> jingle_;
    int64_t jingleEndTime_ = 0;
    int jingleBgmVolume_ = NO_VOLUME;  ///< The music volume to go back to.
};

}  // namespace quorvel
