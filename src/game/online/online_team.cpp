/*
 * Builds a rival team and converts it between its four forms: a row of the team table, a text
 * snapshot in a server record, a binary upload, and the save. A table team is rebuilt from its row
 * by `Set`, so its save holds little more than the row's id, while other teams are stored with
 * their owner and car. The text snapshot is checked cell by cell and refused by exception. Loading
 * a save takes two steps, because the driver is stored as an id that `DeserializeFinal` looks up
 * once the characters are there.
 */
#include "game/online/online_team.h"

#include "framework/base/boxed.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/string_util.h"
#include "framework/io/stream_util.h"
#include "framework/text/text_util.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/owner.h"
#include "game/core/records/character.h"
#include "game/core/records/online_team_data.h"
#include "game/core/stored_ids.h"
#include "game/online/received_text.h"
#include "game/online/team_look.h"
#include "service/game_data_record.h"

namespace game {
namespace {

using namespace StreamUtil;

// In a save it stands for a team without a table row or without a driver. In a snapshot it is the
// lowest drive accepted.
constexpr int NO_ID = -1;
constexpr int FOREIGN_TEAM = -1;
/// Older saves hold neither money nor grain.
constexpr int FIRST_VERSION_WITH_STOCKS = 3;

/// A snapshot is another player's upload: a value outside the tables (a colour, a look, a drive, a skill, more specs
/// than the car has) is refused here, where read as it stands it would index past a table when the team is drawn or
/// raced.
void Require(bool sound) {
    if (!sound) throw FormatException("malformed team snapshot");
}

int IntCell(const Array<String>& cells, int index) {
    // A line with too few cells is refused here instead of being read past its end.
    Require(index < cells.Length());
    return JInteger::ParseInt(cells[index]);
}

template <class... Values>
String Pack(const Values&... values) {
    // `Pack(1, 2, 3)` gives "1,2,3", which the readers take apart again at the commas.
    return StringUtil::Join(",", values...);
}

/// The name is another player's text: a "," "|" or line feed in it would cut the snapshot's lines and cells, and the
/// rest of the team would be read from the wrong places.
String WithoutSeparators(const String& name) {
    // The full-width forms look much the same to the player but split nothing: "A,B" stays one
    // cell as "A，B".
    return name.Replace(u',', u'，').Replace(u'|', u'｜').Replace(u'\n', u' ');
}

// These are computed values, not a copy of `speck_`. They travel in the snapshot, which is why
// `UnpackInfo` can take the car's specs as they arrive without computing them again.
Array<int> EffectiveSpecks(const Car& car) {
    const Array<int> specks(car.speck_.Length());
    for (int id = 0; id < specks.Length(); id++) {
        specks[id] = car.GetSpeck(id, true, true);
    }
    return specks;
}

/// The driver whose body every visitor of that gender borrows.
Ref<Character> FindBodyDonor(int gender) {
    // The list can have empty places. The first match wins, and finding none throws, so callers
    // may use the result without a null test.
    for (const Ref<Character>& person : App().characters_) {
        if (person && person->Check(Character::FLAG_DRIVER) && person->Check(Character::FLAG_BASE) &&
            person->gender_ == gender) {
            return person;
        }
    }
    throw InvalidOperationException("no base driver of that gender");
}

}  // namespace

OnlineTeam::OnlineTeam(int friendId, String name, int leaguePoint, int color, Ref<Owner> owner, Ref<Car> car,
                       Ref<Character> driver, const Array<int>& simulator)
    : name_(std::move(name)),
      owner_(std::move(owner)),
      color_(color),
      friendId_(friendId),
      leaguePoint_(leaguePoint),
      driver_(std::move(driver)),
      car_(std::move(car)) {
    // Without a simulator array the member keeps its initial values. `data_` stays null on this
    // path, which makes `NewGame` do nothing and `Serialize` write the team in full.
    if (simulator) simulator_ = simulator;
}

// Another player chose the name, here and in the snapshot: markup in it would be laid out wherever the name is shown,
// and could colour the screen or call up pictures.
OnlineTeam::OnlineTeam(const GameDataRecord& record)
    : name_(WithoutTags(record.GetString("t_user.name"))),
      friendId_(record.GetFriendId()),
      league_(record.GetInteger("league")),
      leaguePoint_(record.GetInteger("v0")),
      grain_(std::max(record.GetInteger("grain"), 0)),
      money_(std::max<int64_t>(record.GetValue("money"), 0)) {
    // Runs last, so the name and league points in the snapshot's "cm" line replace those of the
    // record's columns. A malformed snapshot throws out of the constructor and leaves no
    // half-built team behind.
    UnpackInfo(record.GetString("s_info"));
}

void OnlineTeam::Set(Ref<OnlineTeamData> data) {
    // Looked up before anything is assigned: if it throws, the team is still as it was. It also
    // has to read `data` before the move.
    const Ref<Character> donor = FindBodyDonor(data->ownerGender_);
    data_ = std::move(data);
    name_ = data_->name_;
    color_ = data_->color_;
    owner_ = Make<Owner>(data_->ownerGender_, data_->ownerHead_, data_->ownerCareer_);
    friendId_ = NO_FRIEND_ID;
    NewGame();

    // `MakeOwnerDriver` reads `name_` and `owner_`, so both must be set by now.
    driver_ = MakeOwnerDriver(*donor);
    driver_->NewGame();

    car_ = Make<Car>(FOREIGN_TEAM, NO_ID, data_->carId_, data_->carDrive_);
    car_->color_ = color_;
    for (int id = 0; id < CarData::SPECK_END; id++) {
        car_->speck_[id] = car_->GetData()->GetSpeck(id, nullptr, false, true);
    }
    car_->durability_ = car_->GetDurabilityMax();
    car_->SetLevel(data_->carLevel_);
    // Taken last, when the car already has its specs and level.
    carSpeck_ = EffectiveSpecks(*car_);
}

void OnlineTeam::NewGame() {
    // Only a table team has starting values to return to; other teams keep their points and
    // stocks.
    if (!data_) return;
    league_ = 0;
    leaguePoint_ = data_->leaguePoint_;
    money_ = 0;
    grain_ = 0;
}

// Name, gender and head come from this team, the body from the donor. The body is cloned so that a
// change to this driver cannot reach the character it was borrowed from.
Ref<Character> OnlineTeam::MakeOwnerDriver(const Character& donor) const {
    const auto driver = Make<Character>();
    driver->name_ = name_;
    driver->gender_ = owner_->gender_;
    driver->head_ = owner_->head_;
    driver->body_ = donor.body_.Clone();
    driver->talk_ = -1;
    if (driver->gender_ == Character::GENDER_FEMALE) driver->headHeight_ = -1;
    return driver;
}

// Writes one line per tag, with "|" between its parts and "," between cells. Owner, car and driver
// must all be set. The order of the lines matters to the reader: "cm" gives the name that the
// driver made by "ow" copies, and "dr" fills that driver.
String OnlineTeam::PackInfo() const {
    std::vector<int> skills;
    for (int skill = 0; skill < driver_->skillLevels_.Length(); skill++) {
        const int level = driver_->skillLevels_[skill];
        // Only learned skills are written, as pairs of id and level: levels 0, 2, 0, 5 become
        // "1,2,3,5".
        if (level > 0) skills.insert(skills.end(), {skill, level});
    }
    return Concat("cm|", WithoutSeparators(name_), ",", Pack(color_, leaguePoint_),                        //
                  "\now|", Pack(owner_->gender_, owner_->head_, owner_->career_),                          //
                  "\ndr|", Pack(driver_->status_.Span().first(Character::STATUS_END)), "|", Pack(skills),  //
                  "\nca|", Pack(car_->base_, car_->drive_, car_->color_, car_->grade_, car_->level_),      //
                  "|", Pack(EffectiveSpecks(*car_)),                                                       //
                  "\nsim|", Pack(simulator_));
}

void OnlineTeam::UnpackInfo(const String& info) {
    Require(!info.IsNull());
    // Nothing of an earlier snapshot stays: a caller only ever reads one into a new team.
    driver_ = nullptr;
    car_ = nullptr;
    for (const String& line : info.Split(u'\n')) {
        const Array<String> parts = line.Split(u'|');
        // "ca|4,1,2,0,3|10,20" gives the tag, five cells and the list "10,20". A line without a
        // second part is skipped; one without a third passes a null list, which the driver and car
        // readers refuse.
        if (parts.Length() >= 2) UnpackLine(parts[0], parts[1].Split(u','), parts.Length() > 2 ? parts[2] : nullptr);
    }
    // A snapshot without a driver is refused: a team without one would fail when it is raced or drawn.
    Require(driver_ && car_);
    // A clone, so that later changes to the car's own specs leave this copy alone.
    carSpeck_ = car_->speck_.Clone();
}

// A tag that is not known here is ignored. Members are assigned before they are checked, which is
// harmless to callers because a refused snapshot ends the construction of the team.
void OnlineTeam::UnpackLine(const String& tag, const Array<String>& cells, const String& list) {
    if (tag == "cm") {
        name_ = WithoutTags(cells[0]);  // Another player's choice, as in the record's name column.
        color_ = IntCell(cells, 1);
        leaguePoint_ = IntCell(cells, 2);
        Require(IsKnownTeamColor(color_));
    } else if (tag == "ow") {
        owner_ = Make<Owner>(IntCell(cells, 0), IntCell(cells, 1), IntCell(cells, 2));
        // Checked before the owner's gender is used to find a donor.
        Require(IsKnownLook(*owner_));
        driver_ = MakeOwnerDriver(*FindBodyDonor(owner_->gender_));
        driver_->type_ = Character::TYPE_CREATE;
        driver_->flag_ = Character::FLAG_DRIVER;
        driver_->NewGame();
    } else if (tag == "dr") {
        UnpackDriver(cells, list);
    } else if (tag == "ca") {
        UnpackCar(cells, list);
    } else if (tag == "sim") {
        // Read leniently, unlike the other lines: surplus cells are ignored, text that is no
        // number counts as 0, and roads without a cell keep their value.
        for (int road = 0; road < std::min(ROAD_END, cells.Length()); road++) {
            simulator_[road] = text_util::TryParseInt(cells[road]).value_or(0);
        }
    }
}

void OnlineTeam::UnpackDriver(const Array<String>& statuses, const String& skills) {
    // The driver exists only after an "ow" line, so a "dr" line that comes first is refused.
    Require(driver_ && !skills.IsNull());
    for (int status = 0; status < Character::STATUS_END; status++) {
        driver_->status_[status] = IntCell(statuses, status);
    }
    // Empty entries are dropped, so a driver without skills, packed as an empty list, gives no
    // pairs.
    const Array<String> pairs = StringUtil::Split(skills, ",", true);
    for (int i = 0; i < pairs.Length(); i += 2) {
        const int skill = IntCell(pairs, i);
        // An odd list such as "1,2,3" is refused here, where skill 3 has no level.
        const int level = IntCell(pairs, i + 1);
        // The id must lie within the driver's skills and also have a row in the skill table, which
        // may have gaps.
        Require(skill >= 0 && skill < driver_->skillLevels_.Length() && App().skillData_[skill]);
        driver_->skillLevels_[skill] = level;
    }
}

void OnlineTeam::UnpackCar(const Array<String>& cells, const String& specks) {
    // The cells follow the order of `PackInfo`: body, drive, colour, grade, level. The drive
    // therefore sits between body and colour and is checked by itself, with -1 allowed.
    const CarLook look{.body = IntCell(cells, 0), .color = IntCell(cells, 2), .grade = IntCell(cells, 3)};
    const int drive = IntCell(cells, 1);
    Require(IsKnownLook(look) && drive >= NO_ID && drive < App().driveData_.Length() && !specks.IsNull());

    car_ = Make<Car>(FOREIGN_TEAM, NO_ID, look.body, drive);
    car_->color_ = look.color;
    car_->SetGrade(look.grade);
    car_->SetLevel(IntCell(cells, 4));
    const Array<String> values = specks.Split(u',');
    // A shorter list is accepted, and the specs it does not reach keep what the new car gave them.
    // The specs are written after grade and level, so the uploaded values are the ones that stand.
    Require(values.Length() <= car_->speck_.Length());
    for (int id = 0; id < values.Length(); id++) {
        car_->speck_[id] = IntCell(values, id);
    }
    car_->ChangeState(Car::STATE_ONLINE);
}

// The three parts follow each other without tags, so `UnpackUpload` has to read them in this same
// order.
Bytes OnlineTeam::PackUpload(const Owner& owner, const Car& car, const Character& driver) {
    ByteArrayOutputStream os;
    owner.SerializeUpload(os);
    car.SerializeUpload(os);
    driver.SerializeUpload(os);
    return os.ToByteArray();
}

// Reads into the objects the team already has: owner, car and driver must exist before the call.
void OnlineTeam::UnpackUpload(const Bytes& data) {
    ByteArrayInputStream stream(data);
    owner_->DeserializeUpload(stream);
    car_->DeserializeUpload(stream);
    driver_->DeserializeUpload(stream);
    car_->ChangeState(Car::STATE_ONLINE);
}

void OnlineTeam::Serialize(OutputStream& os) const {
    // The row id comes first because it decides what follows. A table team skips the block below,
    // since `Set` can rebuild all of it from the row.
    WriteInt(os, data_ ? data_->id_ : NO_ID);
    if (!data_) {
        WriteString(os, name_);
        WriteInt(os, color_);
        WriteInt(os, friendId_);
        // Only the driver's id is stored here; the character itself is not written with the team.
        WriteInt(os, driver_ ? driver_->id_ : NO_ID);
        owner_->Serialize(os);
        car_->Serialize(os);
    }
    WriteInt(os, league_);
    WriteInt(os, leaguePoint_);
    WriteLong(os, money_);
    WriteInt(os, grain_);
    WriteLong(os, defensed_);
    WriteArray(os, carSpeck_);
}

void OnlineTeam::Deserialize(InputStream& stream) {
    // Cleared first, so that for a table team `DeserializeFinal` leaves the driver that `Set` has
    // made.
    deserialize_ = NO_ID;
    const int row = ReadInt(stream);
    if (row != NO_ID) data_ = App().onlineTeamData_[CheckStoredId("online team", row, App().onlineTeamData_)];
    if (data_) {
        // `Set` resets league, points and stocks through `NewGame`, so the stored values have to
        // be read after it.
        Set(data_);
    } else {
        name_ = ReadString(stream);
        color_ = ReadInt(stream);
        friendId_ = ReadInt(stream);
        deserialize_ = ReadInt(stream);
        owner_ = Make<Owner>();
        owner_->Deserialize(stream);
        car_ = Make<Car>();
        car_->Deserialize(stream);
        car_->ChangeState(Car::STATE_ONLINE);
    }
    league_ = ReadInt(stream);
    leaguePoint_ = ReadInt(stream);
    // The save's version must already be loaded. For version 2 neither value is in the stream, and
    // reading them would take the bytes of `defensed_` and what follows.
    if (SaveInt(SAVEI_SAVEDATA_VERSION) >= FIRST_VERSION_WITH_STOCKS) {
        money_ = ReadLong(stream);
        grain_ = ReadInt(stream);
    }
    defensed_ = ReadLong(stream);
    // Replaces the specs that `Set` computed for a table team.
    carSpeck_ = ReadArray<Array<int>>(stream);
}

void OnlineTeam::DeserializeFinal() {
    // Call it after the characters are loaded. An id past the end of the list leaves `driver_`
    // unchanged.
    if (deserialize_ != NO_ID && deserialize_ < App().characters_.Length()) driver_ = App().characters_[deserialize_];
}

}  // namespace game
