// The snapshot from which a race is run again.
#include <functional>
#include <utility>

#include "game/calendar/entry_record.h"
#include "game/core/car.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/event_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/util.h"
#include "game/race/race_flow.h"
#include "game/staff/delay_event.h"
#include "game/staff/delayed_scripts.h"
#include "game/staff/economy.h"
#include "game/staff/staff.h"

namespace game {

struct RaceForm::Backup {
    /// Remembers the present value of each of `owner`'s fields.
    template <class Owner, class... Field>
    void Keep(const Ref<Owner>& owner, Field Owner::*... fields) {
        (undo.push_back([owner, fields, value = Copy((*owner).*fields)] { (*owner).*fields = Copy(value); }), ...);
    }

    static int Copy(int value) { return value; }

    template <class T>
    static Array<T> Copy(const Array<T>& values) {
        return Util::ArrayCopy(values);
    }

    int popupMessages = App().popupMessages_.Size();
    int popupScripts = App().popupScriptBuffer_.Size();
    int audienceGifts = App().audienceGifts_.Size();
    int64_t money = SaveLong(SAVEL_MONEY);
    int64_t prize = SaveLong(SAVEL_PRIZE);
    int points = app::GetPoint();
    int fuel = app::GetFuel();
    int nitro = app::GetNitro();
    Array<int> eventNum = App().eventNum_.Clone();
    std::vector<std::function<void()>> undo;
};

namespace {

template <class T>
void CutBack(const Vector<T>& list, int size) {
    if (list.Size() > size) list.SetSize(size);
}

/// The events stay counted, so that no tutorial repeats; only what they left pending goes.
void DropDelayedParts(const Array<int>& countsBefore) {
    for (int event = 0; event < countsBefore.Length(); event++) {
        if (App().eventNum_[event] == countsBefore[event]) continue;
        const Script& script = App().eventData_[event]->execsScript_;
        std::erase_if(App().delayEvents_.List(),
                      [&script](const Ref<DelayEvent>& part) { return app::GetDelayScript(part->delayId_) == script; });
    }
}

}  // namespace

// Each value is kept with the object that it was read from, so that a restore puts it back there even when a list
// has changed its order since, where values read back by position would land on another person or car.
void RaceForm::backup() {
    backups_ = Make<Backup>();
    for (const Ref<Character>& member : app::GetGroupMembers()) {
        backups_->Keep(member, &Character::exp_, &Character::level_, &Character::prizeTotal_, &Character::energy_,
                       &Character::auraLevel_, &Character::status_, &Character::lastPutSkillTime_);
    }
    for (const Ref<Car>& car : playerCars_) {
        backups_->Keep(car, &Car::state_, &Car::level_, &Car::exp_, &Car::durability_, &Car::analyzeData_, &Car::nitro_,
                       &Car::kers_, &Car::speck_, &Car::driveBonus_);
    }
    for (const int id : audiences_) {
        if (id < AUDIENCE_SPONSOR) {
            backups_->Keep(App().characters_[id], &Character::fanGauge_, &Character::fans_);
        } else {
            backups_->Keep(App().sponsorData_[id - AUDIENCE_SPONSOR], &SponsorData::attention_,
                           &SponsorData::satisfaction_);
        }
    }
    backups_->Keep(entry_->record_, &EntryRecord::progress_, &EntryRecord::temas_);
}

/// The snapshot is used up, so that one backup serves one restore: another restore before the next backup finds none
/// and throws, as a queue read dry would.
void RaceForm::restore() {
    const Ref<Backup> taken = std::exchange(backups_, nullptr);
    if (!taken) throw InvalidOperationException("The race has no snapshot to restore.");
    const Backup& before = *taken;
    CutBack(App().popupMessages_, before.popupMessages);
    CutBack(App().popupScriptBuffer_, before.popupScripts);
    CutBack(App().audienceGifts_, before.audienceGifts);
    SaveLong(SAVEL_MONEY) = before.money;
    SaveLong(SAVEL_PRIZE) = before.prize;
    // These only add: what has been gained in the race stays.
    app::AddPoint(before.points - app::GetPoint());
    app::AddFuel(before.fuel - app::GetFuel());
    app::AddNitro(before.nitro - app::GetNitro());
    for (const std::function<void()>& undo : before.undo) {
        undo();
    }
    DropDelayedParts(before.eventNum);
}

}  // namespace game
