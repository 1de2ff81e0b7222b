// The scene of the owner's skill in the gift window: the team around the owner, the success mark and the gains.
#include <cmath>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/owner.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/fukidashi.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/shop/owner_skill_scene.h"
#include "game/staff/owner_skill.h"

namespace game {

using namespace car_windows;

namespace {

/// The owner stands in the middle of the stage, and the team to either side.
constexpr int STAGE_MIDDLE = 120;
/// From one member of a row to the next.
constexpr int SKILLER_APART = 22;

// Frames of RESCOM_ICON beside a skill's gain.
constexpr int ICON_EXPERIENCE = 62;
constexpr int ICON_ENERGY = 170;
constexpr int ICON_MOOD = 171;

/// Skills whose scenes differ.
constexpr int SKILL_CHEER = 3;
constexpr int SKILL_RALLY = 4;
constexpr int SKILL_SHARE_OUT = 5;
constexpr int SKILL_TUNE_UP = 6;

/// The owner's pose before the skill works, by `frame_`.
constexpr int OWNER_WINDUP_UNTIL = 10;
// The limits are exclusive: DrawSkillOwner shows pose 0 in frames 0 to 9, pose 1 in 10 to 14, pose
// 2 in 15 to 24, and pose 0 again from 25.
constexpr int OWNER_RAISE_UNTIL = 15;
constexpr int OWNER_HOLD_UNTIL = 25;
// Both ends are included, so the mark is shown for twelve frames.
constexpr int MARK_FROM = 15;
constexpr int MARK_UNTIL = 26;
constexpr int SPARKLE_FROM = 24;

int GetSkillId(const SubForm& form) {
    // -1 equals none of the skill constants, so a form without a skill falls to the default cases.
    return form.skill_ ? form.skill_->id_ : -1;
}

bool IsSecondPage(const SubForm& form) {
    return form.mode_ == 1;
}

/// The second row stands in the gaps of the first, moved toward the centre.
bool IsBetweenRows(const SkillParticipant& person) {
    return person.placeRow == 1;
}

int GetSkillerX(const SkillParticipant& person) {
    // In the first row, place 1 stands at 142 and place -1 at 98; in the second they move half a
    // step inward, to 131 and 109. Place 0 of the second row counts as right of the middle and
    // moves to 109.
    const int x = STAGE_MIDDLE + SKILLER_APART * person.placeX;
    if (!IsBetweenRows(person)) return x;
    return x < STAGE_MIDDLE ? x + SKILLER_APART / 2 : x - SKILLER_APART / 2;
}

/// The pose and its frame: the ends of the rows look on, and a participant that is reached reacts.
std::pair<int, int> GetSkillerPose(const SubForm& form, const SkillParticipant& skiller, const Character& person,
                                   int x) {
    const int counter = skiller.animation;
    if (IsSecondPage(form) && GetSkillId(form) == SKILL_TUNE_UP) {
        // The first two terms alternate between 0 and 1 every eight counts: 7 gives 0, 8 gives 1,
        // and 16 gives 2 - 2 = 0. The right side thus shows frames 4 and 5, the left side 2 and 3.
        // This comes before the other cases, so on this page the skill overrides the reaction.
        return {RESBODY_W_TUNE, counter / 8 - 2 * (counter / 16) + 4 - (x < STAGE_MIDDLE ? 2 : 0)};
    }
    const bool driver = person.Check(Character::FLAG_DRIVER);
    int seb = 0;
    if (skiller.affected) {
        seb = driver ? RESBODY_HAPPY : RESBODY_W_HAPPY;
    } else if (driver) {
        seb = x < STAGE_MIDDLE ? RESBODY_STAND_R : RESBODY_STAND_L;
    } else {
        seb = x < STAGE_MIDDLE ? RESBODY_W_RIGHT : RESBODY_W_LEFT;
    }
    return {seb, app::GetBodyFrame(seb, counter)};
}

void DrawReaction(SubForm& form, Graphics& g, const SkillParticipant& skiller, int x, int y) {
    const int frame = skiller.effectFrame;
    // The picture stops after its last frame, while the bubble below goes on being drawn with the
    // same counter.
    if (frame < App().resGame_->seb[RESGAME_REACTION]->GetMaxFrame()) DrawGame(g, RESGAME_REACTION, frame, x, y);
    if (skiller.reaction != 1) return;
    const int skill = GetSkillId(form);
    if (skill == SKILL_CHEER) app::DrawFukidashi(g, x, y - 30, app::FUKIDASHI_UMAI, frame, 1.0f);
    if (skill == SKILL_RALLY) app::DrawFukidashi(g, x, y - 30, app::FUKIDASHI_BRAVO, frame, 1.0f);
}

void DrawSkillers(SubForm& form, Graphics& g) {
    std::vector<SkillParticipant>& skillers = GetSkillScene(form).participants;
    // Drawn from the last to the first, so the earlier participants lie over the later ones.
    for (SkillParticipant& skiller : std::views::reverse(skillers)) {
        Character& person = *App().characters_[skiller.character];
        const int x = GetSkillerX(skiller);
        // The second row stands 5 pixels higher, and the rows bend: from 20 pixels beside the
        // middle outward, y grows by up to 8 over the next 60. A member of the first row 80 pixels
        // out thus stands at 136, the owner's own height.
        const int y = 128 - 5 * skiller.placeRow + Graph::Easing(0, 8, 60, std::abs(STAGE_MIDDLE - x) - 20, -80);
        const auto [seb, frame] = GetSkillerPose(form, skiller, person, x);
        app::DrawChara(g, x, y, seb, frame, person, 0, -1);
        if (skiller.affected) DrawReaction(form, g, skiller, x, y);
        // The pose counter advances here, once for each time the scene is drawn; effectFrame is
        // only read.
        skiller.animation++;
    }
}

void DrawSkillOwner(SubForm& form, Graphics& g) {
    Owner& owner = *App().owner_;
    if (IsSecondPage(form)) {
        app::DrawOwner(g, STAGE_MIDDLE, 136, RESBODY_O_HAPPY, app::GetBodyFrame(RESBODY_O_HAPPY, form.frame2_ + 4),
                       owner);
        return;
    }
    const int frame = form.frame_;
    const int pose = frame < OWNER_WINDUP_UNTIL ? 0 : frame < OWNER_RAISE_UNTIL ? 1 : frame < OWNER_HOLD_UNTIL ? 2 : 0;
    app::DrawOwner(g, STAGE_MIDDLE, 136, RESBODY_O_SKILL, pose, owner);
}

void DrawSuccessMark(SubForm& form, Graphics& g) {
    if (form.frame_ < MARK_FROM || form.frame_ > MARK_UNTIL) return;
    Owner& owner = *App().owner_;
    // Drawing the mark also changes the owner: the gauge is brought below 100, keeping the rest.
    // 130 becomes 30, and the mark's later frames leave 30 as it is.
    owner.skillGauge_ = std::fmod(owner.skillGauge_, 100.0f);
    const int y = Graph::Easing(106, 86, 10, form.frame_ - MARK_FROM, 80);
    const ScopedZoom small(g, STAGE_MIDDLE, static_cast<float>(y), 0.75f);
    // value1_ counts from 1, the frames of the picture from 0.
    App().resGame_->DrawSebAnchor(g, 0, 0, RESGAME_SUCCESS_MARK, form.value1_ - 1, MIDDLE);
}

int CountDigits(int64_t value) {
    // The sign is left out of the count, and 0 has one digit.
    return static_cast<int>(std::to_string(std::abs(value)).size());
}

int GetComWidth(int seb) {
    return App().resCom_->seb[seb]->GetBRect(0).Width;
}

void DrawSharedGains(SubForm& form, Graphics& g, const std::vector<Ref<DataPack>>& gains) {
    const int count = static_cast<int>(gains.size());
    for (int i = 0; i < count; i++) {
        // The icons start together in the middle and spread in 5 frames until they stand 20 pixels
        // apart. Three end at 100, 120 and 140, each less 8; a single one does not move.
        const int x = Graph::Easing(STAGE_MIDDLE, STAGE_MIDDLE - 10 * (count - 1) + 20 * i, 5, form.frame3_, 80) - 8;
        app::DrawIcon(g, x, 78, *gains[i], 0);
    }
    form.frame3_++;
}

/// The icon beside the figure that a skill gained.
int GetGainSymbol(int skill) {
    switch (skill) {
        case SKILL_TUNE_UP:
            return ICON_CAR;
        case SKILL_RALLY:
            return ICON_MOOD;
        case SKILL_CHEER:
            return ICON_ENERGY;
        default:
            return ICON_EXPERIENCE;
    }
}

void DrawNumberGain(SubForm& form, Graphics& g, int64_t value) {
    const int skill = GetSkillId(form);
    const int s = skill == SKILL_TUNE_UP ? 1 : 0;
    // Half the width of icon and figure together, so that the pair is centred on the stage. If a
    // digit were 9 pixels wide, 250 would give (27 + 15) / 2 = 21: the icon starts at 99, the
    // figure at 114, and it ends at 141. The tune-up skill puts 5 more pixels between them.
    const int d = (GetComWidth(RESCOM_NUM18) * CountDigits(value) + 5 * s + 15) / 2;
    DrawCom(g, RESCOM_ICON, GetGainSymbol(skill), STAGE_MIDDLE - d, skill == SKILL_TUNE_UP ? 77 : 79);
    app::DrawNumImage(g, RESCOM_NUM18, value, 135 + 5 * s - d, 86, 0, Graphics::ANCHOR_MIDDLE);
}

void DrawSkillGains(SubForm& form, Graphics& g) {
    if (!IsSecondPage(form)) return;
    const SkillOutcome& outcome = GetSkillScene(form).outcome;
    // A number of 0 or more takes precedence over the packs, and 0 is drawn too; a negative one
    // means that the gain is in the packs.
    if (outcome.number >= 0) {
        DrawNumberGain(form, g, outcome.number);
        return;
    }
    if (outcome.packs.empty()) return;
    if (GetSkillId(form) == SKILL_SHARE_OUT) {
        DrawSharedGains(form, g, outcome.packs);
        return;
    }
    // Apart from the shared gains, only the first pack is looked at, and it is drawn only when it
    // holds points or money.
    DataPack& gain = *outcome.packs[0];
    const Ref<ItemData> item = gain.Get<ItemData>();
    if (!item) return;
    const int count = gain.num_;
    if (item->id_ == ItemData::ID_POINT) {
        const int d = (GetComWidth(RESCOM_NUM_GAIN) * CountDigits(count) + 16) / 2;
        app::DrawIcon(g, STAGE_MIDDLE - d, 78, *item, false, false);
        app::DrawNumImage(g, RESCOM_NUM_POINT, count, 136 - d, 86, 0, 0);
    } else if (item->id_ == ItemData::ID_MONEY) {
        app::DrawMoney(g, STAGE_MIDDLE, 86, count, MIDDLE, RESCOM_NUM_MONEY, false);
    }
}

}  // namespace

void DrawOwnerSkillScene(SubForm& form, Graphics& g) {
    // The order is from back to front: the team, the owner over it, then the mark and the gains
    // over both.
    DrawSkillers(form, g);
    DrawSkillOwner(form, g);
    DrawSuccessMark(form, g);
    DrawSkillGains(form, g);
    if (form.frame_ >= SPARKLE_FROM)
        DrawOnce(g, *App().resCom_, RESCOM_ITEM_USE_SUCCESS, form.frame_ - SPARKLE_FROM, STAGE_MIDDLE, 86);
}

}  // namespace game
