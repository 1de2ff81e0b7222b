/*
 * Keeps the player's friends, the minutes they played and the player's own play time. The `Cgi`
 * methods ask the server; `RefreshFriendList` fetches the lists, compares them with the saved
 * history, credits the minutes gained and then marks who has left. `Load` and `Write` move the
 * history and the new friends between the lists and the two blobs of `friSave_`, so the lists are
 * what counts while the game runs. Most requests about a person need a registered nickname first.
 */
#include "game/online/friend_data.h"

#include <algorithm>
#include <array>

#include "framework/app/form_manager_base.h"
#include "framework/base/boxed.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/jstring.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/base/url_encoder.h"
#include "framework/io/stream_util.h"
#include "framework/platform/plugin_services.h"
#include "framework/render/graphics.h"
#include "game/core/app_data.h"
#include "game/online/friend_form.h"
#include "game/online/my_friend.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

/// A fresh record in place of the static defaults `defFriSaveI_`, `defFriSaveS_` and `defFriSaveB_`: every int 0, the
/// string "", both blobs null.
Ref<Property> MakeDefaultSave() {
    return Make<Property>(nullptr, Array<int>(FriendData::FRISAVEI_END), nullptr, Array<String>{""}, Array<Bytes>(2));
}

String Pair(const String& key, const String& value) {
    return QuorvelBase::MakeQuery(key, value);
}

// A missing reply becomes "", so callers cannot tell it from an empty answer and treat both alike.
String Ask(const String& cgi) {
    const Bytes reply = QuorvelBase::Connect(cgi);
    return reply ? JString::New(reply) : "";
}

Ref<Friend> AskForEntry(const String& cgi) {
    const String entry = Ask(cgi);
    return entry.IsNullOrEmpty() ? nullptr : Make<Friend>(entry);
}

}  // namespace

FriendData::FriendData() : friSave_(MakeDefaultSave()) {}

FriendData::~FriendData() {
    // Only the registered instance clears the pointer; destroying any other object leaves it in
    // place.
    if (instance_ == this) instance_ = nullptr;
}

// Fills the area with horizontal bands of 4 pixels, each one colour step further. `sy` is how far
// into the gradient the drawing starts: for h = 40 there are 11 bands, so red from 0 to 110 rises
// by 10 a band, and sy = 8 skips two bands and starts at 20.
void FriendData::DrawGradation(Graphics& g, int x, int y, int /*sx*/, int sy, int w, int h, int r1, int g1, int b1,
                               int r2, int g2, int b2) {
    constexpr int BAND = 4;
    if (w < 1 || h < 1) return;
    // The extra band keeps the divisor above zero for areas lower than 4 pixels.
    const int bands = h / BAND + 1;
    const std::array step{(r2 - r1) / bands, (g2 - g1) / bands, (b2 - b1) / bands};
    const int skipped = sy / BAND;
    std::array colour{r1 + step[0] * skipped, g1 + step[1] * skipped, b1 + step[2] * skipped};
    int height = sy % BAND != 0 ? sy % BAND : BAND;
    for (int top = y; top < y + h; top += height, height = BAND) {
        for (int channel = 0; channel < 3; channel++) {
            colour[channel] = std::clamp(colour[channel], 0, 255);
        }
        g.SetColor(colour[0], colour[1], colour[2]);
        // The last band is cut off at the lower edge of the area.
        g.FillRect(x, top, w, std::min(height, y + h - top));
        for (int channel = 0; channel < 3; channel++) {
            colour[channel] += step[channel];
        }
    }
}

String FriendData::GetFriendID() {
    return QuorvelBase::IsInstalled() ? QuorvelBase::GetInstance().GetFriendId() : "";
}

bool FriendData::IsEffectiveRegistName(const String& name, int max) {
    // A `max` of -1 means no limit on the length.
    if (name.IsNull() || name.Trim().IsNullOrEmpty() || (max != -1 && name.Length() > max)) return false;
    try {
        // The name has to travel in a query, so one that cannot be encoded, or encodes to nothing,
        // is refused as well.
        return !URLEncoder::Encode(name).Trim().IsNullOrEmpty();
    } catch (const Exception&) {
        return false;
    }
}

// Throws before anything is sent, so callers of the methods that use it must be ready for the
// exception.
void FriendData::RequireNickname() const {
    if (!CheckRegistFriend()) throw Exception("no nickname is registered");
}

void FriendData::CgiRegistFriend(const String& name, int minute) {
    Ask("friend/regist_friend.php" + Pair("name", name) + Pair("m", minute == -1 ? nullptr : String::Of(minute)));
}

Vector<Ref<Friend>> FriendData::CgiGetFriendList() {
    friendList_.Clear();
    applyList_.Clear();
    // Stays false if the request or the reading of an entry throws, so old lists are not taken for
    // fresh ones.
    friendListFetched_ = false;

    std::vector<Ref<Friend>> people;
    if (const String reply = Ask("friend/friend_get.php"); !reply.IsNullOrEmpty()) {
        for (const String& entry : reply.Split(u',')) {
            // Every entry is read before either list is filled, so one that throws leaves both
            // empty instead of half filled.
            people.push_back(Make<Friend>(entry));
        }
    }
    for (const Ref<Friend>& person : people) {
        // From "12|A|3|40,15|B|1", 12 goes to the friends and 15 to the applicants. Somebody whom
        // the player has asked and who has not answered yet enters neither list.
        if (person->state_ == Friend::STATE_APPLY) applyList_.Add(person);
        if (person->state_ == Friend::STATE_FRIEND) friendList_.Add(person);
    }
    friendListFetched_ = true;
    return friendList_;
}

Ref<Friend> FriendData::CgiSearchFriend(const String& friendId) {
    RequireNickname();
    return AskForEntry("friend/friend_search.php" + Pair("friendid", friendId.Trim()));
}

void FriendData::CgiApplyFriend(const String& friendId) {
    RequireNickname();
    Ask("friend/friend_apply.php" + Pair("friendid", friendId) + Pair("max", String::Of(FRIEND_MAX)));
}

void FriendData::CgiApproveFriend(const String& friendId) {
    RequireNickname();
    Ask("friend/friend_approve.php" + Pair("friendid", friendId) + Pair("max", String::Of(FRIEND_MAX)));
}

void FriendData::CgiRefuseFriend(const String& friendId) {
    RequireNickname();
    Ask("friend/friend_refuse.php" + Pair("friendid", friendId));
}

Ref<Friend> FriendData::CgiRandomFriend() {
    // Unlike the requests above, a missing nickname is no error here: there is simply nobody to
    // suggest.
    return CheckRegistFriend() ? AskForEntry("friend/friend_random.php") : nullptr;
}

int FriendData::CgiFriendNum(const String& friendId, bool all) {
    const String count = Ask("friend/friend_num.php" + Pair("friendid", friendId) + Pair("all", all ? "1" : "0"));
    return count.IsNullOrEmpty() ? 0 : JInteger::ParseInt(count);
}

void FriendData::RefreshFriendList() {
    if (!CheckRegistFriend()) return;
    try {
        friendDataUpdated_ = false;
        CgiGetFriendList();
        int gained = 0;
        for (const Vector<Ref<Friend>>& people : {friendList_, applyList_}) {
            for (const Ref<Friend>& person : people) {
                gained += NoteInHistory(person);
            }
        }
        // Both counters grow by the same amount: the total, and the difference from which
        // `GetPlayBonus` works out the bonus.
        friSave_->ints[FRISAVEI_MINUTE_DIFF] += gained;
        friSave_->ints[FRISAVEI_MINUTE_TOTAL] += gained;
        // Has to follow the fetch and the loop: it compares the history with the new
        // `friendList_`, and the loop has already updated the state of everybody who is still
        // listed.
        NoteWhoLeft();
        QuorvelBase::GetInstance().Save();
    } catch (const Exception& error) {
        Log::Info(error);
        friendDataUpdated_ = false;
        // Passed on after logging, so that the caller learns of the failure too.
        throw;
    }
}

// Returns the minutes to credit for one person. A known friend brings the increase since the last
// look: 40 saved and 55 reported give 15, and 55 is saved. A lower report gives 0 but is saved all
// the same.
int FriendData::NoteInHistory(const Ref<Friend>& person) {
    const bool isFriend = person->state_ == Friend::STATE_FRIEND;
    const auto seen = std::ranges::find(friendHistory_, person->friendId_, &FriendPlayTimeData::friendId_);
    if (seen != friendHistory_.end()) {
        seen->state_ = person->state_;
        // For somebody who is not a friend the saved minutes stay untouched, so the increase is
        // counted once they are a friend again.
        return isFriend ? std::max(person->minute_ - std::exchange(seen->minute_, person->minute_), 0) : 0;
    }
    friendDataUpdated_ = true;
    // An applicant raises the flag above but is not recorded, and so enters the history only on
    // becoming a friend.
    if (!isFriend) return 0;
    friendHistory_.push_back({person->friendId_, person->minute_, person->state_});
    newFriendList_.Add(person);
    // A new friend's minutes count in full at once: 120 reported give 120.
    return person->minute_;
}

void FriendData::NoteWhoLeft() {
    for (FriendPlayTimeData& seen : friendHistory_) {
        const auto isSame = [&](const Ref<Friend>& person) { return person->friendId_ == seen.friendId_; };
        // Only entries still marked as friends are examined, so nobody is marked twice. The entry
        // itself stays, and its minutes serve as the base if the person returns.
        if (seen.state_ == Friend::STATE_FRIEND && std::ranges::none_of(friendList_, isSame)) {
            seen.state_ = FriendPlayTimeData::STATE_LEFT;
        }
    }
}

bool FriendData::UpdateRandomFriend() {
    try {
        const Ref<Friend> stranger = CgiRandomFriend();
        const auto isSame = [&](const Ref<Friend>& person) {
            // Ids are compared as numbers, so "007" and "7" are the same person. An empty id is
            // passed over, as there is no number to read.
            return !person->friendId_.IsNullOrEmpty() &&
                   JInteger::ParseInt(stranger->friendId_) == JInteger::ParseInt(person->friendId_);
        };
        // `stranger` is tested first because the comparison reads its id; null means that nobody
        // was suggested.
        randomFriend_ = stranger && std::ranges::none_of(friendList_, isSame) ? stranger : nullptr;
    } catch (const Exception& error) {
        Log::Info(error);
        randomFriend_ = nullptr;
    }
    return ExistRandomFriend();
}

void FriendData::UpdatePlayTime() {
    CountPlayTime();
    // The window opens only while new friends are waiting, the check has not been made yet and the
    // saved bonus count is below its maximum.
    if (!alreadyCheckNewFriendBonus_ && !newFriendList_.IsEmpty() && PLAY_NEW_FRIEND_BONUS > 0 &&
        SaveInt(SAVEI_NEW_FRIEND_BONUS) < MyFriend::NEW_FRIEND_BONUS_MAX) {
        FormManagerBase::GetInstance()->Push(MakeNewFriendBonusForm());
    }
}

/// A pause, however long, counts as one second.
void FriendData::CountPlayTime() {
    const int64_t now = JSystem::CurrentTimeMillis();
    // -1 marks a clock that has not started; the first call only sets it going.
    if (playTimeBegin_ == -1) {
        playTimeBegin_ = now;
        playTimeSec_ = 0;
    }
    if (now - playTimeBegin_ <= 1000) return;
    playTimeBegin_ = now;
    // Sixty counted seconds make one of the player's own minutes; the seconds of an unfinished
    // minute are not put into the save record.
    if (++playTimeSec_ == 60) {
        friSave_->ints[FRISAVEI_MINUTE_MY]++;
        playTimeSec_ = 0;
    }
}

int FriendData::GetPlayBonus() const {
    // A zero in either constant switches the bonus off, and the second test also protects the
    // division below.
    if (PLAY_BONUS_MAX == 0 || PLAY_BONUS_INTERVAL_MINUTE == 0) return 0;
    // Only full intervals count: with an interval of 10 and a maximum of 5, 37 minutes give 3 and
    // 80 give 5.
    return std::min(PLAY_BONUS_MAX, friSave_->ints[FRISAVEI_MINUTE_DIFF] / PLAY_BONUS_INTERVAL_MINUTE);
}

Ref<FormBase> FriendData::GetCurrentForm(Ref<Friend> person) const {
    // Without a nickname the name form comes first, whichever person was asked for.
    if (!CheckRegistFriend()) return MakeFriendNameForm();
    return person ? MakeFriendApplyForm(std::move(person)) : MakeFriendListForm();
}

void FriendData::ActionSendMail(const String& subject, const String& text) {
    AppPlugin::LaunchMailer(subject, text);
}

void FriendData::Load(const Bytes& data) {
    // Starting from the defaults keeps values of an earlier load from showing through.
    friSave_ = MakeDefaultSave();
    friSave_->Load(data);
    UnpackLists();
    // Remembers the total as it was at loading, so that the minutes added by later refreshes can
    // be told from it.
    friSave_->ints[FRISAVEI_MINUTE_PREVIOUS] = friSave_->ints[FRISAVEI_MINUTE_TOTAL];
}

void FriendData::UnpackLists() {
    const Bytes history = friSave_->bins[FRISAVEB_FRIEND_HISTORY];
    // Without a saved history the method stops before the new friends too, since `Write` stores
    // the two blobs together.
    if (!history || history.Length() == 0) return;
    ByteArrayInputStream seen(history);
    friendHistory_.clear();
    // Each blob is a count followed by that many records, the layout that `Write` produces; the
    // two must change together.
    for (int left = StreamUtil::ReadInt(seen); left > 0; left--) {
        friendHistory_.emplace_back().Deserialize(seen);
    }

    ByteArrayInputStream pending(friSave_->bins[FRISAVEB_NEW_FRIEND]);
    newFriendList_.Clear();
    for (int left = StreamUtil::ReadInt(pending); left > 0; left--) {
        const auto person = Make<Friend>();
        person->Deserialize(pending);
        newFriendList_.Add(person);
    }
}

Bytes FriendData::Write() {
    ByteArrayOutputStream history;
    StreamUtil::WriteInt(history, std::ssize(friendHistory_));
    for (const FriendPlayTimeData& seen : friendHistory_) {
        seen.Serialize(history);
    }
    // The lists have to be packed into the record before it is turned into bytes, or the old blobs
    // would be saved.
    friSave_->bins[FRISAVEB_FRIEND_HISTORY] = history.ToByteArray();

    ByteArrayOutputStream pending;
    StreamUtil::WriteInt(pending, newFriendList_.Size());
    for (const Ref<Friend>& person : newFriendList_) {
        person->Serialize(pending);
    }
    friSave_->bins[FRISAVEB_NEW_FRIEND] = pending.ToByteArray();
    return friSave_->ToByteArray();
}

// Clears the two marks so that both bonuses are checked again; the lists and the saved counters
// stay as they are.
void FriendData::InitializeData() {
    alreadyCheckPlayTimeBonus_ = false;
    alreadyCheckNewFriendBonus_ = false;
}

}  // namespace game
