/*
 * Checks the warehouse of parts and kits, and the packs that refer to things in it, on a game
 * state built in memory. The fixture offers a dear and a cheap part model, and moves a clock by
 * hand so that the loss of surplus parts can be timed to the millisecond. The save tests write
 * packs and store to bytes, read them back between BeginDeserialize and EndDeserialize, and
 * compare both the bytes and the things found again. The remaining tests cover money as a counter,
 * merged table rows and the level records.
 */
#include "game/core/store.h"

#include <limits>

#include "framework/io/stream_util.h"
#include "game/cars/data_table.h"
#include "game/cars/garage.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/screen/popup_messages.h"
#include "runtime/clock.h"
#include "support/game_state.h"

namespace game {
namespace {

// The two models differ in value, 9 against 1, so a test can tell which part is given up first.
// Model 0 also sorts ahead of model 1.
class Warehouse : public test::GameState {
protected:
    static constexpr int64_t HOUR = 3'600'000;

    Store& store_ = Store::GetInstance();
    const Ref<PartsData> dear_ = AddPartsModel({.id = 0, .value = 9});
    const Ref<PartsData> cheap_ = AddPartsModel({.id = 1, .value = 1});

    // Fills with the dear model only, so that a cheap part added by a test is the cheapest in
    // stock.
    void Fill(int count) const {
        for (int added = 0; added < count; added++) {
            AddParts(dear_);
        }
    }

    // The store notices the new time in its Update, so both steps belong together. A negative step
    // sets the date back.
    void Wait(int64_t millis) const {
        Clock::Advance(millis);
        store_.Update();
    }
};

// The parts go in almost in reverse of the expected order. The cheap model ends last, the part of
// level 2 follows its two equals of lower level, and those two keep the order in which they were
// added: places 0 to 3.
TEST_F(Warehouse, SortsByModelAndLevelAndKeepsTies) {
    const Ref<Parts> last = AddParts(cheap_);
    const Ref<Parts> seasoned = AddParts(dear_);
    seasoned->level_ = 2;
    const Ref<Parts> first = AddParts(dear_);
    const Ref<Parts> second = AddParts(dear_);
    int position = 0;
    for (const Ref<Parts>& parts : {first, second, seasoned, last}) {
        EXPECT_EQ(store_.Search(*parts), position++);
    }
}

// The eleventh part starts the countdown of 24 hours. Five hours later 19 are left, and going back
// three does not raise that to 22. Removing the extra part brings the full 24 back.
TEST_F(Warehouse, MakingRoomResetsTheOverflowClockAndSettingTheDateBackDoesNot) {
    Fill(10);
    const Ref<Parts> extra = AddParts(cheap_);
    Wait(5 * HOUR);
    Wait(-3 * HOUR);
    EXPECT_EQ(store_.GetCollectTime(), 19 * HOUR);
    store_.Sub(extra);
    EXPECT_EQ(store_.GetCollectTime(), 24 * HOUR);
}

// Nine dear parts and two cheap ones are one too many. The lock spares the first cheap part, so
// the second goes, at exactly 24 hours and not a millisecond earlier, with one message.
TEST_F(Warehouse, AfterADayTheCheapestUnlockedExcessIsLost) {
    Fill(9);
    const Ref<Parts> locked = AddParts(cheap_);
    locked->lock_ = true;
    const Ref<Parts> doomed = AddParts(cheap_);
    Wait(24 * HOUR - 1);
    EXPECT_EQ(store_.GetTotal(), 11);
    Wait(1);
    EXPECT_EQ(store_.GetTotal(), 10);
    EXPECT_EQ(store_.Search(*doomed), -1);
    EXPECT_EQ(App().popupMessages_.Size(), 1);
}

// 3,000,000,000 is above the largest int, 2,147,483,647, and has to be capped instead of wrapping
// to a negative number.
TEST_F(Warehouse, AFortuneBeyondAnIntCountsAsTheLargestInt) {
    SaveLong(SAVEL_MONEY) = 3'000'000'000;
    EXPECT_EQ(GetCounterStock(ItemData::ID_MONEY), std::numeric_limits<int>::max());
    SaveLong(SAVEL_MONEY) = 1234;
    EXPECT_EQ(GetCounterStock(ItemData::ID_MONEY), 1234);
}

// The first car only takes place 0 of the garage, so that the car under test is not found by a
// zero that was never really read.
TEST_F(Warehouse, SavedPacksFindTheirThingsAgain) {
    const Ref<CarData> body = AddBody({});
    AddCar(*body);
    const Ref<Car> car = AddCar(*body);
    const Ref<CarKit> kit = Make<CarKit>(*car);
    car->parts_[3] = Make<Parts>(dear_, nullptr);
    AddParts(dear_);
    const Ref<Parts> stocked = AddParts(cheap_);
    store_.kits_.Add(Make<DataPack>(kit));
    const Array<Ref<DataPack>> packs{
        Make<DataPack>(stocked),
        Make<DataPack>(car->parts_[3]),
        Make<DataPack>(car),
        Make<DataPack>(kit),
        Make<DataPack>(Make<Parts>(cheap_, nullptr)),
        Make<DataPack>(body)->SetOption(5)->SetOptionLong(6, 7),
        Make<DataPack>(42),
        Make<DataPack>(Ref<Car>()),
        Make<DataPack>()->SetNum(3),
    };
    // The packs are written ahead of the store, so on reading, a pack that refers to the stock
    // comes before the stock itself exists. Such references can be settled only once the store has
    // been read, by EndDeserialize.
    const auto save = [&](OutputStream& os) {
        for (const Ref<DataPack>& pack : packs) {
            pack->Serialize(os, true);
        }
        store_.Serialize(os);
    };
    const Bytes saved = Written(save);

    DataPack::BeginDeserialize();
    ReadAll(saved, [&](InputStream& in) {
        for (Ref<DataPack>& pack : packs) {
            pack = Make<DataPack>();
            pack->Deserialize(in);
        }
        store_.Deserialize(in);
    });
    DataPack::EndDeserialize();

    // The lambda looks at the packs and the store when it runs, so this second call writes what
    // was loaded. For the packs with options, with a null car and with nothing, this comparison is
    // the only check.
    EXPECT_TRUE(Written(save).SameElements(saved));
    EXPECT_TRUE(DataPack::Equals(packs[0], store_.stock_[1]));
    // Reading the store makes new parts, so the pack must hold the new one at place 1 and not the
    // old object. The garage is not read again, which is why the fitted part and the car below are
    // still the same objects.
    EXPECT_FALSE(packs[0]->Holds(*stocked));
    EXPECT_EQ(packs[1]->Get<Parts>(), car->parts_[3]);
    EXPECT_EQ(packs[2]->Get<Car>(), car);
    EXPECT_TRUE(DataPack::Equals(packs[3], store_.kits_[0]));
    EXPECT_EQ(packs[3]->Get<CarData>(), body);
    EXPECT_FALSE(packs[3]->Get<Car>());
    // This part lay neither in the stock nor on a car, so it is recognised by its model.
    EXPECT_EQ(packs[4]->Get<PartsData>(), cheap_);
    EXPECT_EQ(packs[6]->Get<int>(), 42);
    EXPECT_TRUE(DataPack::Equals(packs[6], Make<DataPack>(42)));
}

TEST_F(Warehouse, PacksOfOneIntegerHoldTheSameThing) {
    EXPECT_TRUE(DataPack::Equals(Make<DataPack>(42), Make<DataPack>(42)));
    EXPECT_FALSE(DataPack::Equals(Make<DataPack>(42), Make<DataPack>(43)));
    EXPECT_FALSE(DataPack::Equals(Make<DataPack>(42), nullptr));
}

TEST_F(Warehouse, APackWhoseThingIsGoneHasNoName) {
    EXPECT_EQ(Make<DataPack>(Ref<Car>())->GetName(), "");
    EXPECT_EQ(Make<DataPack>(Ref<ItemData>())->GetName(), "");
    EXPECT_EQ(Make<DataPack>()->GetName(), "");
}

TEST_F(Warehouse, PackRecordsLayOutTheirFieldsByteForByte) {
    using namespace StreamUtil;
    const Ref<CarData> body = AddBody({});
    AddCar(*body);
    const Ref<Car> second = AddCar(*body);
    second->parts_[3] = Make<Parts>(dear_, nullptr);
    const auto record = [](int kind, int num, std::initializer_list<int> rest) {
        return Written([&](OutputStream& os) {
            WriteByte(os, kind);
            WriteInt(os, num);
            for (const int value : rest) {
                WriteInt(os, value);
            }
        });
    };
    // The integer pack in bytes: kind, number 1, a 1 ahead of the single option 5, a 255, and last
    // the value 7.
    const auto withOptions = Written([](OutputStream& os) {
        WriteByte(os, DataPack::TYPE_INTEGER);
        WriteInt(os, 1);
        WriteByte(os, 1);
        WriteInt(os, 5);
        WriteByte(os, 255);
        WriteInt(os, 7);
    });
    struct Case {
        Ref<DataPack> pack;
        Bytes expected;
    };
    const Case cases[] = {
        {Make<DataPack>()->SetNum(4), record(-1, 4, {})},
        {Make<DataPack>(7)->SetOption(5), withOptions},
    };
    for (const Case& test : cases) {
        EXPECT_TRUE(Written([&](OutputStream& os) { test.pack->Serialize(os, true); }).SameElements(test.expected));
    }
    const Bytes onCar = Written([&](OutputStream& os) { Make<DataPack>(second->parts_[3])->Serialize(os, true); });
    // Three ints of four bytes end the record: -10 for a car's slot, then car 1 and slot 3.
    const Bytes tail = Bytes::From(onCar.Span(onCar.Length() - 12, 12));
    EXPECT_TRUE(tail.SameElements(Written([](OutputStream& os) {
        WriteInt(os, -10);
        WriteInt(os, 1);
        WriteInt(os, 3);
    })));

    // A reference to a car's slot is followed by the car and the slot, whatever the kind: the reader takes both.
    const Bytes odd = Written([](OutputStream& os) {
        WriteByte(os, DataPack::TYPE_CAR);
        WriteInt(os, 1);
        WriteByte(os, 255);
        WriteByte(os, 255);
        WriteInt(os, -10);
        WriteInt(os, 1);
        WriteInt(os, 3);
        WriteByte(os, DataPack::TYPE_NONE);
        WriteInt(os, 9);
    });
    // If the first read left the car and slot behind, this second pack would start in the middle
    // of them and not come out as an empty pack with number 9.
    const auto next = Make<DataPack>();
    DataPack::BeginDeserialize();
    ReadAll(odd, [&](InputStream& in) {
        Make<DataPack>()->Deserialize(in);
        next->Deserialize(in);
    });
    DataPack::BeginDeserialize();
    EXPECT_EQ(next->type_, DataPack::TYPE_NONE);
    EXPECT_EQ(next->num_, 9);
}

TEST_F(Warehouse, AnOldSaveKeptItsKitsInTheStock) {
    AddParts(dear_);
    store_.stock_.Add(Make<DataPack>(Make<CarKit>(*AddCar(*AddBody({})))));
    const Bytes saved = Written([&](OutputStream& os) { store_.Serialize(os); });
    // No kits are listed, so the store's record ends with just their count, two bytes long.
    // Cutting it off gives the layout of version 10, from which the reader has to move the kit out
    // of the stock.
    const Bytes withoutKitCount = Bytes::From(saved.Span(0, saved.Length() - 2));

    SaveInt(SAVEI_SAVEDATA_VERSION) = 10;
    ReadAll(withoutKitCount, [&](InputStream& in) { store_.Deserialize(in); });
    EXPECT_EQ(store_.GetTotal(), 1);
    EXPECT_EQ(store_.kits_.Size(), 1);
}

// The two packs of the cheap model end up sharing one row, so three packs give two rows.
TEST_F(Warehouse, MergedRowsKeepTheirPlaces) {
    DataTable shown(0, {Make<DataPack>(dear_)});
    shown.Merge(Make<DataTable>(0, Array<Ref<DataPack>>{Make<DataPack>(cheap_), Make<DataPack>(cheap_)}));
    ASSERT_EQ(shown.List.Size(), 2);
    EXPECT_EQ(shown.List[0]->num_, 0);
    EXPECT_EQ(shown.List[1]->num_, 2);
}

// The kit of level 7 in the stock beats the car's 4, while the kit of level 9 in the separate kit
// list is not counted. For parts, the fitted one of level 6 counts as well as the stocked one of
// level 3, each for its own type.
TEST_F(Warehouse, LevelRecordsFollowTheGarageAndTheStockAndNeverFall) {
    const Ref<CarData> body = AddBody({});
    const Ref<Car> car = AddCar(*body);
    car->level_ = 4;
    car->parts_[0] = Make<Parts>(dear_, nullptr);
    car->parts_[0]->level_ = 6;
    const Ref<PartsData> other = AddPartsModel({.id = 2, .type = 1});
    AddParts(other)->level_ = 3;
    const Ref<CarKit> stocked = Make<CarKit>(*car);
    stocked->level_ = 7;
    store_.stock_.Add(Make<DataPack>(stocked));
    const Ref<CarKit> listed = Make<CarKit>(*car);
    listed->level_ = 9;
    store_.kits_.Add(Make<DataPack>(listed));

    app::UpdateLevelHigh();
    EXPECT_EQ(body->GetBodyStyle()->levelHigh_, 7);
    EXPECT_EQ(dear_->GetPartsType()->levelHigh_, 6);
    EXPECT_EQ(other->GetPartsType()->levelHigh_, 3);

    car->level_ = 1;
    app::UpdateLevelHigh();
    EXPECT_EQ(body->GetBodyStyle()->levelHigh_, 7);
}

}  // namespace
}  // namespace game
