// SponsorData: a company that pays the team twice a week while it is under contract.
#pragma once

#include <array>

#include "game/core/base_data.h"

namespace game {

class Building;
class SubForm;

/// One line of "sponsors.txt".
class SponsorData : public BaseData {
public:
    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;
    static constexpr int STATE_CONTRACT = 2;

    static constexpr int FLAG_INIT_FIND = 1;
    static constexpr int FLAG_INIT_CONTRACT = 2;

    /// A contract's standing benefit: more composition experience, more production, or a supply of an item.
    static constexpr int BENEFITTYPE_COMPOSE = 0;
    static constexpr int BENEFITTYPE_FACILITY = 1;
    static constexpr int BENEFITTYPE_SUPPLY = 2;

    /// The production that a facility benefit raises.
    static constexpr int BENECON_MONEY = 0;
    static constexpr int BENECON_POINT = 1;
    static constexpr int BENECON_FUEL = 2;
    static constexpr int BENECON_NITRO = 3;

    /// The columns of `rewards_`.
    static constexpr int REWARD_ITEM = 0;
    static constexpr int REWARD_NUM = 1;

    /// By business: its name, and {icon, television icon}.
    static constexpr std::array BUSINESS_CATEGORY{"食品業", "ｻｰﾋﾞｽ業", "金融業", "ｶｰ用品", "技術系"};
    static constexpr std::array<std::array<int, 2>, 5> BUSINESS_ICON{{{11, 0}, {12, 1}, {13, 2}, {14, 3}, {15, 4}}};

    /// The pay days, Monday and Friday, where Sunday is 1.
    static constexpr std::array SPONSOR_DAY{2, 6};

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit SponsorData(int id);
    /// `id` is the line's position; the line itself holds the sponsor's id.
    SponsorData(int id, const String& line);

    void Load(const String& line);
    int GetTiming() override;
    bool CheckTerm() override;
    bool CheckNotFind() override;
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    void ChangeState(int state);
    /// Finds the sponsor and returns the window that announces it.
    Ref<SubForm> Find();
    bool CheckEnable() const { return state_ != STATE_UNFINDED; }

    int64_t GetBasePay() const;
    /// For attention; at most the base pay again.
    int64_t GetBonusPay() const;
    int64_t GetTotalPay() const;
    /// The satisfaction that earns the next reward.
    int GetSatisfactionMax() const;
    int GetHope() const { return hope_; }
    /// Null without a benefit.
    String GetBenefitExplain() const;
    String GetBusinessName() const;
    /// The building that holds the contract, or null.
    Ref<Building> GetPublicity() const;

    // The table line

    String name_;
    int business_ = 0;
    /// The level of publicity building that a contract needs.
    int officeLevel_ = 0;
    /// The publicity expected between two pay days.
    int hope_ = 0;
    int satisfactionRatio_ = 0;
    int fee_ = 0;
    int feeUp_ = 0;
    /// The representative: a person's id, and a title.
    int character_ = 0;
    String post_;
    Array<Array<int>> rewards_;
    /// -1 for none.
    int benefitType_ = -1;
    /// A `BENECON_`, or the item supplied.
    int benefitContents_ = 0;
    /// A percentage, or the stock that is kept up.
    int benefitValue_ = 0;
    String benefitText_;
    int timing_ = 0;
    Array<Array<int>> termsScript_;
    Array<Array<int>> findsScript_;
    Array<Array<int>> bonusScript_;
    String explain_;
    int icon_ = 0;
    int tvIcon_ = 0;

    // The state of this game

    int state_ = STATE_UNFINDED;
    bool new_ = false;
    /// The publicity since the last pay day.
    int attention_ = 0;
    /// The rewards given so far.
    int rewardsGet_ = 0;
    int satisfaction_ = 0;
    int satisfactionCount_ = 0;
    /// A new contract stands until the next pay day.
    bool cancelLock_ = false;
};

}  // namespace game
