// The windows that hand over gifts and prizes, opened in the real program at a new team's base and photographed
// into BuildFolder()/shots in both languages.
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/byte_array_output_stream.h"
#include "framework/io/stream_util.h"
#include "game/cars/element_code.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/owner.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/training_data.h"
#include "game/core/save_slots.h"
#include "game/mainscreen/scripts.h"
#include "game/online/apply_task.h"
#include "game/online/friend.h"
#include "game/online/game_friend.h"
#include "game/online/game_friend_manager.h"
#include "game/online/my_friend.h"
#include "game/screen/form_manager.h"
#include "game/screen/time_text.h"
#include "game/screen/toast.h"
#include "game/staff/economy.h"
#include "game/staff/staff.h"
#include "game/staff/team_rank.h"
#include "game/subwindow/get_item_kinds.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"
#include "host/image_codec.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

// One window to play: how to open it, what to do with it and what must hold afterwards. The
// functions are called by the running game, so table lookups belong inside them and not in the
// arguments of Show.
struct Screen {
    const char* name;
    std::function<void()> open;
    /// Played once the window is open; "SHOT" saves the screen as NAME_LANGUAGE plus whatever follows it.
    std::string script;
    // Returns an empty string when all is well, otherwise the complaint to report. It may be left
    // out.
    std::function<std::string()> check = nullptr;
    // The default is the player's own, so a screen sets a time when its window depends on the
    // calendar.
    int64_t now = test::PlayedWindow().now;
};

/// Looks at each window, reads it whole and closes it.
constexpr const char* LOOK_AND_CLOSE = "wait 30\nSHOT\nkey enter\nwait 10\n";

// The parameter is the language, "en" or "ja". It picks the awaited texts and becomes part of the
// names of the shots, which the checks build again to find their pictures.
class GiftScreens : public testing::TestWithParam<const char*> {
protected:
    /// A text that the window must draw, in English and in Japanese.
    struct Shown {
        const char* en;
        const char* ja;
    };

    /// Plays the screen, and fails unless each of `shows` is drawn before the script goes on.
    static void Show(const Screen& screen, std::initializer_list<Shown> shows = {}) {
        const std::string language = GetParam();
        const std::string shots = test::BuildFolder() + "/shots/" + screen.name + "_" + language;
        std::string script;
        for (const Shown& text : shows) {
            // The waits go in front of the screen's own script, so its first "wait" counts from
            // the moment the last of these texts was seen, not from the opening of the window.
            script += std::string("until \"") + (language == "ja" ? text.ja : text.en) + "\" 120\n";
        }
        script += screen.script;
        // Turns the SHOT marks into shot commands with a full path: "SHOT_1" of the screen rankup
        // in English becomes "shot", the shots folder, and rankup_en_1.png.
        for (size_t at = script.find("SHOT"); at != std::string::npos; at = script.find("SHOT", at)) {
            const size_t end = script.find('\n', at);
            const std::string suffix = script.substr(at + 4, end - at - 4);
            const std::string line = "shot " + shots + suffix + ".png";
            // A mark on a last line without a newline works too: the length is then cut at the end
            // of the string.
            script.replace(at, end - at, line);
            // The search goes on behind the inserted path, so a folder whose name contains SHOT is
            // not expanded again.
            at += line.size();
        }
        const test::PlayedWindow game{
            .language = language, .now = screen.now, .open = screen.open, .script = script, .check = screen.check};
        EXPECT_EQ(test::PlayWindow(game), 0) << screen.name;
    }
};

// Items are indexed by their id.
Ref<ItemData> Item(int id) {
    return App().itemData_[id];
}

// The tables may have empty slots, which are skipped here and in the searches below. The result is
// null when nothing fits.
Ref<ItemData> FirstItem(const std::function<bool(const ItemData&)>& fits) {
    for (const Ref<ItemData>& item : App().itemData_) {
        if (item && fits(*item)) return item;
    }
    return nullptr;
}

Ref<ItemData> FacilityItem() {
    return FirstItem([](const ItemData& item) { return item.category_ == ItemData::CATEGORY_BUILD; });
}

// The character table is indexed by id as well, and the app holds the id of this one.
Ref<Character> NationalStaff() {
    return App().characters_[App().charaNationalStaff_];
}

// Falls back to the national staff when no character has the audience flag, so the result can be
// used as an index.
int FirstFan() {
    for (const Ref<Character>& person : App().characters_) {
        if (person && person->Check(Character::FLAG_AUDIENCE)) return person->id_;
    }
    return App().charaNationalStaff_;
}

// SetOption hands back the pack, so the call can be chained; the option is the count of the item.
Ref<DataPack> Pack(const Ref<ItemData>& item, int count) {
    return Make<DataPack>(item)->SetOption(count);
}

// Builds the packed number of a part of the first lottery model and unpacks it. The kind plus one
// sits from bit 28, the grade plus one from bit 16 and the model's id below: grade 2 and id 5 give
// 3 x 65536 + 5 = 196613 under the kind. An id must stay below 65536, or it would spill into the
// grade.
Ref<DataPack> Part(int grade) {
    for (const Ref<PartsData>& model : App().partsData_) {
        if (model && model->isLottery_)
            return app::UnpackElements((app::ELEMENT_PARTS + 1) << 28 | (grade + 1) << 16 | model->id_);
    }
    return nullptr;
}

// Packed like a part but without a grade, so the bits from 16 to 27 stay zero.
Ref<DataPack> Kit() {
    for (const Ref<CarData>& body : App().carData_) {
        if (body && body->isLottery_) return app::UnpackElements((app::ELEMENT_CARKIT + 1) << 28 | body->id_);
    }
    return nullptr;
}

/// Friends whose teams are known, each with an owner of another career.
void MakeFriends(int count) {
    // A friend is entered twice: in the friend list under the id as text, and as a team in a byte
    // stream under the same id as a number. The two must agree for the team to be found.
    ByteArrayOutputStream teams;
    // The stream must have the layout that GameFriendManager reads: the number of teams, the teams
    // themselves and a closing zero.
    StreamUtil::WriteInt(teams, count);
    for (int i = 0; i < count; i++) {
        const int id = 1000 + i;
        MyFriend::GetInstance().friendList_.Add(Make<Friend>(std::to_string(id), "Pal", Friend::STATE_FRIEND, 0, 0));
        GameFriend team;
        team.friendId_ = id;
        team.name_ = "Pals";
        const Owner& mine = *App().owner_;
        // Varies the owners so that the faces differ: the gender alternates, and the last argument
        // runs from 0 to 6 and starts again with the eighth friend.
        team.owner_ = Make<Owner>(i % 2 == 0 ? mine.gender_ : 1 - mine.gender_, mine.head_, i % 7);
        team.Serialize(teams);
    }
    StreamUtil::WriteInt(teams, 0);
    GameFriendManager::GetInstance().Read(teams.ToByteArray());
}

// The giver may be null for a gift that comes from nobody in particular. The window gets its data
// before it is pushed, so it is complete when it comes onto the stack.
void OpenGift(int type, Ref<DataPack> gift, Ref<Character> giver) {
    const auto window = Make<SubForm>(type);
    window->data_ = std::move(gift);
    window->chara_ = std::move(giver);
    app::Push(window);
}

// The list holds the kind of news and then the id or packed number it is about. For a facility,
// `obtained` tells one that was received (1) from one that can now be built (0).
void OpenNews(int kind, int value, int obtained = 0) {
    const auto window = Make<SubForm>(TYPE_GETITEM);
    window->list1_ = {kind, value};
    window->arg1_ = obtained;
    app::Push(window);
}

// The first rank-up of a new team, whose events have not been ended; the tests of later rank-ups
// end them beforehand. Two decides lead through the three pictures.
TEST_P(GiftScreens, RankUp) {
    Show(
        {"rankup", [] { app::RankUp(1); }, "wait 40\nSHOT_1\nkey enter\nwait 40\nSHOT_2\nkey enter\nwait 40\nSHOT_3\n"},
        {{"Rank Up!!", "ランクアップ!!"}, {"Your team rank went up!!", "ﾁｰﾑのﾗﾝｸが上がりました!!"}});
}

// The id and not the record, because the news window takes a number; 0 when there is no such body.
int FirstLotteryBody() {
    for (const Ref<CarData>& body : App().carData_) {
        if (body && body->isLottery_) return body->id_;
    }
    return 0;
}

// Works for tables whose entries can be tested like pointers and have an id_. It gives 0 when the
// table has no record.
template <typename Table>
int FirstId(const Table& table) {
    for (const auto& record : table) {
        if (record) return record->id_;
    }
    return 0;
}

// The second value in the first row of the item's script is the id of the chip model that it
// brings. The item must exist and have such a row.
int FacilityModelId() {
    return FacilityItem()->execsScript_[0][1];
}

// A reference to the game's own model, so a test can clear its stock before a gift and read it
// afterwards.
ChipModel& FacilityModel() {
    return *App().chipModels_[FacilityModelId()];
}

TEST_P(GiftScreens, ALaterRankUpBringsItsFuelOnASecondPage) {
    // The script depends on the language, as it waits for a text of the gift window in the middle.
    // GetParam gives a plain char pointer, so it is compared with a std::string to compare the
    // letters and not the addresses.
    Show({"rankup_later",
          [] {
              // These three events belong to the first rank-up. With them ended before RankUp is
              // called, the game takes the path of a later one.
              app::EndEvent(EVENT_RANKUP_FIRST1);
              app::EndEvent(EVENT_RANKUP_FIRST2);
              app::EndEvent(EVENT_AFTER_FIRST_RANKUP);
              app::RankUp(1);
          },
          "wait 40\nSHOT_1\nkey enter\nuntil \"" +
              std::string(GetParam() == std::string("ja") ? "貰いました!!" : "You received") +
              "\"\nwait 40\nSHOT_2\nkey enter\nwait 40\nSHOT_3\nkey enter\nwait 20\n"},
         {{"Rank Up!!", "ランクアップ!!"}});
}

// After the gift has been closed, the second decide follows three ticks later. The window must
// take it; if the page still held back its input, the window would be left open and the check
// would find it.
TEST_P(GiftScreens, TheFuelPageOfALaterRankUpTakesTheNextDecideAtOnce) {
    Show({"rankup_later_quick",
          [] {
              app::EndEvent(EVENT_RANKUP_FIRST1);
              app::EndEvent(EVENT_RANKUP_FIRST2);
              app::EndEvent(EVENT_AFTER_FIRST_RANKUP);
              app::RankUp(1);
          },
          // The bonus of the new rank hands over a gift first; the fuel page is ready when it has closed.
          "wait 40\nkey enter\nuntil \"" +
              std::string(GetParam() == std::string("ja") ? "貰いました!!" : "You received") +
              "\"\nwait 20\nkey enter\nwait 3\nkey enter\nwait 10\n",
          [] {
              const FormManager& forms = FormManager::GetInstance();
              for (int index = 0; index < forms.GetFormsNum(); index++) {
                  // The stack may hold forms of other kinds, for which As gives null.
                  const Ref<SubForm> window = As<SubForm>(forms.GetForm(index));
                  if (window && window->type_ == TYPE_RANKUP) return "the rank-up window is still open";
              }
              return "";
          }},
         {{"Rank Up!!", "ランクアップ!!"}});
}

TEST_P(GiftScreens, TheFuelPageOfALaterRankUpSaysWhatTheFullTanksLeftOut) {
    Show({"rankup_later_full",
          [] {
              app::EndEvent(EVENT_RANKUP_FIRST1);
              app::EndEvent(EVENT_RANKUP_FIRST2);
              app::EndEvent(EVENT_AFTER_FIRST_RANKUP);
              // The tanks are filled before the rank-up, so neither the bonus's fuel nor that of
              // the page has room. Each of the two then leaves a message.
              SaveInt(SAVEI_FACTORY_FUEL) = app::GetFuelMax();
              app::RankUp(1);
          },
          "wait 40\nkey enter\nuntil \"" +
              std::string(GetParam() == std::string("ja") ? "貰いました!!" : "You received") +
              "\"\nwait 20\nkey enter\nwait 3\nkey enter\nwait 10\n",
          // The bonus's gift of fuel tells of itself first; the fuel page adds its own.
          [] {
              // The messages are joined so that a failure shows which of them came, or came twice.
              std::string all;
              for (const Toast::ToasMsg& toast : Toast::messages_)
                  all += toast.Message.Utf8() + "|";
              return Toast::messages_.size() == 2 ? std::string() : "the full tanks left out: " + all;
          }},
         {{"Rank Up!!", "ランクアップ!!"}});
}

TEST_P(GiftScreens, News) {
    // The lottery body's id is looked up when the window opens, by which time the game's tables
    // are filled.
    Show({"getitem_car", [] { OpenNews(GETITEM_CAR, FirstLotteryBody()); }, LOOK_AND_CLOSE},
         {{"New Car Model", "新しい車種"}, {"A new car model!", "開発可能になりました!!"}});
    Show({"getitem_drive", [] { OpenNews(GETITEM_DRIVE, 1); }, LOOK_AND_CLOSE},
         {{"New Drive", "新しい駆動方式"}, {"A new drive!", "使用可能になりました!!"}});
    // The list holds plain numbers, so the part that Part has unpacked is packed again.
    Show({"getitem_parts", [] { OpenNews(GETITEM_PARTS, app::PackElements(*Part(1))); }, LOOK_AND_CLOSE},
         {{"New Part", "パーツの入手"}, {"You got the", "手に入れました!!"}});
    Show({"getitem_sponsor", [] { OpenNews(GETITEM_SPONSOR, FirstId(App().sponsorData_)); }, LOOK_AND_CLOSE},
         {{"New Sponsor", "新しいスポンサー"}, {"You met", "知り合いました!!"}});
    // This and the next screen show the same model; they differ in the last argument, which
    // changes both the title and the text.
    Show({"getitem_facility", [] { OpenNews(GETITEM_FACILITY, FacilityModelId(), 1); }, LOOK_AND_CLOSE},
         {{"New Facility", "施設の入手"}, {"You got the facility", "手に入れました!!"}});
    Show({"getitem_new_facility", [] { OpenNews(GETITEM_FACILITY, FacilityModelId(), 0); }, LOOK_AND_CLOSE},
         {{"A new facility!", "新しい施設"}, {"can now be built!!", "建築可能になりました!!"}});
    Show({"getitem_training", [] { OpenNews(GETITEM_TRAINING, FirstId(App().trainingData_)); }, LOOK_AND_CLOSE},
         {{"New Training", "新しい訓練"}, {"A new training!", "実施可能になりました!!"}});
}

/// The first race of the calendar that is run on a circuit.
Ref<EntryData> FirstRace() {
    // Entries without a circuit for the next round are passed over, since GetCircuit gives them
    // none.
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (entry && entry->GetCircuit(EntryData::NEXT_ROUND)) return entry;
    }
    return nullptr;
}

TEST_P(GiftScreens, ANewRaceIsAnnouncedByItsName) {
    Show({"new_entry",
          [] {
              const auto window = Make<SubForm>(TYPE_NEW_ENTRY);
              window->entry_ = FirstRace();
              app::Push(window);
          },
          LOOK_AND_CLOSE},
         {{"New Race", "新しいレース"}, {"is open to enter!!", "参加可能になりました!!"}});
}

// The same window with different contents and givers: staff, a fan, or nobody. The merchant's and
// the friends' windows have types and texts of their own.
TEST_P(GiftScreens, Gifts) {
    const Shown present{"A Present", "贈り物"};
    const Shown received{"You received", "貰いました!!"};
    // Part gives a single piece; the option makes it two.
    Show({"gift_part", [] { OpenGift(TYPE_GIFT, Part(2)->SetOption(2), NationalStaff()); }, LOOK_AND_CLOSE},
         {present, received});
    // Fuel comes without a giver, so the window has to do without a character.
    Show({"gift_fuel", [] { OpenGift(TYPE_GIFT, Pack(Item(ItemData::ID_FUEL), 3), nullptr); }, LOOK_AND_CLOSE},
         {present, received});
    Show({"gift_medals", [] { OpenGift(TYPE_GIFT, Pack(Item(ItemData::ID_MEDAL), 12), NationalStaff()); },
          LOOK_AND_CLOSE},
         {present, received});
    Show({"gift_kit", [] { OpenGift(TYPE_GIFT, Kit(), App().characters_[FirstFan()]); }, LOOK_AND_CLOSE},
         {present, received});
    Show({"gift_facility", [] { OpenGift(TYPE_GIFT, Pack(FacilityItem(), 2), NationalStaff()); }, LOOK_AND_CLOSE},
         {present, received});
    Show({"merchant_gift", [] { OpenGift(TYPE_TOLLEN_GIFT, Pack(Item(ItemData::ID_MONEY), 30000), nullptr); },
          LOOK_AND_CLOSE},
         {{"Merrow & Co.", "メロウ商会"}, {"You traded GP medals", "交換しました!!"}});
    Show({"friend_gift",
          [] {
              // A friend whose team data has not come yet has no owner to show.
              MyFriend::GetInstance().friendList_.Add(Make<Friend>("999", "New", Friend::STATE_FRIEND, 0, 0));
              // With the one above that makes nine friends, eight of them with an owner. The
              // window has to cope with the mixture.
              MakeFriends(8);
              const auto window = Make<SubForm>(TYPE_FRIEND_GIFT);
              window->data_ = Pack(Item(ItemData::ID_MEDAL), 10);
              window->value1_ = 5;
              app::Push(window);
          },
          LOOK_AND_CLOSE},
         {present, {"Your friends get", "ﾌﾚﾝﾄﾞにも"}});
}

TEST_P(GiftScreens, Rewards) {
    Show({"sponsor_rewards",
          [] {
              const auto window = Make<SubForm>(TYPE_SPONSOR_REWARDS);
              window->sponsor_ = App().sponsorData_[FirstId(App().sponsorData_)];
              window->data_ = Pack(Item(ItemData::ID_MONEY), 50000);
              app::Push(window);
          },
          LOOK_AND_CLOSE},
         {{"Sponsor Reward", "報奨品の贈呈"}, {"has awarded you", "贈呈されました!!"}});
    // The spoils are a list of packs and not a single one, so they go into packList_ and not
    // data_. A countable item and a part stand side by side.
    Show({"match_gift",
          [] {
              const auto window = Make<SubForm>(TYPE_MATCH_GIFT);
              window->packList_ = Vector<Ref<DataPack>>();
              window->packList_.Add(Pack(Item(ItemData::ID_MEDAL), 5));
              window->packList_.Add(Part(0));
              window->chara_ = NationalStaff();
              app::Push(window);
          },
          "wait 30\nSHOT\ntexts\nkey enter\nwait 10\n"},
         {{"Spoils", "戦利品"}, {"are yours!!", "を獲得しました!!"}});
    // No texts are awaited here: the waits would come before the script, and the first shot has to
    // catch the boxes three ticks after the window opened. The second follows at tick 30.
    Show({"box_open",
          [] {
              const auto window = Make<SubForm>(TYPE_BOX_OPEN);
              window->packList_ = Vector<Ref<DataPack>>();
              window->packList_.Add(Pack(Item(ItemData::ID_MONEY), 5000));
              window->packList_.Add(Pack(Item(ItemData::ID_POINT), 50));
              window->packList_.Add(Part(1));
              window->packList_.Add(Pack(Item(ItemData::ID_PARTS_TICKET), 1));
              app::Push(window);
          },
          "wait 3\nSHOT_opening\nwait 27\nSHOT\nkey enter\nwait 10\n"});
    // The gifts wait in the app's list, and the window is given nothing but its type, so they have
    // to be added before it is pushed. The shots are taken after 20, 58 and 88 ticks.
    Show({"present",
          [] {
              // Four of the six gifts come from the same fan, two of them exactly alike. The -1
              // further down is no character's index and stands for a gift without a giver.
              const int fan = FirstFan();
              App().audienceGifts_.Add({fan, Pack(Item(ItemData::ID_MONEY), 360)});
              App().audienceGifts_.Add({fan, Pack(Item(ItemData::ID_POINT), 4)});
              App().audienceGifts_.Add({fan, Pack(Item(ItemData::ID_POINT), 4)});
              App().audienceGifts_.Add(
                  {App().charaNationalStaff_, Make<DataPack>(Item(ItemData::ID_MEDAL))->SetOption(5, 1)});
              App().audienceGifts_.Add({-1, Part(0)});
              App().audienceGifts_.Add({fan, Pack(Item(ItemData::ID_FUEL), 3)});
              app::Push(Make<SubForm>(TYPE_PRESENT));
          },
          "wait 20\nSHOT_falling\nwait 38\nSHOT_open\nwait 30\nSHOT\nkey enter\nwait 10\n"});
}

TEST_P(GiftScreens, TheDragonOfItsOwnRaceStandsAsTheRival) {
    Show({"rival_hollin",
          [] {
              const Ref<EntryData> race = App().entryData_[EntryData::ID_HOLLIN];
              const auto window = Make<SubForm>(TYPE_RIVALRACE_RESULT);
              window->entry_ = race;
              // The opponent is taken from the race itself, as its first racer, so the test
              // follows the race table if that changes.
              window->chara_ = App().characters_[race->racers_[0][EntryData::RACER_CHARA]];
              // With this value the window is expected to tell of a win.
              window->value1_ = 1;
              app::Push(window);
          },
          LOOK_AND_CLOSE},
         {{"Match Result", "対戦結果"}, {"You beat", "勝利しました!!"}});
}

TEST_P(GiftScreens, Deliveries) {
    Show({"delivery_bonus",
          [] {
              // This bonus is handed over as a ready pack; the purchase further down comes as a
              // task, from which the window has to work out the pack itself.
              const auto window = Make<SubForm>(TYPE_RECEIVED_MARKET);
              window->mode_ = 1;
              window->data_ = Pack(Item(ItemData::ID_POINT), 300);
              app::Push(window);
          },
          "wait 12\nSHOT_early\nwait 50\nSHOT\nkey enter\nwait 10\n"},
         {{"Research Data 300P", "研究データ300P"}});
    // Here the window gets a bare number and no pack.
    Show({"delivery_install_bonus",
          [] {
              const auto window = Make<SubForm>(TYPE_RECEIVED_INSTALLBONUS);
              window->value1_ = 50;
              app::Push(window);
          },
          "wait 60\nSHOT\nkey enter\nwait 10\n"});
}

TEST_P(GiftScreens, ADeliveredPurchaseNamesItsValueAndPaysOnce) {
    // The expected label joins the task's name with its value. It is awaited in the script, so the
    // window has to draw it before the decides are pressed.
    const std::string name = GetParam() == std::string("ja") ? "GP 120個" : "GP x120";
    Show({"delivery_task",
          [] {
              // The value is a number beside a type given as text, and the window has to turn the
              // two into 120 medals.
              const auto task = Make<ApplyTask>();
              task->name_ = "GP";
              task->provisionType_ = "medal";
              task->provisionValueI_ = 120;
              task->notice_ = true;
              const auto window = Make<SubForm>(TYPE_RECEIVED_MARKET);
              window->applyTask_ = task;
              // The script decides twice, 30 ticks apart. If the second one paid again, the team
              // would have 240 medals and not 120. The comparison counts on a new team having
              // none.
              app::Push(window);
          },
          "until \"" + name + "\"\nwait 60\nSHOT\nkey enter\nwait 30\nkey enter\nwait 30\n",
          [] { return app::GetMedal() == 120 ? "" : "medals: " + std::to_string(app::GetMedal()); }});
}

TEST_P(GiftScreens, AGiftOfSeveralFacilitiesGivesEachPieceLevelOne) {
    Show({"gift_facilities",
          [] {
              // Clears the pieces that the team already has, so that those found afterwards are
              // the gift's.
              FacilityModel().ClearStock();
              OpenGift(TYPE_GIFT, Pack(FacilityItem(), 3), NationalStaff());
          },
          LOOK_AND_CLOSE,
          [] {
              std::string levels;
              for (const Ref<ChipModel::Stock>& piece : FacilityModel().stocks_) {
                  // Three good pieces give "111". A level outside the range is marked, so three
                  // pieces at level 0 would read "0!0!0!" in the failure.
                  levels += std::to_string(piece->Level);
                  // A built piece reads its values by its level, from 1 to the model's maximum.
                  if (piece->Level < 1 || piece->Level > FacilityModel().levelMax_) levels += "!";
              }
              return levels == "111" ? "" : "levels of the pieces: " + levels;
          }});
}

/// How many pixels of the shot in BuildFolder()/shots/NAME.png, within the points (left, top) to (right, bottom) of
/// the 240 points wide screen, `counts`, in units of one point; none when the shot cannot be read.
std::optional<int> CountPoints(const std::string& name, int left, int top, int right, int bottom,
                               const std::function<bool(const host::Color32&)>& counts) {
    // The shot has to be written before this is called, so a check may name the pictures of its
    // own script and not those of a later one.
    std::ifstream file(test::BuildFolder() + "/shots/" + name + ".png", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::optional<host::Bitmap> screen = host::DecodeImage(bytes);
    // An unreadable picture is kept apart from a count of zero, because some checks ask for zero
    // and would pass without a picture.
    if (!screen) return std::nullopt;
    // A shot 480 pixels wide gives 2, so a point is 2 x 2 pixels. The shot has to be at least 240
    // wide, or the scale would be 0.
    const int scale = screen->width / 240;
    int counted = 0;
    // Both ends are included, down to the first pixel of the last point.
    for (int y = top * scale; y <= bottom * scale; y++) {
        for (int x = left * scale; x <= right * scale; x++) {
            counted += counts(screen->pixels[y * screen->width + x]) ? 1 : 0;
        }
    }
    // The division rounds down: at scale 2 up to three stray pixels still count as 0, and 400
    // pixels as 100 points.
    return counted / (scale * scale);
}

/// The first and last rows, in game pixels, of the shot's points in the rectangle from (left, top) to (right, bottom)
/// that `counts` takes.
std::optional<std::pair<int, int>> RowsOf(const std::string& name, int left, int top, int right, int bottom,
                                          const std::function<bool(const host::Color32&)>& counts) {
    std::ifstream file(test::BuildFolder() + "/shots/" + name + ".png", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::optional<host::Bitmap> screen = host::DecodeImage(bytes);
    if (!screen) return std::nullopt;
    const int scale = screen->width / 240;
    // Stays empty when no pixel is taken, which the caller gets in the same form as an unreadable
    // picture.
    std::optional<std::pair<int, int>> rows;
    for (int y = top * scale; y <= bottom * scale; y++) {
        for (int x = left * scale; x <= right * scale; x++) {
            if (!counts(screen->pixels[y * screen->width + x])) continue;
            // The first row is kept once it is set, while the last moves down with each row that
            // has a match. Dividing by the scale turns picture rows back into game pixels.
            rows = std::pair(rows ? rows->first : y / scale, y / scale);
            // One match is enough for a row.
            break;
        }
    }
    return rows;
}

/// Seven prizes show five rows in a window 36 x 5 + 65 high, from 54 to 299: its title plate stands centred 11 below
/// the window's top, and its OK button 14 above its bottom, 220 lower.
TEST_P(GiftScreens, AListOfSevenPrizesHangsItsPlateAndItsButtonOnTheWindowsEdges) {
    const std::string language = GetParam();
    // The distance is measured and not the two places, so the test holds wherever the window
    // stands as a whole: 54 + 11 = 65 for the plate, 299 - 14 = 285 for the button, 220 apart.
    Show({.name = "box_open_seven",
          .open =
              [] {
                  const auto window = Make<SubForm>(TYPE_BOX_OPEN);
                  window->packList_ = Vector<Ref<DataPack>>();
                  for (int i = 0; i < 7; i++)
                      window->packList_.Add(Pack(Item(ItemData::ID_MONEY), 1000 * (i + 1)));
                  app::Push(window);
              },
          .script = "wait 30\nSHOT\nkey enter\nwait 10\n",
          .check =
              [language] {
                  const std::string shot = "box_open_seven_" + language;
                  // Looks for strong red. The button's orange has a green above 100 and the
                  // plate's red one below 70, so neither can be taken for the other.
                  const auto plate = RowsOf(shot, 80, 45, 160, 100, [](const host::Color32& pixel) {
                      return pixel.r > 170 && pixel.g < 70 && pixel.b < 70;
                  });
                  const auto button = RowsOf(shot, 100, 240, 140, 297, [](const host::Color32& pixel) {
                      return pixel.r > 220 && pixel.g > 100 && pixel.g < 190 && pixel.b < 90;
                  });
                  if (!plate || !button) return std::string("no plate or no button");
                  // The middle of the first and last rows found. Halving cuts off up to half a row
                  // on either side, which the tolerance of 2 below covers.
                  const int plateMiddle = (plate->first + plate->second) / 2;
                  const int buttonMiddle = (button->first + button->second) / 2;
                  const int apart = buttonMiddle - plateMiddle;
                  return std::abs(apart - 220) <= 2 ? std::string()
                                                    : "plate and button " + std::to_string(apart) + " apart";
              }});
}

/// The owner's skill window plays its scene through the gift drawing: the team gathers, the skill works and the
/// gains are shown on the second page.
void OpenOwnerSkill(int skill) {
    // Fills both bars of the gauge before the skill is used; the last screen of the test checks
    // that they have been spent.
    App().owner_->skillGauge_ = 200;
    const auto window = Make<SubForm>(TYPE_OWNER_SKILL);
    window->skill_ = App().skillData_[skill];
    app::Push(window);
}

TEST_P(GiftScreens, OwnerSkill) {
    // The pictures are taken after 17, 30 and 50 ticks, and the decide then closes the window. The
    // checks on the gains use the third.
    const char* pages = "wait 17\nSHOT_1\nwait 13\nSHOT_2\nwait 20\nSHOT_3\nkey enter\nwait 10\n";
    // Static, so that the function that opens the window and the one that checks it can share the
    // value without capturing anything.
    static int64_t moneyBefore = 0;
    Show({"owner_skill_money",
          [] {
              // Adding nothing gives back the present amount, which is read before the skill
              // starts.
              moneyBefore = app::AddMoney(0, false);
              OpenOwnerSkill(SkillData::ID_ASSET_MAMAGE);
          },
          pages,
          [] {
              // The money waits for the window to close; at level 2 it is worth at least 11,000.
              const int64_t gained = app::AddMoney(0, false) - moneyBefore;
              return gained >= 11'000 ? "" : "money gained: " + std::to_string(gained);
          }});
    // The research data's count hangs from the line 86 of the scene (142 on the screen), beside its icon.
    Show({"owner_skill_research", [] { OpenOwnerSkill(SkillData::ID_RESEARCHE); }, pages,
          [] {
              // The name has to match what Show makes of the screen's name, the language and the
              // mark SHOT_3.
              const std::string shot = std::string("owner_skill_research_") + GetParam() + "_3";
              const auto blue = [](const host::Color32& pixel) { return pixel.b > 200 && pixel.r < 150; };
              // The strip above the line must be free of blue and the one below must hold at least
              // 10 points of it. Text drawn too high, by its bottom edge or its middle, would fail
              // the first part.
              const std::optional<int> above = CountPoints(shot, 124, 130, 140, 141, blue);
              const std::optional<int> below = CountPoints(shot, 124, 142, 140, 152, blue);
              if (!above || !below) return std::string("no picture of the gains");
              return std::string(*above == 0 && *below >= 10 ? "" : "the count is not drawn from the line down");
          }});
    // The gauge starts at 200 and has to be at 0 once the window has been played.
    Show({"owner_skill_number", [] { OpenOwnerSkill(SkillData::ID_COOKING); }, pages,
          [] { return ToInt(App().owner_->skillGauge_) == 0 ? "" : "the gauge kept its two bars"; }});
}

/// The one box of a single draw has landed and not yet opened: it is shut under its blue lid, which the box's body
/// does not show. It stands in the middle of the carpet, its lid from (105, 244) to (135, 262).
std::string CheckShutBox(const std::string& language) {
    // Reads the picture of the mark SHOT_fall in the lottery's script, so that name and the moment
    // it is taken at belong to this check.
    const std::optional<int> lid =
        CountPoints("lottery_" + language + "_fall", 105, 244, 135, 262,
                    [](const host::Color32& pixel) { return pixel.b > 200 && pixel.r < 160 && pixel.g > 150; });
    if (!lid) return "no picture of the falling box";
    // The rectangle has 31 x 19 = 589 points. A hundred of them are enough to tell the lid from a
    // few blue specks.
    return *lid >= 100 ? "" : "the landed box shows no lid";
}

TEST_P(GiftScreens, Lottery) {
    // The numbers of the fade shots are the ticks since the window opened: 2, then 4 more, then 6
    // more make 2, 6 and 12. The later waits follow the scene from the draw to the fall, the
    // opening and the prize, so a change in its timing moves what the shots show.
    Show({.name = "lottery",
          .open =
              [] {
                  // Enough medals for the single draw and for the ten draws that follow it in the
                  // same script.
                  app::AddMedal(1000, 0);
                  app::Push(Make<SubForm>(TYPE_LOTTERY));
              },
          .script =
              "SHOT_fade0\nwait 2\nSHOT_fade2\nwait 4\nSHOT_fade6\nwait 6\nSHOT_fade12\nwait 30\nSHOT_categories\ntap "
              "80 "
              "230\nwait 10\nSHOT_list\ntap 160 425\nwait 4\nSHOT_start\nwait 10\nSHOT_run\ntap 240 620\nwait "
              "6\nSHOT_cut\nwait 20\nSHOT_fall\nwait 30\nSHOT_open\nwait 30\nSHOT_prize\nwait 60\nSHOT_result\n"
              // Ten draws for 180 medals fall in rows of three and two, and list their prizes in a scrolled window.
              "key enter\nwait 30\ntap 320 425\nwait 20\ntap 240 620\nwait 60\nSHOT_ten_fall\nkey enter\nwait 10\n"
              "press 240 600\nwait 200\nrelease\nwait 60\nSHOT_ten_result\n",
          .check = [language = std::string(GetParam())] { return CheckShutBox(language); }});
}

TEST_P(GiftScreens, ALimitedLotteryShowsItsFlier) {
    // A fixed moment in milliseconds, handed to the game as its clock, so that the limited lottery
    // on show does not depend on the day the test is run.
    constexpr int64_t IN_MAY = 1'778'490'000'000;
    Show({.name = "lottery_limited",
          .open =
              [] {
                  // As a new day or a loaded game would.
                  app::UpdateLimitedLottery();
                  // Pushed after the update, so the window opens with the limited lottery already
                  // chosen for that moment.
                  app::Push(Make<SubForm>(TYPE_LOTTERY));
              },
          .script = "wait 40\nSHOT_categories\ntap 80 230\nwait 10\nSHOT_list\nkey escape\nwait 10\n",
          .now = IN_MAY});
}

/// The first flier of the notice board is the golden draw's: its title plate under the lottery's name carries a title
/// in pale gold, which the plate's own navy and gold edge do not hold. Inside its edge the plate runs from (112, 277)
/// to (220, 299).
std::string CheckGoldenTitle(const std::string& language) {
    // The upper limit on blue leaves out white, whose blue is 255; the lower one leaves out a
    // deeper gold.
    const std::optional<int> lettered = CountPoints(
        "fliers_" + language + "_first", 112, 277, 220, 299,
        [](const host::Color32& pixel) { return pixel.r > 240 && pixel.g > 240 && pixel.b > 150 && pixel.b < 220; });
    if (!lettered) return "no picture of the first flier";
    // The area is 109 x 23 points; fifty of the pale colour are taken as lettering.
    return *lettered >= 50 ? "" : "the golden draw's title plate is empty";
}

TEST_P(GiftScreens, TheNoticeBoardPagesThroughItsFliers) {
    Show({.name = "fliers",
          .open =
              [] {
                  // The settings from here to the week's entry give the board its fliers. They are
                  // made before the window is pushed, so that it finds them when it opens.
                  SaveInt(SAVEI_CHINDON_COMPENSATE) = 1;  // Something to tell.
                  app::On(app::FLAG_LOTTEY);
                  SaveInt(SAVEI_FRIDAY_TREASURE_LOT) = 1;
                  // One piece on sale, so that the item has something to offer.
                  App().itemData_[ItemData::ID_STAND_QUORVEL]->saleNum_ = 1;
                  // Turns the first entry of the race table into an event that starts now by the
                  // game's clock and lasts an hour, 3,600,000 ms, so it is still running while the
                  // script plays.
                  EntryData& week = *App().entryData_[0];
                  week.type_ = EntryData::TYPE_WEEK;
                  week.appearBeginTime_ = app::GetTimeMillis();
                  week.appearTimeLength_ = 3'600'000;
                  const auto news = Make<SubForm>(TYPE_LOGIN_NEWS);
                  // The window is given the calendar in the list that news windows elsewhere use
                  // for a kind and a value.
                  news->list1_ = app::GetCalendar();
                  app::Push(news);
              },
          .script = "wait 40\nSHOT_first\ntap 458 612\nwait 20\nSHOT_second\ntap 458 612\nwait 20\nSHOT_third\ntap 458 "
                    "612\nwait 20\nSHOT_fourth\nkey down\nwait 3\nkey down\nwait 3\nkey down\nwait 3\nkey down\nwait "
                    "3\nkey down\nwait 5\nSHOT_end\n"
                    "key escape\nwait 10\n",
          .check = [language = std::string(GetParam())] { return CheckGoldenTitle(language); }});
}

// Runs each test above once in either language. The two words also appear in the comparisons with
// "ja" and in the names of the shots.
INSTANTIATE_TEST_SUITE_P(Languages, GiftScreens, testing::Values("en", "ja"));

}  // namespace
}  // namespace game
