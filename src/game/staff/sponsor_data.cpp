#include "game/core/records/sponsor_data.h"

#include "framework/io/stream_util.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/form_stack.h"
#include "game/core/map.h"
#include "game/core/table_row.h"
#include "game/screen/form_text.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"

namespace game {

namespace {

/// What the get-item window calls a sponsor.
constexpr int FOUND_SPONSOR = 3;

/// The first save format that holds the lock of a new contract.
constexpr int VERSION_CANCEL_LOCK = 17;

int64_t RoundPay(int64_t pay) {
    return pay / 10 * 10;
}

/// The percentage by which the target grows once it has been met at this level.
int GetTargetGrowth(int level) {
    if (level < 4) return 50;
    if (level < 7) return 25;
    return level < 10 ? 12 : 6;
}

}  // namespace

SponsorData::SponsorData(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = post_ = benefitText_ = explain_ = "";
    rewards_ = termsScript_ = findsScript_ = bonusScript_ = Array<Array<int>>(0);
}

SponsorData::SponsorData(int /*id*/, const String& line) {
    Load(line);
}

void SponsorData::Load(const String& line) {
    TableRow cells(line);
    id_ = cells.Int();
    name_ = cells.Text();
    business_ = cells.Int();
    officeLevel_ = cells.Int();
    hope_ = cells.Int();
    satisfactionRatio_ = cells.Int();
    fee_ = cells.Int();
    feeUp_ = cells.Int();
    character_ = cells.Int();
    post_ = cells.Text();
    rewards_ = cells.Rows();
    benefitType_ = cells.Int();
    benefitContents_ = cells.Int();
    benefitValue_ = cells.Int();
    benefitText_ = cells.Text();
    timing_ = cells.Int();
    termsScript_ = cells.Script();
    findsScript_ = cells.Script();
    bonusScript_ = cells.Script();
    explain_ = cells.Text();
    flag_ = cells.Int();

    if (benefitType_ == BENEFITTYPE_SUPPLY) benefitValue_ = std::max(benefitValue_, 1);
    const auto [icon, tvIcon] = At(BUSINESS_ICON, business_);
    icon_ = icon;
    tvIcon_ = tvIcon;
}

int SponsorData::GetTiming() {
    return timing_;
}

bool SponsorData::CheckTerm() {
    if (!app::CheckTermScript(termsScript_)) return false;
    Find();
    return true;
}

bool SponsorData::CheckNotFind() {
    return state_ == STATE_UNFINDED;
}

void SponsorData::NewGame() {
    state_ = STATE_UNFINDED;
    new_ = false;
    if (Check(FLAG_INIT_FIND) || officeLevel_ <= 1) ChangeState(STATE_FINDED);
    cancelLock_ = false;
    attention_ = 0;
    rewardsGet_ = 0;
    satisfaction_ = 0;
    satisfactionCount_ = 0;
}

void SponsorData::Serialize(OutputStream& os) {
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteBoolean(os, new_);
    StreamUtil::WriteInt(os, attention_);
    StreamUtil::WriteInt(os, rewardsGet_);
    StreamUtil::WriteInt(os, fee_);
    StreamUtil::WriteInt(os, satisfaction_);
    StreamUtil::WriteInt(os, satisfactionCount_);
    StreamUtil::WriteBoolean(os, cancelLock_);
}

void SponsorData::Deserialize(InputStream& stream) {
    state_ = StreamUtil::ReadShort(stream);
    new_ = StreamUtil::ReadBoolean(stream);
    attention_ = StreamUtil::ReadInt(stream);
    rewardsGet_ = StreamUtil::ReadInt(stream);
    fee_ = StreamUtil::ReadInt(stream);
    satisfaction_ = StreamUtil::ReadInt(stream);
    satisfactionCount_ = StreamUtil::ReadInt(stream);
    cancelLock_ = SaveInt(SAVEI_SAVEDATA_VERSION) >= VERSION_CANCEL_LOCK && StreamUtil::ReadBoolean(stream);
}

void SponsorData::ChangeState(int state) {
    if (state_ == STATE_UNFINDED && state == STATE_FINDED) new_ = true;
    state_ = state;
}

Ref<SubForm> SponsorData::Find() {
    ChangeState(STATE_FINDED);
    app::ExecuteScript(findsScript_, true, Concat(name_, "\t", post_));
    const Ref<SubForm> window = Make<SubForm>(TYPE_GETITEM);
    window->list1_ = {FOUND_SPONSOR, id_};
    app::Push(window);
    return window;
}

int64_t SponsorData::GetBasePay() const {
    return RoundPay(std::max<int64_t>(fee_ + int64_t{feeUp_} * satisfactionCount_, 0));
}

int64_t SponsorData::GetBonusPay() const {
    if (hope_ == 0) return 0;
    const int64_t base = GetBasePay();
    return RoundPay(std::clamp<int64_t>(Div(base * attention_, hope_), 0, base));
}

int64_t SponsorData::GetTotalPay() const {
    return std::max<int64_t>(GetBasePay() + GetBonusPay(), 0);
}

int SponsorData::GetSatisfactionMax() const {
    // A level raised on enough pay days would take the target past the largest int, where it would turn negative and
    // count as met on every pay day: it stays at the largest int instead.
    constexpr int64_t LIMIT = std::numeric_limits<int>::max();
    const int64_t firstTarget = satisfactionRatio_ * (hope_ * 250 / 100) / 100;
    int64_t percent = 100;
    for (int level = 0; level < satisfactionCount_ && percent < LIMIT; level++) {
        percent += percent * GetTargetGrowth(level) / 100;
    }
    return static_cast<int>(std::min(percent * firstTarget / 100, LIMIT));
}

String SponsorData::GetBenefitExplain() const {
    if (benefitType_ == -1) return nullptr;
    return LT(TextLayout::RemovePositionTag(benefitText_), benefitValue_);
}

String SponsorData::GetBusinessName() const {
    return At(BUSINESS_CATEGORY, business_);
}

Ref<Building> SponsorData::GetPublicity() const {
    for (const Ref<Building>& building : App().mapFactory_->modelBuildings_[app::CHIP_PUBLICITY]) {
        if (building->sponsor_ == id_) return building;
    }
    return nullptr;
}

}  // namespace game
