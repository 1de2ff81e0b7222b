// The card of one person in the member and contract-renewal windows, opened in the real program at a new team's
// base and photographed into BuildFolder()/shots in both languages.
#include <functional>
#include <string>

#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/save_slots.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "host/script_probe.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

class PersonCardScreens : public testing::TestWithParam<const char*> {
protected:
    static void Show(const char* name, const std::function<void()>& open, const std::string& script) {
        const std::string language = GetParam();
        const std::string shot = test::BuildFolder() + "/shots/" + name + "_" + language + ".png";
        std::string played = script;
        const size_t at = played.find("SHOT");
        if (at != std::string::npos) played.replace(at, 4, "shot " + shot);
        const test::PlayedWindow game{.language = language, .open = open, .script = played};
        EXPECT_EQ(test::PlayWindow(game), 0) << name;
    }

    static bool Japanese() { return std::string(GetParam()) == "ja"; }
};

Group& FirstCrew() {
    return *App().groups_[0];
}

/// The first mechanic of the first crew, in a member window of its own.
void OpenMember() {
    const auto window = Make<SubForm>(TYPE_MEMBER);
    window->list1_ = Array<int>{FirstCrew().mechanic_[0]};
    app::Push(window);
}

/// An item to research: a part where there is one, whose research shows the part type's icon.
int FindResearch() {
    int found = -1;
    for (const Ref<ItemData>& item : App().itemData_) {
        if (!item || item->devPoint_ <= 0) continue;
        if (item->GetPartsData()) return item->id_;
        if (found < 0) found = item->id_;
    }
    return found;
}

TEST_P(PersonCardScreens, AMemberWhoseCrewResearchesHasTheWorkPanel) {
    const std::string stop = Japanese() ? "中止する" : "Stop";
    const std::string finish = Japanese() ? "で完了" : "to finish";
    Show(
        "member_researching",
        [] {
            Group& crew = FirstCrew();
            crew.SetMechanicWork(Group::MECWORK_RESEARCH, 0, false);
            crew.mecResearchItem_ = FindResearch();
            OpenMember();
        },
        "until \"" + stop + "\" 60\nuntil \"" + finish + "\" 10\nwait 20\nSHOT\nkey escape\nwait 10\n");
}

TEST_P(PersonCardScreens, AMemberWhoseCrewRepairsHasNone) {
    const std::string stop = Japanese() ? "中止する" : "Stop";
    const std::string member = Japanese() ? "ﾒﾝﾊﾞｰ" : "Member";
    Show(
        "member_repairing",
        [] {
            FirstCrew().SetMechanicWork(Group::MECWORK_REPAIR, 0, false);
            OpenMember();
        },
        "until \"" + member + "\" 60\nwait 20\ngone \"" + stop + "\" 1\nSHOT\nkey escape\nwait 10\n");
}

TEST_P(PersonCardScreens, ARenewalThatTheTeamCannotAffordStillOffersBothCommands) {
    const std::string fee = Japanese() ? "更新料" : "Renewal";
    Show(
        "recontract_short",
        [] {
            SaveLong(SAVEL_MONEY) = 0;
            const auto window = Make<SubForm>(TYPE_RECONTRACT);
            window->list1_ = Array<int>{FirstCrew().mechanic_[0]};
            app::Push(window);
        },
        "until \"" + fee + "\" 60\nwait 20\nSHOT\nkey escape\nwait 10\n");
}

// The crew card's driver record: results, prize money and the fee that renewing the driver costs.
TEST_P(PersonCardScreens, TheCrewCardShowsItsDriversRenewalFee) {
    // The card labels the fee as the renewal, not with the renewal dialog's word for the fee.
    const std::string fee = Japanese() ? "更新" : "Renewal";
    const std::string record = Japanese() ? "成績" : "Record";
    Show(
        "crew_card",
        [] {
            ASSERT_GE(FirstCrew().GetDriverId(), 0);
            const auto window = Make<SubForm>(TYPE_GROUPINFO);
            window->value1_ = 0;
            app::Push(window);
        },
        "until \"" + record + "\" 60\nuntil \"" + fee + "\" 1\n" + (Japanese() ? "gone \"更新料\" 1\n" : "") +
            "wait 20\nSHOT\nkey escape\nwait 10\n");
}

// In Japanese a name too long for the header runs on at the header's size; only English draws it smaller to fit.
TEST(PersonCardHeader, AJapaneseNameTooLongForTheHeaderKeepsItsSize) {
    static const String longName = "ながいながいながいなまえのひとです";
    const test::PlayedWindow game{
        .language = "ja",
        .open =
            [] {
                App().characters_[FirstCrew().mechanic_[0]]->name_ = longName;
                OpenMember();
            },
        .script = "until \"ながいながい\" 60\nwait 20\n",
        .check =
            [] {
                float nameHeight = 0;
                float tradeHeight = 0;
                for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                    if (text.text.Replace(String::Of(u'\b'), "") == longName) nameHeight = text.place.height;
                    if (text.text == "ﾒｶﾆｯｸ") tradeHeight = text.place.height;
                }
                if (tradeHeight > 0 && nameHeight == tradeHeight) return std::string();
                return "the name is " + std::to_string(nameHeight) + " high, the trade " + std::to_string(tradeHeight);
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, PersonCardScreens, testing::Values("en", "ja"));

}  // namespace
}  // namespace game
