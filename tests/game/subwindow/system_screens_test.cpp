// The windows of the guests' shop, the change of career, the hall of fame, the team's card, the offer of medals and the
// menus, played in the real program at a new team's base and photographed into BuildFolder()/shots in both languages.
#include <functional>

#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/form_stack.h"
#include "game/core/owner.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/save_slots.h"
#include "game/online/collaborations.h"
#include "game/screen/form_text.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

// The test parameter is a language code, so each test runs once in English and once in Japanese. A
// test gives Play a function that sets up the game and pushes windows, a script of keys and
// pictures, and a check. The check returns an empty string when all is well and otherwise the
// reason for failure.
class SystemScreens : public testing::TestWithParam<const char*> {
protected:
    /// Plays `script`, in which "SHOT" saves the screen as NAME_LANGUAGE plus whatever follows it on its line.
    static void Play(const char* name, std::function<void()> open, std::string script,
                     std::function<std::string()> check) {
        const std::string language = GetParam();
        const std::string shots = test::BuildFolder() + "/shots/" + name + "_" + language;
        // Turns each mark into a full command. In the English run of "collabo_shop", "SHOT_ask"
        // becomes "shot", then the shots folder and "collabo_shop_en_ask.png"; a bare "SHOT" gives
        // "collabo_shop_en.png".
        for (size_t at = script.find("SHOT"); at != std::string::npos; at = script.find("SHOT", at)) {
            const size_t end = script.find('\n', at);
            const std::string line = "shot " + shots + script.substr(at + 4, end - at - 4) + ".png";
            script.replace(at, end - at, line);
            // Searching resumes behind the new text, so a folder name that itself contains "SHOT"
            // is not replaced over and over.
            at += line.size();
        }
        const test::PlayedWindow game{
            .language = language, .open = std::move(open), .script = script, .check = std::move(check)};
        EXPECT_EQ(test::PlayWindow(game), 0) << name;
    }

    /// Presses enter, a frame apart, so many times.
    static std::string PressEnter(int times) {
        std::string keys;
        for (int i = 0; i < times; i++) {
            keys += "key enter\nwait 3\n";
        }
        return keys;
    }
};

ItemData& Item(int id) {
    return *App().itemData_[id];
}

TEST_P(SystemScreens, AGuestsPrizeTakesAllThePointsThatItCosts) {
    // Static, so the opening function can set it and the check can read it without either
    // capturing a local.
    static int stockBefore;
    Play(
        "collabo_shop",
        [] {
            // The points are exactly the price of one drink, so zero afterwards proves that the
            // whole price was taken. The stock is noted before the shop opens, for the check to
            // compare with.
            SaveInt(SAVEI_PEACE) = Item(ItemData::ID_KURAGE_DRINK).firstResearchData_;
            stockBefore = Item(ItemData::ID_KURAGE_DRINK).GetStock();
            const auto shop = Make<SubForm>(TYPE_COLLABO_SHOP);
            shop->chara_ = App().characters_[app::CHARA_TOVIKREL];
            app::Push(shop);
        },
        "wait 30\nSHOT\nkey enter\nwait 10\nSHOT_ask\n" + PressEnter(12),
        [] {
            if (SaveInt(SAVEI_PEACE) != 0) return std::string("points were left");
            // The gift hands over the shop's own pack of the prize: one piece.
            if (Item(ItemData::ID_KURAGE_DRINK).GetStock() != stockBefore + 1) return std::string("no drink given");
            return Item(ItemData::ID_KURAGE_DRINK).buyNum_ == 1 ? std::string()
                                                                : std::string("the prize was not bought");
        });
}

TEST_P(SystemScreens, ACareerChangesAtTheMorningAssemblyAndUsesUpItsTicket) {
    static int before;
    // The script taps the command by its visible label, which therefore has to be in the language
    // of the run.
    const std::string take = std::string(GetParam()) == "en" ? "Take this career" : "この経歴にする";
    Play(
        "career",
        [] {
            before = App().owner_->career_;
            // One ticket is added and the check expects none left, which relies on the new team
            // having had none before.
            Item(ItemData::ID_JOBCHANGE).AddStock(1);
            app::Push(Make<SubForm>(TYPE_CAREER_CHANGE));
        },
        "wait 30\nSHOT\nkey right\nwait 5\nSHOT_other\nkey down\nwait 5\nSHOT_command\ntap \"" + take +
            "\"\nwait 10\nSHOT_ask\nkey enter\n" + "wait 40\nSHOT_assembly\n" + PressEnter(22) +
            "wait 10\nSHOT_done\n" + PressEnter(1),
        [] {
            if (App().owner_->career_ == before) return std::string("the career stayed");
            return Item(ItemData::ID_JOBCHANGE).GetStock() == 0 ? std::string() : std::string("the ticket was kept");
        });
}

TEST_P(SystemScreens, AWinnerEntersTheHallOfFameAndItsList) {
    static Ref<CarData> body;
    Play(
        "fame",
        [] {
            // The static outlives a run, and the loop only fills it while it is null. Without this
            // reset a second run in the same process would keep the first run's record.
            body = nullptr;
            // Takes the first record that exists, skipping null places in the table.
            for (const Ref<CarData>& data : App().carData_) {
                if (data && !body) body = data;
            }
            body->acquired_ = true;
            const auto car = Make<Car>(0, App().garage_.Size(), body->id_);
            car->ResetSpeck(true);
            App().garage_.Add(car);
            const auto scene = Make<SubForm>(TYPE_FAME_EVENT);
            scene->car_ = car;
            scene->chara_ = App().groups_[0]->GetDriver();
            // Each window goes on top of the last, so the list waits below the scene.
            app::Push(Make<SubForm>(TYPE_FAME_LIST));
            app::Push(scene);
        },
        "wait 40\nSHOT_scene\n" + PressEnter(1) + "wait 20\nSHOT_list\nkey escape\nwait 10\n",
        [] { return body->fameRecord_ ? std::string() : std::string("no record was made"); });
}

TEST_P(SystemScreens, TheTeamsCardIsSharedWithTheDaysBonus) {
    Play(
        "share",
        [] {
            // The owner drives the team's first car on the card.
            const auto car = Make<Car>(0, App().garage_.Size(), 0);
            car->ResetSpeck(true);
            App().garage_.Add(car);
            app::Push(Make<SubForm>(TYPE_SHARE));
        },
        "wait 45\nSHOT\nwait 300\n" + PressEnter(6),
        [] {
            // The stored time of the last bonus stands as proof of payment, so it has to be zero
            // when the test begins.
            if (SaveLong(SAVEL_LAST_SHARE_BONUS_TIME) == 0) return std::string("no bonus was paid");
            return app::IsTopForm(TYPE_SHARE) ? std::string("the card stayed") : std::string();
        });
}

TEST_P(SystemScreens, AShortPurseIsOfferedMedalsAndThenTheWayToThem) {
    Play(
        "medal_offer",
        [] {
            // With 100 held and 5000 wanted, the team is 4900 short. Enter accepts the offer and
            // brings up the shortage of medals, and escape leaves it. The purse must still hold
            // 100, since nothing was paid.
            SaveLong(SAVEL_MONEY) = 100;
            app::Push(SubForm::MakeDialog(LT("お金が足りません"), ItemData::ID_MONEY, 5000));
        },
        "wait 30\nSHOT\nkey enter\nwait 20\nSHOT_shortage\nkey escape\nwait 20\n",
        [] {
            if (SaveLong(SAVEL_MONEY) != 100) return std::string("money was bought without medals");
            return app::IsTopForm(TYPE_DIALOG) ? std::string("the offer stayed") : std::string();
        });
}

TEST_P(SystemScreens, TheMainMenuOpensASecondMenuBesideItsRowThatLeftClosesAloneAndRightDecides) {
    Play(
        "menus", [] { app::Push(Make<SubForm>(TYPE_MAIN_MENU, 5, 25)); },
        // Up from the first row reaches the system item and then the office item.
        "wait 10\nSHOT\nkey up\nwait 3\nkey up\nwait 3\nkey right\nwait 10\nSHOT_office\nkey left\nwait 10\n"
        "SHOT_back\nkey right\nwait 10\nkey right\nwait 20\n",
        [] {
            if (!app::IsTopForm(TYPE_MEMBERLIST)) return std::string("the office menu did not open the member list");
            return app::IsContainsMenu() ? std::string("a menu stayed open") : std::string();
        });
}

// The language is also part of each picture's name, so the two runs do not overwrite each other's
// pictures.
INSTANTIATE_TEST_SUITE_P(Languages, SystemScreens, testing::Values("en", "ja"));

}  // namespace
}  // namespace game
