#include "game/screen/chara_drawing.h"

#include <optional>

#include "game/core/app_data.h"
#include "game/core/game_tables.h"
#include "game/core/owner.h"
#include "game/core/records/career_data.h"
#include "game/core/records/character.h"
#include "game/core/resources/com.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/sprite_pieces.h"

namespace game::app {
namespace {

struct BodyParams {
    int divisor;             ///< Value 1, `BODYPARAM_SPEED`: the counts for which each frame lasts.
    int outfit;              ///< Which of a character's `body_` codes it wears.
    bool raisesHead = true;  ///< By the character's `headHeight_`.
};

/// By `RESBODY_` pose. Of the six values of each row only three are kept: the other
/// three are the same in every row (0: body layers by their own id off; -1: no head
/// rectangle from another animation; 2: read by no drawing), so the choices they
/// would open are never taken and are not built.
constexpr std::array<BodyParams, RESBODY_END> BODY_PARAMS = {{
    {1, 0},          // BUSTUP
    {12, 0},         // STAND_L
    {12, 0, false},  // DRIVE
    {12, 0},         // HAPPY
    {12, 0},         // SAD
    {1, 0, false},   // APPEALS
    {12, 1},         // W_UP
    {12, 1},         // W_RIGHT
    {12, 1},         // W_DOWN
    {12, 1},         // W_LEFT
    {12, 1},         // W_HAPPY
    {12, 1},         // W_SAD
    {12, 1},         // W_STAND_L
    {12, 1},         // W_HOLD
    {8, 1},          // W_TUNE
    {1, 1},          // W_DEVHAPPY
    {1, 1},          // W_BUSTUP
    {10, 1},         // W_RESEARCH
    {4, 2},          // TRAINING
    {4, 3},          // STUDY
    {3, 5},          // ARBEIT
    {5, 4},          // DANCE
    {1, 1},          // W_HEAD
    {4, 0},          // CLAP
    {4, 0},          // CLAP2
    {4, 3},          // DESK
    {12, 0},         // O_STAND_L
    {12, 0},         // O_STAND_R
    {12, 0},         // O_HAPPY
    {12, 0},         // O_SAD
    {12, 6},         // C_STAND_U
    {12, 6},         // C_STAND_R
    {12, 6},         // C_STAND_D
    {12, 6},         // C_STAND_L
    {4, 6},          // C_WALK_U
    {4, 6},          // C_WALK_R
    {4, 6},          // C_WALK_D
    {4, 6},          // C_WALK_L
    {1, 8},          // WINDTUNNEL
    {1, 7},          // LABO
    {1, 1},          // W_ALOMA
    {12, 1},         // W_STUDY
    {10, 9},         // W_CHEER_M
    {10, 9, false},  // W_CHEER_F
    {12, 5},         // ARBEIT_HAPPY
    {12, 5},         // ARBEIT_SAD
    {12, 3},         // STUDY_HAPPY
    {12, 3},         // STUDY_SAD
    {12, 2},         // TRAINING_HAPPY
    {12, 2},         // TRAINING_SAD
    {12, 4},         // DANCE_HAPPY
    {12, 4},         // DANCE_SAD
    {12, 0},         // STAND_R
    {12, 0},         // O_SKILL
    {1, 0},          // O_BUSTUP
    {1, 0},          // O_DRIVE
    {8, 6},          // A_STAND_U
    {8, 6},          // A_STAND_R
    {8, 6},          // A_STAND_D
    {8, 6},          // A_STAND_L
    {8, 6},          // A_WALK_U
    {8, 6},          // A_WALK_R
    {8, 6},          // A_WALK_D
    {8, 6},          // A_WALK_L
    {4, 11},         // TRAINING_CYCRING
    {4, 12},         // TRAINING_BOOTCAMP
    {10, 13},        // TRAINING_SIRAHA
    {8, 17},         // TRAINING_SAUNA
    {4, 14},         // TRAINING_ROPE
    {10, 1},         // TRAINING_RESTORE
    {2, 0},          // TRAINING_PLANE
    {10, 18},        // TRAINING_NASA
    {4, 10},         // TRAINING_HIKING
    {4, 15},         // TRAINING_YOGA
    {10, 16},        // TRAINING_HIYOKO
    {10, 18},        // TRAINING_MOON
}};

constexpr int NONE = -1;
constexpr int TEX_OWNER_CAP = 3;
/// The body code of the sheet in the team's colour.
constexpr int BODY_TEAM_SHEET = 200;
constexpr int WORKER_CAP = 10;
constexpr int NO_CAP_HEIGHT = -100;

// The heads that turn lie side by side in the top left of their sheet.
constexpr int HEAD_WIDTH = 32;
constexpr int TURNING_HEADS_SIZE = 128;

// The band of a head that shows under a cap which hides the hair.
constexpr int BRIM_TOP = 11;
constexpr int BRIM_BAND_HEIGHT = 21;

constexpr int FIRST_SEATED_AURA = 10;

bool IsHead(const Sprite& sp) {
    return sp.TexId() <= BODYTEX_HEAD + 1;
}

bool IsSeated(int pose) {
    return pose == RESBODY_DRIVE || pose == RESBODY_APPEALS;
}

/// A local frame at a figure's feet. The crop of the car that it sits in moves along.
class FigureFrame {
public:
    FigureFrame(Graphics& g, float& x, float& y) : callerX_(x), callerY_(y), frame_(g, x, y) {
        if (const auto clip = g.GetImageClip()) {
            const auto [left, top, width, height] = *clip;
            clip_.emplace(g, left + x - callerX_, top + y - callerY_, width, height);
        }
    }

private:
    float callerX_;
    float callerY_;
    ScopedFrame frame_;
    std::optional<ScopedImageClip> clip_;
};

int GetWorkPose(int pose) {
    switch (pose) {
        case RESBODY_BUSTUP:
            return RESBODY_W_BUSTUP;
        case RESBODY_STAND_L:
            return RESBODY_W_DOWN;
        case RESBODY_HAPPY:
            return RESBODY_W_HAPPY;
        case RESBODY_SAD:
            return RESBODY_W_SAD;
        default:
            return pose;
    }
}

int GetOwnPose(const Character& chara, int pose) {
    if (pose == RESBODY_W_CHEER_M && chara.gender_ == Character::GENDER_FEMALE) return RESBODY_W_CHEER_F;
    return chara.Check(Character::FLAG_MECHANIC) ? GetWorkPose(pose) : pose;
}

void DrawPoseAura(Graphics& g, float x, float y, int pose, int frame, std::span<const Sprite> sprites, int level) {
    if (level == NONE || pose == RESBODY_BUSTUP || pose == RESBODY_W_HEAD || pose == RESBODY_DESK) return;
    if (!IsSeated(pose)) return DrawAura(g, pose == RESBODY_STUDY ? x + 7 : x, y, level, false);

    const auto head = std::ranges::find_if(sprites, IsHead);
    if (head == sprites.end()) return;
    const bool facesLeft = frame >= 4 && frame <= 6;
    const bool facesAway = frame == 7;
    DrawAura(g, x + head->X() + (facesLeft ? 16 : 15), y + head->Y() + (facesAway ? 21 : 22), level, true);
}

Ref<Image> GetBodySheet(const Character& chara, int outfit) {
    const int code = chara.body_[outfit];
    if (code == BODY_TEAM_SHEET) return App().imgBody_[0][chara.GetColor()][chara.gender_];
    return App().resBody_->GetImage(code < BODY_CODES_OF_PACKAGE ? code + BODYTEX_SHEET : code);
}

int GetCap(const Character& chara, int flag) {
    if ((flag & PaintChara::FLAG_NO_CAP) || chara.capHeight_ == NO_CAP_HEIGHT) return NONE;
    if (chara.Check(Character::FLAG_MECHANIC)) return chara.GetColor();
    return chara.Check(Character::FLAG_WORKER) ? WORKER_CAP : NONE;
}

/// (x, y) is the top left corner of the head's cell.
void DrawHead(Graphics& g, float x, float y, Sprite sp, const Character& chara, int flag, int headDir) {
    if (chara.head_ == NONE) return;
    if (headDir >= 0 && sp.U() < TURNING_HEADS_SIZE && sp.V() < TURNING_HEADS_SIZE) {
        sp[Sprite::SP_U] = headDir * HEAD_WIDTH;
    }

    const int cap = GetCap(chara, flag);
    const float capY = y - chara.capHeight_;
    {
        std::optional<ScopedImageClip> belowBrim;
        if (cap != NONE && chara.capCut_) belowBrim.emplace(g, x, capY + BRIM_TOP, sp.W(), BRIM_BAND_HEIGHT);
        DrawCell(g, App().resHead_->GetImage(chara.head_), x, y, sp);
    }
    if (cap != NONE) DrawCell(g, App().resCaps_->GetImage(cap), x, capY, sp);
}

/// Places a sprite on the other side of the origin. The context flips its pixels, whatever the sprite asks for.
void Mirror(Sprite& sp) {
    sp[Sprite::SP_TRANS_X] = -sp.X() - sp.W();
    sp[Sprite::SP_REVERS_U] = 0;
    sp[Sprite::SP_REVERS_V] = 0;
}

void DrawFigure(Graphics& g, float x, float y, int pose, int frame, const Character& chara, int flag, int headDir) {
    const FigureFrame local(g, x, y);
    const BodyParams& params = At(BODY_PARAMS, pose);
    ResourceManager& bodies = *App().resBody_;
    std::vector<Sprite> sprites = GetImageSprites(*bodies.seb[pose], frame);
    DrawPoseAura(g, x, y, pose, frame, sprites, GetShownAuraLevel(chara, flag));

    for (Sprite& sp : sprites) {
        if (flag & PaintChara::FLAG_MIRROR) Mirror(sp);
        const float left = x + sp.X();
        const float top = y + sp.Y();
        if (IsHead(sp)) {
            DrawHead(g, left, params.raisesHead ? top - chara.headHeight_ : top, sp, chara, flag, headDir);
        } else if (sp.TexId() >= BODYTEX_SHEET) {
            DrawCell(g, GetBodySheet(chara, params.outfit), left, top, sp);
        } else {
            DrawCell(g, bodies.GetImage(sp.TexId()), left, top, sp);
        }
    }
}

}  // namespace

int GetShownAuraLevel(const Character& chara, int flag) {
    if (flag & PaintChara::FLAG_NO_AURA) return NONE;
    const bool usesOne = !(flag & PaintChara::FLAG_OWN_AURA) && chara.useAuraType_ != NONE;
    return usesOne ? chara.useAuraLevel_ : chara.auraLevel_;
}

void DrawAura(Graphics& g, float x, float y, int level, bool seated) {
    ResourceManager& com = *App().resCom_;
    Seb& aura = *com.seb[RESCOM_AURA];
    const int frame = (seated ? FIRST_SEATED_AURA : 0) + 2 * level + GetLoopCounter() / 2 % 2;
    for (Sprite& sp : GetImageSprites(aura, frame)) {
        // Under a local matrix the animation would move by a matrix, which a car's crop does not follow.
        const int dx = std::exchange(sp[Sprite::SP_TRANS_X], 0);
        const int dy = std::exchange(sp[Sprite::SP_TRANS_Y], 0);
        aura.Draw(g, x + dx, y + dy, com.img, sp);
    }
}

void DrawChara(Graphics& g, float x, float y, int sebId, int frame, Character& chara, int flag, int headDir) {
    const int outerFlip = g.flipmode_;
    const Finally restore([&] { g.SetFlipMode(outerFlip); });
    if (flag & PaintChara::FLAG_MIRROR) g.SetFlipMode(Graphics::FLIP_HORIZONTAL);

    if (chara.talk_ != NONE && !IsSeated(sebId)) {
        DrawResident(g, x, y, sebId == RESBODY_STAND_L ? RESRESIDENT_TALK : RESRESIDENT_BUSTUP, frame, chara);
    } else {
        DrawFigure(g, x, y, GetOwnPose(chara, sebId), frame, chara, flag, headDir);
    }
}

void DrawOwner(Graphics& g, float x, float y, int sebId, int frame, Owner& owner) {
    const FigureFrame local(g, x, y);
    const int skill = owner.GetSkillLevel();
    if (skill > 0) DrawAura(g, sebId == RESBODY_O_STAND_L ? x + 1 : x, y, skill - 1, false);

    ResourceManager& bodies = *App().resBody_;
    const CareerData& career = *owner.GetCareer();
    const int headDrop = owner.gender_ == Character::GENDER_FEMALE ? 1 : 0;
    for (const Sprite& sp : GetImageSprites(*bodies.seb[sebId], frame)) {
        const float left = x + sp.X();
        const float top = y + sp.Y();
        if (IsHead(sp)) {
            DrawCell(g, App().resHead_->GetImage(owner.head_), left, top + headDrop, sp);
        } else if (sp.TexId() == TEX_OWNER_CAP) {
            const int cap = career.cap_[owner.gender_];
            if (cap != NONE) DrawCell(g, App().resOwnerCaps_->GetImage(cap), left, top + headDrop, sp);
        } else if (sp.TexId() >= BODYTEX_SHEET) {
            DrawCell(g, bodies.GetImage(career.body_[owner.gender_] + BODYTEX_SHEET), left, top, sp);
        } else {
            DrawCell(g, bodies.GetImage(sp.TexId()), left, top, sp);
        }
    }
}

void DrawResident(Graphics& g, float x, float y, int seb, int frame, int id) {
    const FigureFrame local(g, x, y);
    ResourceManager& residents = *App().resResident_;
    for (const Sprite& sp : GetImageSprites(*residents.seb[seb], frame)) {
        DrawCell(g, residents.GetImage(sp.TexId() == 0 ? id : sp.TexId()), x + sp.X(), y + sp.Y(), sp);
    }
}

void DrawResident(Graphics& g, float x, float y, int seb, int frame, Character& chara) {
    DrawResident(g, x, y, seb, frame, chara.talk_);
}

int GetBodyFrameDivisor(int seb) {
    return At(BODY_PARAMS, seb).divisor;
}

int GetBodyFrame(int seb, int frame) {
    const int step = frame / GetBodyFrameDivisor(seb);
    const int frames = App().resBody_->seb[seb]->GetMaxFrame();
    return frames == 0 ? step : step % frames;
}

String GetBodyFile(int color, int gender) {
    return Concat(gender == Character::GENDER_MALE ? "bodym_" : "bodyf_", At(TEAMCOLOR_FILE, color));
}

}  // namespace game::app
