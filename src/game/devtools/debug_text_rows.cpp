// The rows of the developers' menu that open the game's windows on prepared data, so that each of their texts can be
// read in translation.
#include <algorithm>

#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/chip_ids.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/map.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/devtools/debug_rows.h"
#include "game/screen/form_text.h"
#include "game/screen/popup_messages.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"

namespace game {
namespace {

// Prepares game data and opens the window that shows it, one row for each kind of text.
// TextCheckRows at the end ties it together: a row has a label, an optional function for its
// counter text, an optional one that moves its cursor, and an action. The cursors live in
// DebugForm, so the text, the keys and the action of a row work on the same index. Many actions
// first change the running game (flags, record states, the store, lottery dates), and nothing here
// puts those values back. An action returns the result of its last Push, or nullopt when it opened
// no window.
constexpr int TALK_ALIAS_MESSAGE = 239;
// 7 days × 24 hours × 3,600 seconds × 1,000. It is 64 bits wide because it is added to a time in
// milliseconds.
constexpr int64_t WEEK_MILLIS = 604'800'000;

// Collects ids in table order and skips empty slots, so the list can be shorter than the table:
// slots {record, empty, record} give two ids.
template <class Record>
Array<int> AllIds(const Table<Record>& table) {
    std::vector<int> ids;
    for (const Ref<Record>& record : table) {
        if (record) ids.push_back(record->id_);
    }
    return Array<int>::From(ids);
}

Ref<SubForm> Window(int type) {
    return Make<SubForm>(type);
}

// The ids travel in list1_, which is filled here, before the caller pushes the window.
Ref<SubForm> Window(int type, const Array<int>& list) {
    const Ref<SubForm> window = Make<SubForm>(type);
    window->list1_ = list;
    return window;
}

// The page goes into arg1_. The callers use 1 after adding items, 2 after parts and 3 after car
// kits.
Ref<SubForm> StoreWindow(int page) {
    const Ref<SubForm> window = Make<SubForm>(TYPE_STORE);
    window->arg1_ = page;
    return window;
}

// The cursor counts from 0 and the text from 1, so cursor 4 in a list of 120 reads "5/120". A null
// list counts as length 0 instead of being read.
String CountText(int cursor, const Array<String>& list) {
    return Concat(cursor + 1, "/", list ? list.Length() : 0);
}

/// The table has empty slots between its messages, and an event reads its id from the text before the "&": on a
/// message without one the event could not be made (its id would be read past the text). Guards against that read:
/// the row then does nothing.
std::optional<bool> ShowEventMessage(DebugForm& form) {
    const String& message = App().eventMsgs_[form.evtIndex_];
    if (message.IndexOf(u'&') < 0) return std::nullopt;
    return form.Push(SubForm::MakeEvent(message, nullptr));
}

// Both windows get the same list of characters. The result of the first Push is dropped and that
// of the second is returned.
std::optional<bool> CheckCharactersA(DebugForm& form) {
    form.Push(Window(TYPE_OFFER, form.charactersA_));
    return form.Push(Window(TYPE_LT_001, form.charactersA_));
}

// charactersB_ holds indexes into characters_, not records, hence the double lookup. The name is
// read only when the list has an entry; an empty list has no index to look up.
String CharactersBText(DebugForm& form) {
    const int count = form.charactersB_.Length();
    String text = Concat(form.charaIndex_ + 1, "/", count, " ");
    if (count > 0) text = text + LT(App().characters_[form.charactersB_[form.charaIndex_]]->name_);
    return text;
}

void CycleCharactersB(DebugForm& form, DebugKeys keys) {
    // TalkCharactersB may have left this at 1 for a character with a nickname. Moving the cursor
    // resets it, so that the setting does not carry over to the next character.
    SaveInt(SAVEI_TALK_TYPE) = 0;
    form.charaIndex_ = Cycle(form.charaIndex_, form.charactersB_.Length(), keys);
}

/// Makes the character speak: by its nickname when it has one, else as itself.
std::optional<bool> TalkCharactersB(DebugForm& form) {
    // Reset before anything else, because only the nickname branch below sets it to 1. Without
    // this, a character without a nickname would speak under the setting of the one before.
    SaveInt(SAVEI_TALK_TYPE) = 0;
    if (form.charactersB_.Length() == 0) return std::nullopt;
    const Character& chara = *App().characters_[form.charactersB_[form.charaIndex_]];
    if (!chara.alsoKnownAs_.IsNullOrEmpty()) {
        // The form is made from one fixed message for every nicknamed character, so the speaker's
        // id cannot be its first argument as it is below. It is passed through the saved values,
        // which are set before the form is made. The nickname and omit_ share one string, split by
        // a tab.
        SaveInt(SAVEI_TALK_TYPE) = 1;
        SaveInt(SAVEI_TALK_CHARA) = chara.id_;
        return form.Push(SubForm::MakeTalkForm(TALK_ALIAS_MESSAGE, Concat(chara.alsoKnownAs_, "\t", chara.omit_)));
    }
    // The organization only supplies something to say; a character without one says "test".
    const String text = chara.organization_.IsNullOrEmpty() ? String("test") : LT("From:") + chara.organization_;
    return form.Push(SubForm::MakeTalkForm(chara.id_, text, ""));
}

/// A car of the first body of each style, as a kit in the warehouse.
std::optional<bool> CheckBodyStyles(DebugForm& form) {
    for (int style = 0; style < App().bodyStyleData_.Length(); style++) {
        // The search yields a plain pointer into carData_, equal to end() when no car has this
        // style. The lambda tests data first, because the table has empty slots.
        const Ref<CarData>* body = std::ranges::find_if(
            App().carData_, [&](const Ref<CarData>& data) { return data && data->bodyStyle_ == style; });
        if (body == App().carData_.end()) continue;
        // MakeDebugCar also raises the body's count and the saved car counter, so each use of the
        // row moves both. The car serves only as the source of the kit and does not enter the
        // garage.
        App().store_->Add(Make<CarKit>(*MakeDebugCar((*body)->id_)));
    }
    return form.Push(StoreWindow(3));
}

// Adds two sets: the first model once with each feature, then every model once. With 10 features
// and 50 models that makes 60 parts, and the first model is in both sets.
std::optional<bool> CheckParts(DebugForm& form) {
    Store& store = *App().store_;
    const Ref<PartsData>* first =
        std::ranges::find_if(App().partsData_, [](const Ref<PartsData>& model) { return model != nullptr; });
    // With no model in the table there is nothing to carry the features, and first must not be
    // dereferenced.
    if (first != App().partsData_.end()) {
        for (int feature = 0; feature < App().partsFeatureData_.Length(); feature++) {
            const Ref<Parts> parts = Make<Parts>(*first, nullptr);
            parts->feature_ = feature;
            store.Add(parts, true);
        }
    }
    for (const Ref<PartsData>& model : App().partsData_) {
        if (model) store.Add(Make<Parts>(model, nullptr), true);
    }
    return form.Push(StoreWindow(2));
}

std::optional<bool> CheckItems(DebugForm& form) {
    // The flags are joined into one mask, and are set before the windows for the shops and the
    // laboratory are opened.
    app::On(app::FLAG_LABORATORY | app::FLAG_CARSHOP | app::FLAG_ITEMSHOP);
    for (const Ref<ItemData>& item : App().itemData_) {
        if (!item) continue;
        // Each item takes one of three ways: research items become found, items whose saleShop_ is
        // -1 go straight into the store, and the others are put on sale in a shop. Items whose
        // name holds the text tested below are left out.
        if (item->category_ == ItemData::CATEGORY_RESEARCH) {
            item->ChangeState(ItemData::STATE_FINDED);
        } else if (item->name_.IndexOf("ﾜｯﾍﾟﾝ") < 0) {  // not shown
            if (item->saleShop_ == -1) {
                App().store_->Add(*item, 1);
            } else {
                item->AddShopSale(false, 1);
            }
        }
    }
    // All four windows are pushed in one go, so that the items sorted above can be read wherever
    // they ended up. Only the result of the last Push is returned.
    form.Push(StoreWindow(1));
    form.Push(Window(TYPE_ITEM_SHOP));
    form.Push(Window(TYPE_TREASURE_SHOP));
    return form.Push(Window(TYPE_LABORATORY));
}

std::optional<bool> CheckLimitedLotteries(DebugForm& form) {
    // Read once, so that all the lotteries share exactly the same start and end.
    const int64_t now = app::GetTimeMillis();
    for (const Ref<LimitedLotteryData>& lot : App().limitedLotData_) {
        // Lotteries with a startDay_ of -1 keep their dates and stay as they are.
        if (!lot || lot->startDay_ == -1) continue;
        lot->startDate_ = now;
        lot->lastDate_ = now + WEEK_MILLIS;
        lot->shown_ = true;
    }
    return form.Push(Window(TYPE_LOTTERY));
}

std::optional<bool> CheckRaces(DebugForm& form) {
    app::On(app::FLAG_GRANDPRIX | app::FLAG_RIVAL);
    FindAll(App().entryData_);
    const Ref<SubForm> window = Window(TYPE_ENTRY_LIST);
    // Set on the window before it is pushed, which is why the window is not made inside the Push
    // call.
    window->ltCheck_ = true;
    return form.Push(window);
}

/// Guards against a crash on tables without a circuit, which leave no first entry to show: the row does nothing.
std::optional<bool> CheckCircuits(DebugForm& form) {
    if (form.circuitList_.Length() == 0) return std::nullopt;
    const Ref<CircuitData> circuit = App().circuitData_[form.circuitList_[0]];
    // A new entry is built for the window, so the type and circuit set below do not belong to a
    // race from the table.
    const Ref<EntryData> entry = Make<EntryData>();
    entry->type_ = EntryData::TYPE_FREE;
    // The first grand prix lends its circuit rows as a pattern; then only the circuit id in row 0
    // is replaced by that of the first listed circuit.
    entry->circuits_ = Util::ArrayCopy(App().entryData_[EntryData::ID_FIRST_GP]->circuits_);
    entry->circuits_[0][EntryData::CIRCUIT_ID] = circuit->id_;
    const Ref<SubForm> window = Window(TYPE_CIRCUIT_INFO, form.circuitList_);
    window->entry_ = entry;
    window->circuit_ = circuit;
    window->ltCheck_ = true;
    return form.Push(window);
}

// Lists just the chips that have an explanation to read, in the order of their sort_ value.
std::optional<bool> CheckChips(DebugForm& form) {
    std::vector<int> ids;
    for (const Ref<ChipModel>& model : App().chipModels_) {
        if (model && !model->explain_.IsNullOrEmpty()) ids.push_back(model->id_);
    }
    // Stable, so chips with equal sort_ keep their table order: ids 1, 2, 3 with sort_ 5, 2, 5
    // become 2, 1, 3. The lambda uses ids as indexes, so a model's id_ must equal its slot in
    // chipModels_.
    std::ranges::stable_sort(ids,
                             [](int x, int y) { return App().chipModels_[x]->sort_ < App().chipModels_[y]->sort_; });
    return form.Push(Window(TYPE_BUILD_INFO, Array<int>::From(ids)));
}

std::optional<bool> ShowPopup(DebugForm& form) {
    // Messages still waiting are dropped first, so the chosen one does not mix with those of
    // earlier presses.
    app::ClearPopupMessages();
    app::AddPopupMessage(0, At(DebugForm::POPUPMESSAGES, form.popupIndex_));
    return std::nullopt;
}

/// Guards against a crash on a base without a publicity sign, which the row would show: it then does nothing.
std::optional<bool> CheckSponsors(DebugForm& form) {
    const Ref<Map>& base = App().mapFactory_;
    // The order matters: each test relies on the one before it, and the length test comes before
    // the sign slot is read below.
    if (!base || !base->modelBuildings_ || base->modelBuildings_.Length() <= app::CHIP_PUBLICITY) return std::nullopt;
    const Vector<Ref<Building>>& signs = base->modelBuildings_[app::CHIP_PUBLICITY];
    if (signs.Size() == 0) return std::nullopt;
    const Ref<Building> sign = signs[0];
    // This is the real building on the base, not a copy, so the sponsor it had is overwritten and
    // not restored here.
    sign->sponsor_ = -1;
    const Ref<SubForm> window = Window(TYPE_SPONSOR_CONTRACT, AllIds(App().sponsorData_));
    window->building_ = sign;
    return form.Push(window);
}

}  // namespace

// A row without anything to choose has nullptr for its text and cursor functions. The short
// actions wrap their result in std::optional<bool>, to return the same type as the named ones.
std::vector<DebugRow> TextCheckRows() {
    return {
        {"LTﾁｪｯｸ 会話", [](DebugForm& f) { return CountText(f.talkIndex_, App().talks_); },
         [](DebugForm& f, DebugKeys k) { f.talkIndex_ = Cycle(f.talkIndex_, App().talks_.Length(), k); },
         [](DebugForm& f) { return std::optional<bool>(f.Push(SubForm::MakeTalkForm(f.talkIndex_, nullptr))); }},
        {"LTﾁｪｯｸ ﾆｭｰｽ", [](DebugForm& f) { return CountText(f.newsIndex_, App().newsTexts_); },
         [](DebugForm& f, DebugKeys k) { f.newsIndex_ = Cycle(f.newsIndex_, App().newsTexts_.Length(), k); },
         [](DebugForm& f) { return std::optional<bool>(f.Push(SubForm::MakeNews(f.newsIndex_, nullptr))); }},
        {"LTﾁｪｯｸ ｲﾍﾞﾝﾄﾒｯｾｰｼﾞ", [](DebugForm& f) { return CountText(f.evtIndex_, App().eventMsgs_); },
         [](DebugForm& f, DebugKeys k) { f.evtIndex_ = Cycle(f.evtIndex_, App().eventMsgs_.Length(), k); },
         ShowEventMessage},
        {"LTﾁｪｯｸ ｷｬﾗｸﾀ.A", nullptr, nullptr, CheckCharactersA},
        {"LTﾁｪｯｸ ｷｬﾗｸﾀ.B", CharactersBText, CycleCharactersB, TalkCharactersB},
        {"LTﾁｪｯｸ 車種", nullptr, nullptr,
         [](DebugForm& f) { return std::optional<bool>(f.Push(Window(TYPE_MODELCAR_INFO, AllIds(App().carData_)))); }},
        {"LTﾁｪｯｸ ﾎﾞﾃﾞｨｽﾀｲﾙ", nullptr, nullptr, CheckBodyStyles},
        {"LTﾁｪｯｸ ﾊﾟｰﾂ", nullptr, nullptr, CheckParts},
        {"LTﾁｪｯｸ ｱｲﾃﾑ", nullptr, nullptr, CheckItems},
        {"LTﾁｪｯｸ 限定くじ", nullptr, nullptr, CheckLimitedLotteries},
        {"LTﾁｪｯｸ 駆動方式", nullptr, nullptr,
         [](DebugForm& f) {
             // The drives are marked before the window is made, so that it opens on the changed
             // table. The license and technology rows keep the same order.
             FindAll(App().driveData_);
             return std::optional<bool>(f.Push(Window(TYPE_CREATE_CAR)));
         }},
        {"LTﾁｪｯｸ ライセンス", nullptr, nullptr,
         [](DebugForm& f) {
             FindAll(App().licenseData_);
             return std::optional<bool>(f.Push(Window(TYPE_LICENSE)));
         }},
        {"LTﾁｪｯｸ レース", nullptr, nullptr, CheckRaces},
        {"LTﾁｪｯｸ サーキット", nullptr, nullptr, CheckCircuits},
        {"LTﾁｪｯｸ チップ", nullptr, nullptr, CheckChips},
        {"LTﾁｪｯｸ ヒント", nullptr, nullptr,
         [](DebugForm& f) { return std::optional<bool>(f.Push(Window(TYPE_LT_002))); }},
        {"LTﾁｪｯｸ ﾃｸﾉﾛｼﾞｰ", nullptr, nullptr,
         [](DebugForm& f) {
             FindAll(App().technologyData_);
             return std::optional<bool>(f.Push(Window(TYPE_TECHNOLOGY)));
         }},
        // These rows are the way to the remarks and balloon windows, which nothing else in the game opens.
        {"LTﾁｪｯｸ PHASE_STR", nullptr, nullptr,
         [](DebugForm& f) { return std::optional<bool>(f.Push(Window(TYPE_LT_003))); }},
        {"LTﾁｪｯｸ FUKIDASHITEXT", nullptr, nullptr,
         [](DebugForm& f) { return std::optional<bool>(f.Push(Window(TYPE_LT_004))); }},
        {"LTﾁｪｯｸ ポップアップ", [](DebugForm& f) { return Concat(f.popupIndex_ + 1, "/", 18); },
         [](DebugForm& f, DebugKeys k) {
             f.popupIndex_ = Cycle(f.popupIndex_, static_cast<int>(DebugForm::POPUPMESSAGES.size()), k);
         },
         ShowPopup},
        {"LTﾁｪｯｸ スポンサー", nullptr, nullptr, CheckSponsors},
    };
}

}  // namespace game
