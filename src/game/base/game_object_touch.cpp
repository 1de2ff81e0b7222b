// Where a room object can be touched, and what a touch opens.
#include <algorithm>

#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/game_object.h"
#include "game/core/human.h"
#include "game/core/records/character.h"
#include "game/core/store.h"
#include "game/online/collaborations.h"
#include "game/screen/game_form.h"
#include "game/staff/group.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

constexpr int TOUCH_MARGIN = 5;
constexpr int TALK_WAIT = 4;

bool IsWarehouseOverfull() {
    return App().store_->GetTotal() > App().store_->GetMax();
}

/// The crew of the actor's character, or null.
Ref<Group> FindCrew(const Human& actor) {
    const Ref<Character> chara = actor.GetCharacter();
    // Here -1 stands both for an actor without a character and for a character without a crew, and
    // it is caught before it could serve as an index.
    const int crew = chara ? chara->GetGroup() : -1;
    return crew == -1 ? nullptr : App().groups_[crew];
}

void OpenGarage(const Ref<Car>& car) {
    const auto window = Make<SubForm>(TYPE_GARAGE);
    window->page_ = app::SearchGarage(car);
    app::Push(window);
}

void OpenMember(const Group& crew, int chara) {
    const Vector<int> ids;
    for (const Ref<Character>& member : crew.GetMembers()) {
        ids.Add(member->id_);
    }
    const auto window = Make<SubForm>(TYPE_MEMBER);
    window->list1_ = ids.ToArray();
    // The window opens on the touched actor's own page: for members 4, 9 and 2, an actor with
    // character 9 gets page 1.
    window->page_ = ids.IndexOf(chara);
    app::Push(window);
}

void OpenCrew(int crew) {
    const auto window = Make<SubForm>(TYPE_GROUPINFO);
    window->value1_ = crew;
    app::Push(window);
}

void TalkToActor(const Human& actor) {
    // An actor with both a car and a crew opens two windows, and the member window is pushed last.
    if (actor.car_) OpenGarage(actor.car_);
    if (const Ref<Group> crew = FindCrew(actor)) OpenMember(*crew, actor.characterIndex_);
}

/// The present of a character whose fans are all won.
bool IsCompletionGift(const AudienceGift& gift) {
    const Array<int>& options = gift.pack->opt_;
    // The length test guards the second option, since a pack can carry fewer or none.
    return options && options.Length() > 1 && options[1] == 1;
}

void AnnouncePresent(int giver, int eventId) {
    // Stored before the event starts, so that the giver is already in the save data while it runs.
    SaveInt(SAVEI_TALK_CHARA) = giver;
    app::ExecEvent(eventId, App().characters_[giver]->name_);
}

void TalkToTransporter() {
    const std::vector<AudienceGift>& gifts = App().audienceGifts_.List();
    // The transporter leaves only on the tick after its last present, so a touch can meet an empty queue: taking the
    // first present then would be an index error, so the touch only waits.
    if (gifts.empty()) return;
    const auto special = std::ranges::find_if(gifts, IsCompletionGift);
    // A completion gift anywhere in the queue goes ahead of the rest, but only until its event
    // counts as seen. With a plain gift from 3 ahead of a completion gift from 7, the first touch
    // announces 7 and later ones 3. The queue itself is left as it is.
    if (special != gifts.end() && !app::CheckAlreadyEvent(EVENT_PRESENT_COMP_FIRST)) {
        AnnouncePresent(special->character, EVENT_PRESENT_COMP_FIRST);
    } else {
        const bool isFirst = !app::CheckAlreadyEvent(EVENT_PRESENT_FIRST);
        AnnouncePresent(At(gifts, 0).character, isFirst ? EVENT_PRESENT_FIRST : EVENT_PRESENT);
    }
}

/// -1 for a character who is no guest.
int GetAppearEvent(int chara) {
    switch (chara) {
        case app::CHARA_HOLLIN:
            return app::GetHollinAppearEvent();
        case app::CHARA_BRISEL:
            return EVENT_BRISEL_APPEAR;
        case app::CHARA_TOVIKREL:
            return EVENT_TOVIK_APPEAR;
        default:
            return -1;
    }
}

/// A guest first introduces himself, and from then on shows what he has to offer.
void TalkToGuest(GameObject& guest) {
    const Ref<Character> chara = guest.GetChara();
    const int introduction = GetAppearEvent(chara->id_);
    if (introduction == -1) return;

    if (!app::CheckAlreadyEvent(introduction)) {
        app::ExecEvent(introduction);
        // Once introduced, the guest no longer asks for attention, so the emphasis bubble stops.
        guest.FlagOff(GameObject::FLAG_EMPHASIS);
        app::EndEvent(EVENT_COLLABO_ATTENTION);
    } else if (chara->id_ == app::CHARA_HOLLIN) {
        app::OpenCollaboWeb(Collabos::Hollin);
    } else {
        const auto shop = Make<SubForm>(TYPE_COLLABO_SHOP);
        shop->chara_ = chara;
        app::Push(shop);
    }
}

}  // namespace

Int4 GameObject::GetTouchRect() {
    const auto [left, top, width, height] = GetBoundRect();
    // In map pixels, grown by the margin on each side. A person at (100, 200) with height 0 is
    // touchable in a box at (85, 167), 30 wide and 38 high.
    return {ToInt(X()) + left - TOUCH_MARGIN, ToInt(Y() - h_) + top - TOUCH_MARGIN, width + 2 * TOUCH_MARGIN,
            height + 2 * TOUCH_MARGIN};
}

bool GameObject::IsTouchEnable() const {
    // Invisible wins over the talk flag, and the talk flag over the type. A guest is not in the
    // switch, so it answers a touch only while flagged.
    if (Check(FLAG_INVISIBLE)) return false;
    if (Check(FLAG_TALK)) return true;
    switch (type_) {
        case TYPE_OWNER:
        case TYPE_TRANSPORTER:
        case TYPE_GROUP:
        case TYPE_RQ:
            return true;
        case TYPE_GARBAGE:
            return IsWarehouseOverfull();
        case TYPE_HUMAN:
            return FindCrew(*GetHuman()) || App().garage_.Contains(GetHuman()->car_);
        default:
            return false;
    }
}

void GameObject::Talk() {
    switch (type_) {
        case TYPE_OWNER:
            app::Push(Make<SubForm>(TYPE_OWNER_INFO));
            break;
        case TYPE_GARBAGE:
            // The talk flag makes a can touchable at any fill, so the stock is tested again here.
            // The qualifier picks the window type, because the plain name means the object type
            // inside this class.
            if (IsWarehouseOverfull()) app::Push(Make<SubForm>(game::TYPE_GARBAGE));
            break;
        case TYPE_HUMAN:
            TalkToActor(*GetHuman());
            break;
        case TYPE_TRANSPORTER:
            TalkToTransporter();
            break;
        case TYPE_GROUP:
            // For this type data_ has to hold an int, the crew number that also picks the frame in
            // RenderCrew.
            OpenCrew(data_->Get<int>());
            break;
        case TYPE_RQ:
            App().frmGame_->ProgramMode();
            break;
        case TYPE_COLLABO:
            TalkToGuest(*this);
            break;
        default:
            break;
    }
    // Set for every type, even when nothing opened.
    talkWait_ = TALK_WAIT;
}

int GameObject::CheckHit(int /*x*/, int /*y*/, bool /*ignoreTalkWait*/) const {
    return -1;
}

}  // namespace game
