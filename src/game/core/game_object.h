// GameObject: something in the base that can be touched: the owner, the garbage can, the transporter, an actor.
#pragma once

#include <optional>
#include <span>

#include "framework/base/rect.h"
#include "framework/base/vector.h"
#include "game/core/coordinates.h"

namespace quorvel {
class Seb;
}

namespace game {

using namespace quorvel;

class Character;
class DataPack;
class Human;

/// Not kept: the game state and the main screen are asked of `App()` where needed, in place of references fetched
/// on first use.
class GameObject : public Object {
public:
    struct Command {
        Array<int> script;  ///< An `SCR_` code and its operands.
        Ref<Object> arg;
    };

    struct FukidashiInfo {
        int id = 0;
        int x = 0;
        int y = 0;
        int height = 0;
        int depth = 0;
    };

    static constexpr int TYPE_OWNER = 0;
    static constexpr int TYPE_CHARA = 1;
    static constexpr int TYPE_CAR = 2;
    static constexpr int TYPE_IMAGE = 3;
    static constexpr int TYPE_GARBAGE = 4;
    static constexpr int TYPE_SHOP = 5;
    static constexpr int TYPE_RACE = 6;
    static constexpr int TYPE_HUMAN = 7;
    static constexpr int TYPE_TRANSPORTER = 8;
    static constexpr int TYPE_GROUP = 9;
    static constexpr int TYPE_RQ = 10;  ///< The race-programme board.
    static constexpr int TYPE_COLLABO = 11;

    static constexpr int FLAG_TALK = 1;        ///< Reacts to a touch whatever its type.
    static constexpr int FLAG_TOUCH_ONLY = 2;  ///< Its sprite is not drawn.
    static constexpr int FLAG_EMPHASIS = 4;
    static constexpr int FLAG_INVISIBLE = 8;

    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_REMOVE = 1;

    static constexpr int FUKITYPE_NONE = -1;
    static constexpr int FUKITYPE_TALK = 0;

    static constexpr int SCR_WAIT = 0;
    static constexpr int SCR_TALK = 1;
    static constexpr int SCR_EVENT = 2;
    static constexpr int SCR_STATE = 3;
    static constexpr int SCR_REMOVE = 4;
    static constexpr int SCR_FUKIDASHI = 5;
    static constexpr int SCR_FLAG_ON = 6;
    static constexpr int SCR_FLAG_OFF = 7;
    static constexpr int SCR_IDLE = 8;
    static constexpr int SCR_IDLE_SYNC = 9;

    // The columns of `TYPEPARAMS`.
    static constexpr int TPARA_TMARGIN = 0;
    static constexpr int TPARA_FUKIDASHI = 1;  ///< Added to the bubble's height.
    static constexpr std::array<Int2, 12> TYPEPARAMS{
        {{1, -1}, {1, -1}, {1, -1}, {0, -1}, {1, -1}, {1, -1}, {1, -1}, {1, -1}, {1, -5}, {1, -1}, {1, -1}, {1, -5}}};

    GameObject() = default;
    GameObject(int type, Ref<DataPack> data, float x, float y, float h, int seb, int frame, int flag, Array<int> var);
    void Init(int type, Ref<DataPack> data, float x, float y, float h, int seb, int frame, int flag, Array<int> var);

    void Update();
    void ChangeState(int state) { state_ = state; }
    bool Check(int bit) const { return (flag_ & bit) != 0; }
    void FlagOn(int bit) { flag_ |= bit; }
    void FlagOff(int bit) { flag_ &= ~bit; }
    /// The character that it stands for, or null.
    Ref<Character> GetChara() const;
    /// The actor of a `TYPE_HUMAN` object, else null.
    Ref<Human> GetHuman() const;

    /// The position; an actor's object reads and writes the actor's.
    float X() const;
    float Y() const;
    float H() const { return h_; }
    void SetX(float x);
    void SetY(float y);
    void SetH(float h) { h_ = h; }
    /// The same in whole pixels.
    int GetX() const;
    int GetY() const;
    int GetH() const;

    // Drawing.

    /// Puts the sprite and the bubble into the scene list; nothing without `frontClips`.
    void Render(const std::optional<Rect>& frontClips);
    void Render(int objType, int id, Seb& seb, int sebId, int frame, int x, int y, int depth, int alpha,
                const std::optional<Rect>& frontClips);
    /// Does nothing: the layered insertion takes the front areas alone.
    void Render(int objType, int id, Seb& seb, int sebId, int frame, int x, int y, int depth, int alpha,
                const std::optional<Rect>& frontClips, std::span<const Rect> backClips);
    Ref<Seb> GetSeb() const;
    /// Relative to (x, y - h); a copy of `boundRect_`, returned by value in place of a shared result array.
    Int4 GetBoundRect();
    void SetFukidashi(int type, int id = 0);
    /// Returned by value (none without a bubble to draw) in place of a shared five-int result array.
    std::optional<FukidashiInfo> GetFukidashiInfo(bool force);
    int GetFukiHeight();

    // Touch.

    /// Returned by value in place of a shared result array.
    Int4 GetTouchRect();
    bool IsTouchEnable() const;
    /// Reacts to a touch.
    void Talk();
    /// Always -1: touches are tested against `GetTouchRect`.
    int CheckHit(int x, int y, bool ignoreTalkWait = false) const;

    // Its command script.

    /// Runs one tick; false when the object is to be removed.
    bool Script();
    Ref<Command> GetFirstScript() const;
    int GetFirstScriptId() const;
    int SearchScript(int code) const;
    void ClearScript();
    /// A command that is added while another runs goes right behind that one.
    void AddCommand(Array<int> script, Ref<Object> arg = nullptr);
    void AddCommandWait(int wait);
    void AddCommandEvent(int evtId);
    void AddCommandState(int state);
    void AddCommandRemove();
    void AddCommandFukidashi(int fukidashiNo, int time);
    void AddCommandFlagOn(int bits);
    void AddCommandFlagOff(int bits);
    void AddCommandIdle(int wait);
    void AddCommandIdleSync();

    int type_ = TYPE_OWNER;
    Ref<DataPack> data_;  ///< What it stands for.
    int seb_ = 0;
    int baseSeb_ = -1;
    int frame_ = 0;
    int count_ = 0;  ///< Ticks since it was made.
    float x_ = 0.0f;
    float y_ = 0.0f;
    float h_ = 0.0f;
    int dir_ = 0;
    int boundSeb_ = -1;  ///< With `boundFrame_`: what `boundRect_` was computed for.
    int boundFrame_ = -1;
    Int4 boundRect_{};
    Array<int> var_;
    int talkWait_ = 0;
    int flag_ = 0;
    int state_ = STATE_NORMAL;
    int fukiType_ = FUKITYPE_NONE;
    int fukiId_ = 0;
    int fukiFrame_ = 0;
    Vector<Ref<Command>> script_;
    int insertScriptIndex_ = -1;  ///< -1 appends.

private:
    void MeasureBounds();
};

}  // namespace game
