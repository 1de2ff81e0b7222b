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

// The columns of `BODY_PARAMS`.
/// Not 0: a body layer of id 10 and above is the package's image of its own id. 0 in every row.
constexpr int BODYPARAM_OWN_LAYERS = 0;
/// The counts for which each frame lasts.
constexpr int BODYPARAM_SPEED = 1;
/// 0 or more: a head takes its source rectangle from another animation. -1 in every row.
constexpr int BODYPARAM_HEAD_SEB = 2;
/// 2 in every row; no drawing reads it.
constexpr int BODYPARAM_KIND = 3;
/// Which of a character's `body_` codes it wears.
constexpr int BODYPARAM_BODY = 4;
/// 1: the head rises by the character's `headHeight_`.
constexpr int BODYPARAM_HEAD_HEIGHT = 5;

/// By `RESBODY_` pose. Values 0 and 2 are the same in every row, so the choices that other values would open are
/// never taken and are not built.
constexpr std::array<std::array<int, 6>, RESBODY_END> BODY_PARAMS = {{
    {0, 1, -1, 2, 0, 1},    // BUSTUP
    {0, 12, -1, 2, 0, 1},   // STAND_L
    {0, 12, -1, 2, 0, 0},   // DRIVE
    {0, 12, -1, 2, 0, 1},   // HAPPY
    {0, 12, -1, 2, 0, 1},   // SAD
    {0, 1, -1, 2, 0, 0},    // APPEALS
    {0, 12, -1, 2, 1, 1},   // W_UP
    {0, 12, -1, 2, 1, 1},   // W_RIGHT
    {0, 12, -1, 2, 1, 1},   // W_DOWN
    {0, 12, -1, 2, 1, 1},   // W_LEFT
    {0, 12, -1, 2, 1, 1},   // W_HAPPY
    {0, 12, -1, 2, 1, 1},   // W_SAD
    {0, 12, -1, 2, 1, 1},   // W_STAND_L
    {0, 12, -1, 2, 1, 1},   // W_HOLD
    {0, 8, -1, 2, 1, 1},    // W_TUNE
    {0, 1, -1, 2, 1, 1},    // W_DEVHAPPY
    {0, 1, -1, 2, 1, 1},    // W_BUSTUP
    {0, 10, -1, 2, 1, 1},   // W_RESEARCH
    {0, 4, -1, 2, 2, 1},    // TRAINING
    {0, 4, -1, 2, 3, 1},    // STUDY
    {0, 3, -1, 2, 5, 1},    // ARBEIT
    {0, 5, -1, 2, 4, 1},    // DANCE
    {0, 1, -1, 2, 1, 1},    // W_HEAD
    {0, 4, -1, 2, 0, 1},    // CLAP
    {0, 4, -1, 2, 0, 1},    // CLAP2
    {0, 4, -1, 2, 3, 1},    // DESK
    {0, 12, -1, 2, 0, 1},   // O_STAND_L
    {0, 12, -1, 2, 0, 1},   // O_STAND_R
    {0, 12, -1, 2, 0, 1},   // O_HAPPY
    {0, 12, -1, 2, 0, 1},   // O_SAD
    {0, 12, -1, 2, 6, 1},   // C_STAND_U
    {0, 12, -1, 2, 6, 1},   // C_STAND_R
    {0, 12, -1, 2, 6, 1},   // C_STAND_D
    {0, 12, -1, 2, 6, 1},   // C_STAND_L
    {0, 4, -1, 2, 6, 1},    // C_WALK_U
    {0, 4, -1, 2, 6, 1},    // C_WALK_R
    {0, 4, -1, 2, 6, 1},    // C_WALK_D
    {0, 4, -1, 2, 6, 1},    // C_WALK_L
    {0, 1, -1, 2, 8, 1},    // WINDTUNNEL
    {0, 1, -1, 2, 7, 1},    // LABO
    {0, 1, -1, 2, 1, 1},    // W_ALOMA
    {0, 12, -1, 2, 1, 1},   // W_STUDY
    {0, 10, -1, 2, 9, 1},   // W_CHEER_M
    {0, 10, -1, 2, 9, 0},   // W_CHEER_F
    {0, 12, -1, 2, 5, 1},   // ARBEIT_HAPPY
    {0, 12, -1, 2, 5, 1},   // ARBEIT_SAD
    {0, 12, -1, 2, 3, 1},   // STUDY_HAPPY
    {0, 12, -1, 2, 3, 1},   // STUDY_SAD
    {0, 12, -1, 2, 2, 1},   // TRAINING_HAPPY
    {0, 12, -1, 2, 2, 1},   // TRAINING_SAD
    {0, 12, -1, 2, 4, 1},   // DANCE_HAPPY
    {0, 12, -1, 2, 4, 1},   // DANCE_SAD
    {0, 12, -1, 2, 0, 1},   // STAND_R
    {0, 12, -1, 2, 0, 1},   // O_SKILL
    {0, 1, -1, 2, 0, 1},    // O_BUSTUP
    {0, 1, -1, 2, 0, 1},    // O_DRIVE
    {0, 8, -1, 2, 6, 1},    // A_STAND_U
    {0, 8, -1, 2, 6, 1},    // A_STAND_R
    {0, 8, -1, 2, 6, 1},    // A_STAND_D
    {0, 8, -1, 2, 6, 1},    // A_STAND_L
    {0, 8, -1, 2, 6, 1},    // A_WALK_U
    {0, 8, -1, 2, 6, 1},    // A_WALK_R
    {0, 8, -1, 2, 6, 1},    // A_WALK_D
    {0, 8, -1, 2, 6, 1},    // A_WALK_L
    {0, 4, -1, 2, 11, 1},   // TRAINING_CYCRING
    {0, 4, -1, 2, 12, 1},   // TRAINING_BOOTCAMP
    {0, 10, -1, 2, 13, 1},  // TRAINING_SIRAHA
    {0, 8, -1, 2, 17, 1},   // TRAINING_SAUNA
    {0, 4, -1, 2, 14, 1},   // TRAINING_ROPE
    {0, 10, -1, 2, 1, 1},   // TRAINING_RESTORE
    {0, 2, -1, 2, 0, 1},    // TRAINING_PLANE
    {0, 10, -1, 2, 18, 1},  // TRAINING_NASA
    {0, 4, -1, 2, 10, 1},   // TRAINING_HIKING
    {0, 4, -1, 2, 15, 1},   // TRAINING_YOGA
    {0, 10, -1, 2, 16, 1},  // TRAINING_HIYOKO
    {0, 10, -1, 2, 18, 1},  // TRAINING_MOON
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

/// A local frame at a figure's feet. The crop of the car that it sits in moves along. Under a local matrix it is
/// one translation for the whole figure in place of one per sprite: the same places, since translations add.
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

    const auto head = std::ranges::find_if(sprites, [](const Sprite& sp) { return sp && IsHead(sp); });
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
    if (headDir >= 0 && sp.U() + sp.W() <= TURNING_HEADS_SIZE && sp.V() + sp.H() <= TURNING_HEADS_SIZE) {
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
    const std::array<int, 6>& params = At(BODY_PARAMS, pose);
    ResourceManager& bodies = *App().resBody_;
    // The aura finds its head among all the frame's sprites, also those that draw nothing.
    DrawPoseAura(g, x, y, pose, frame, GetSprites(*bodies.seb[pose], frame), GetShownAuraLevel(chara, flag));
    std::vector<Sprite> sprites = GetImageSprites(*bodies.seb[pose], frame);

    for (Sprite& sp : sprites) {
        if (flag & PaintChara::FLAG_MIRROR) Mirror(sp);
        const float left = x + sp.X();
        const float top = y + sp.Y();
        if (IsHead(sp)) {
            DrawHead(g, left, params[BODYPARAM_HEAD_HEIGHT] == 1 ? top - chara.headHeight_ : top, sp, chara, flag,
                     headDir);
        } else if (sp.TexId() >= BODYTEX_SHEET) {
            DrawCell(g, GetBodySheet(chara, params[BODYPARAM_BODY]), left, top, sp);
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
    for (const Sprite& sp : GetSprites(*residents.seb[seb], frame)) {
        // A layer with no key at this frame gives no sprite, which has no texture id to read.
        if (!sp || sp.TexId() == Sprite::TEXID_NONE) continue;
        // Ids below -1 are the animation's fills and lines, with no picture of the package: indexing the pictures
        // with one would fail the whole figure's drawing, so nothing is drawn for it.
        if (sp.TexId() < 0) continue;
        DrawCell(g, residents.GetImage(sp.TexId() == 0 ? id : sp.TexId()), x + sp.X(), y + sp.Y(), sp);
    }
}

void DrawResident(Graphics& g, float x, float y, int seb, int frame, Character& chara) {
    DrawResident(g, x, y, seb, frame, chara.talk_);
}

int GetBodyFrameDivisor(int seb) {
    return At(BODY_PARAMS, seb)[BODYPARAM_SPEED];
}

int GetBodyFrame(int seb, int frame) {
    const int divisor = GetBodyFrameDivisor(seb);
    if (divisor == 0) return 0;
    const int step = frame / divisor;
    const int frames = App().resBody_->seb[seb]->GetMaxFrame();
    return frames == 0 ? step : step % frames;
}

String GetBodyFile(int color, int gender) {
    return Concat(gender == Character::GENDER_MALE ? "bodym_" : "bodyf_", At(TEAMCOLOR_FILE, color));
}

}  // namespace game::app
