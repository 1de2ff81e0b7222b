// A person's table line, first state, discovery, team and recruitment.
#include "game/core/records/character.h"

#include "game/core/app_data.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/team_data.h"
#include "game/core/table_row.h"
#include "game/core/util.h"
#include "game/staff/group.h"
#include "game/subwindow/script_runner.h"

namespace game {

namespace {

/// For people whose line has no words of parting.
constexpr std::array LAYOFF_COMMENTS{
    "家のローンがあと30年あります", "ふふふ、わたしを切れるかな…",  "まだまだ活躍できると思います",
    "ちょうど引退を考えてました",   "私はこれから伸びると思います", "考え直すと良いでしょう…",
    "わたしの貯金は3000円ですよ？", "再就職が楽しみです",           "まだ輝けると思うんです",
    "いやいや、他の人こそ…",        "明日からもっと頑張りますよ…",  "わたしはこれから伸び盛りです",
};

/// For every so many points of starting status, a person may have one more pick among the abilities.
constexpr int STATUS_PER_ABILITY = 180;

// The columns of `raceRecord_`.
constexpr int RACERECORD_KEY = 0;
constexpr int RACERECORD_COUNT = 1;

void ClearAura(Character& chara) {
    chara.auraLevel_ = -1;
    chara.auraBuf_ = 0;
    chara.delayAuraLevel_ = -1;
    chara.delayAuraWait_ = 0;
    chara.useAuraType_ = -1;
    chara.useAuraLevel_ = -1;
    chara.useAuraFrame_ = 0;
}

void ClearCareer(Character& chara) {
    chara.team_ = nullptr;
    chara.level_ = chara.firstLevel_;
    chara.exp_ = 0;
    chara.decideLevel_ = false;
    chara.isOffer_ = false;
    chara.offerTime_ = 0;
    chara.layoffWaitTime_ = 0;
    chara.employCount_ = 0;
    chara.contractLastCheckTime_ = 0;
    chara.raceRecord_ = {};
    chara.entryCount_ = 0;
    chara.entryWin_ = 0;
    chara.sponsorPoint_ = 0;
    chara.prizeTotal_ = 0;
}

void ClearFans(Character& chara) {
    chara.audienceHope_ = chara.firstAudienceHope_;
    chara.fans_ = 0;
    chara.fanGauge_ = 0;
    chara.fansComplete_ = false;
    chara.totalGift_ = 0;
    chara.giftCount_ = Array<int>(Character::GIFT_ROWS_MAX);
}

/// The system save remembers everybody who was ever met, in any game. One written by a game with a smaller table of
/// people is grown to take a newcomer's byte, rather than written past its end.
void MarkAsMet(int id) {
    Bytes& met = App().sysSave_->bins[SYSSAVEB_CHARAS];
    if (!met || met.Length() <= id) {
        const Bytes grown(id + 1);
        if (met) std::ranges::copy(met, grown.begin());
        met = grown;
    }
    met[id] = 1;
}

}  // namespace

Character::Character(int id) {
    id_ = id;
}

Character::Character(const String& line) {
    Load(line);
}

void Character::Load(const String& line) {
    TableRow cells(line);
    id_ = cells.Int();
    name_ = cells.Text();
    omit_ = cells.Text();
    gender_ = cells.Int();
    home_ = cells.Text();
    alsoKnownAs_ = cells.Text();
    organization_ = cells.Text();
    head_ = cells.Int();
    body_ = cells.Ints();
    talk_ = cells.Int();
    headHeight_ = cells.Int();
    color_ = cells.Int();
    capHeight_ = cells.Int();
    capCut_ = cells.Text() == "1";
    firstCost_ = cells.Int();
    recruitEnv_ = cells.Int();
    firstLevel_ = cells.Int();
    potential_ = cells.Int();
    statusInit_ = cells.Ints();
    firstSkills_ = cells.Ints();
    firstAudienceHope_ = cells.Int();
    audienceMax_ = cells.Int();
    audienceCompGift_ = cells.Ints();
    audienceGift_ = cells.Rows();
    timing_ = cells.Int();
    termsScript_ = cells.Script();
    execsScript_ = cells.Script();
    fanScript_ = cells.Script();
    employComment_ = cells.Text();
    employScript_ = cells.Script();
    layoffComment_ = cells.Text();
    layoffScript_ = cells.Script();
    flag_ = cells.Int();

    if (body_.Length() > 0 && body_[0] == -1) body_[0] = head_;
    if (layoffComment_.IsNullOrEmpty())
        layoffComment_ = app::LT(At(LAYOFF_COMMENTS, id_ % std::ssize(LAYOFF_COMMENTS)));
    type_ = TYPE_NORMAL;
}

void Character::NewGame() {
    // A row that lists fewer than all the statuses has 0 for the rest, rather than statuses that cannot be read.
    status_ = statusInit_ ? Util::ArrayExpand(statusInit_, STATUS_END) : Array<int>(STATUS_END);
    trainingStatus_ = Array<int>(STATUS_END);
    // Before the level is set: everybody starts with the energy of a beginner.
    energy_ = GetEnergyMax();
    ClearCareer(*this);
    ClearAura(*this);
    ClearFans(*this);
    tension_ = TENSION_NORMAL;
    tensionR_ = static_cast<float>(Util::Random(360));
    ResetSkills();

    new_ = false;
    state_ = STATE_UNFINDED;
    if (Check(FLAG_INIT_FIND)) ChangeState(STATE_FINDED);

    if (IsDriver()) circuitLearning_ = Array<int>(App().circuitData_.Length());
    if (type_ != TYPE_CREATE) {
        AcquireAbilities();
        ResetLevelUpStatusRange();
    }
}

void Character::ResetSkills() {
    const int skills = App().skillData_.Length();
    skillLevels_ = Array<int>(skills, -1);
    if (firstSkills_) {
        for (const int id : firstSkills_) {
            skillLevels_[id] = 0;
        }
    }
    reservePutSKillId_ = -1;
    reservePutSkillDelay_ = 0;
    if (!IsStaff()) return;
    lastPutSkillTime_ = Array<int64_t>(skills);

    const int statusSum = Util::Sum(statusInit_);
    const Table<SkillData>& pool = IsDriver() ? App().driverAbilities_ : App().mechanicAbilities_;
    // An empty pool has no ability to give: a pick from it would be an index into nothing.
    if (type_ == TYPE_CREATE || statusSum < STATUS_END || pool.Length() == 0) return;
    const Util::SeededScope repeatable(GetPersonalSeed());
    for (int picks = Util::Random(statusSum / STATUS_PER_ABILITY + 1) + 1; picks > 0; picks--) {
        skillLevels_[pool[Util::Random(pool.Length())]->id_]++;
    }
}

int Character::GetTiming() {
    return timing_;
}

bool Character::CheckTerm() {
    if (!app::CheckTermScript(termsScript_)) return false;
    Find();
    return true;
}

bool Character::CheckNotFind() {
    return state_ == STATE_UNFINDED;
}

void Character::Find() {
    ChangeState(STATE_FINDED);
    app::ExecuteScript(execsScript_, true, name_);
}

void Character::ChangeState(int state) {
    if (state == STATE_FINDED && state_ == STATE_UNFINDED) {
        // Each fan who is found hopes for a little more than the one before.
        if (Check(FLAG_AUDIENCE) && !Check(FLAG_FORCE_AUDIENCE)) audienceHope_ += SaveInt(SAVEI_AUDIENCE_FINDS)++;
        new_ = true;
        MarkAsMet(id_);
    }
    state_ = state;
}

int Character::GetTeamId() const {
    const Ref<TeamData> team = team_;
    return team ? team->id_ : -1;
}

int Character::GetGroup() const {
    const Array<Ref<Group>>& crews = App().groups_;
    for (int index = 0; index < crews.Length(); index++) {
        if (crews[index]->driver_ == id_ || crews[index]->mechanic_.Contains(id_)) return index;
    }
    return -1;
}

int Character::GetColor() const {
    if (color_ != -1) return color_;
    if (team_) return team_->color_;
    const Table<TeamData>& teams = App().teamData_;
    return teams && teams.Length() > 0 ? teams[PLAYER_TEAM]->color_ : 0;
}

String Character::GetOrganization() const {
    return organization_.IsNullOrEmpty() ? name_ : organization_;
}

void Character::AddRaceRecord(int entry, int circuit, int rank) {
    if (rank < 1) return;
    const int key = entry * 10'000 + circuit * 100 + rank;
    for (const Array<int>& record : raceRecord_) {
        if (record[RACERECORD_KEY] != key) continue;
        record[RACERECORD_COUNT]++;
        return;
    }
    raceRecord_.Add({key, 1});
}

int Character::GetContractCost() const {
    return firstCost_ < 0 ? firstCost_ : Util::GetRoundValue(firstCost_);
}

int Character::GetReContractCost() const {
    return Util::GetRoundValue(GetContractCost() / 2);
}

bool Character::CheckOfferPass() const {
    return Check(FLAG_EMPLOY) && SaveInt(SAVEI_RANK) >= recruitEnv_;
}

bool Character::CheckOfferList() const {
    if (type_ != TYPE_NORMAL || state_ == STATE_UNFINDED || team_ || !isOffer_) return false;
    return !IsMechanic() || app::Check(app::FLAG_MECHANIC);
}

void Character::AddOfferList() {
    isOffer_ = true;
    offerTime_ = app::GetTimeMillis();
    layoffWaitTime_ = 0;
}

}  // namespace game
