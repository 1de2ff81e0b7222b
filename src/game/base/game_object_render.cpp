// How a room object looks: its bounds, its sprite and its bubble.
#include "framework/app/form_base.h"
#include "framework/app/form_manager_base.h"
#include "framework/render/depth_info.h"
#include "framework/render/resource_manager.h"
#include "game/base/scene_list.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/game_object.h"
#include "game/core/human.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/core/resources/body.h"
#include "game/core/resources/game.h"
#include "game/core/resources/resident.h"
#include "game/core/store.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/screen/surface_manager.h"

namespace game {
namespace {

constexpr int ROW_DEPTH = MapChip::DEPTH_PER_PIXEL;
constexpr int BUBBLE_DEPTH = 5 * ROW_DEPTH;

constexpr int PERSON_HEIGHT = 28;
// Boxes are x, y, width and height relative to the object's position. The person's box runs from
// -28 to 0, so its lower edge lies on the ground point, while this one reaches to every side of
// it.
constexpr Int4 DEFAULT_BOUNDS{-30, -30, 60, 60};
constexpr Int4 PERSON_BOUNDS{-10, -PERSON_HEIGHT, 20, PERSON_HEIGHT};
constexpr Int4 GROUP_BOUNDS{-25, -25, 50, 50};
constexpr Int4 PROGRAMME_BOUNDS{-10, -40, 20, 40};
constexpr int GUEST_MARGIN = 10;

constexpr int OPAQUE = -1;
constexpr int HIGHLIGHT = 3128;  ///< Half blended with white.

/// Has a frame for each crew, and a last one that marks the selected crew.
constexpr int GROUP_SEB = 97;

/// The actor, when the object stands for a person.
Ref<Human> GetPerson(const GameObject& object) {
    const Ref<Human> actor = object.GetHuman();
    return actor && actor->type_ == Human::TYPE_HUMAN ? actor : nullptr;
}

// True for an object with a character of its own, for the owner, and for a human actor that has a
// character. GetShape then uses the fixed person box instead of measuring a sprite.
bool LooksLikePerson(const GameObject& object) {
    const Ref<Human> person = GetPerson(object);
    return object.GetChara() || object.type_ == GameObject::TYPE_OWNER || (person && person->GetCharacter());
}

Ref<ResourceManager> GetPackage(const GameObject& object) {
    // A character decides before the type does: talk_ of -1 picks the body package, other values
    // the resident one. Types outside the switch get null, so GetSeb finds no sprite for them.
    if (const Ref<Character> chara = object.GetChara()) return chara->talk_ == -1 ? App().resBody_ : App().resResident_;
    switch (object.type_) {
        case GameObject::TYPE_IMAGE:
        case GameObject::TYPE_GARBAGE:
        case GameObject::TYPE_TRANSPORTER:
        case GameObject::TYPE_GROUP:
        case GameObject::TYPE_RQ:
            return App().resGame_;
        default:
            return nullptr;
    }
}

Int4 GetShape(const GameObject& object) {
    if (object.type_ == GameObject::TYPE_GROUP) return GROUP_BOUNDS;
    if (object.type_ == GameObject::TYPE_RQ) return PROGRAMME_BOUNDS;
    if (LooksLikePerson(object)) return PERSON_BOUNDS;
    const Ref<Seb> seb = object.GetSeb();
    return seb ? seb->GetBoundingRect(object.frame_) : DEFAULT_BOUNDS;
}

/// The object that was touched last.
bool IsTouched(const GameObject& object) {
    return App().frmGame_->selectTouchObject_ == &object;
}

/// The same, while the finger is still down.
bool IsPressed(const GameObject& object) {
    return IsTouched(object) && SurfaceManager::view_->IsTouch();
}

/// The touched object if it is of this type, else null.
Ref<GameObject> GetSelected(int type) {
    const Ref<GameObject> selected = App().frmGame_->GetSelectObject();
    return selected && selected->type_ == type ? selected : nullptr;
}

// Alternates between 0 and 1. With 10 ticks per frame, counts 0 to 9 give 0, 10 to 19 give 1, and
// 20 starts over at 0.
int Blink(const GameObject& object, int ticksPerFrame) {
    return object.count_ / ticksPerFrame % 2;
}

int GetDepth(const GameObject& object) {
    return object.GetY() * ROW_DEPTH + object.GetH();
}

// Draws at the object's place, raised by its height. The record comes back by reference so that a
// caller can still set an id or shift the depth.
app::SceneRecord& Insert(const GameObject& object, int type, int seb, int frame, int alpha = OPAQUE) {
    return app::InsertGameObject(app::ZLIST_DYNAMIC, type, 0, GetDepth(object), seb, frame, object.GetX(),
                                 object.GetY() - object.GetH(), 0, -1, alpha);
}

/// Its lid stands open while the warehouse overflows, and only then does it answer a touch.
void RenderGarbageCan(const GameObject& can) {
    const bool overflows = App().store_->GetTotal() > App().store_->GetMax();
    // Must come before the frame is chosen: IsTouched reads the field cleared here, so a can that
    // does not overflow falls back to frame 0 instead of blinking.
    if (IsTouched(can) && !overflows) App().frmGame_->selectTouchObject_ = nullptr;
    const int lid = overflows ? 1 : 0;
    Insert(can, app::GOBJTYPE_GARBAGE_CAN, 0, IsTouched(can) ? Blink(can, 10) : lid);
}

void RenderGuest(const GameObject& guest) {
    const int frames = App().resResident_->seb[RESRESIDENT_TALK]->GetMaxFrame();
    // The zero test keeps the remainder from dividing by zero. With 4 frames, count 10 shows frame
    // 2.
    const int frame = frames == 0 ? guest.count_ : guest.count_ % frames;
    Insert(guest, app::GOBJTYPE_RESIDENT, RESRESIDENT_TALK, frame)[app::GOBJP_ID] = guest.GetChara()->id_;
}

void RenderCrew(const GameObject& object) {
    const int crew = object.data_->Get<int>();
    Insert(object, app::GOBJTYPE_GAME, GROUP_SEB, crew);
    // Compares crews, not objects: once one group object is selected, each object of that crew
    // gets the mark.
    const Ref<GameObject> selected = GetSelected(GameObject::TYPE_GROUP);
    if (!selected || selected->data_->Get<int>() != crew) return;
    const int mark = App().resGame_->seb[GROUP_SEB]->GetMaxFrame() - 1;
    Insert(object, app::GOBJTYPE_GAME, GROUP_SEB, mark)[app::GOBJP_DEPTH]++;
}

void RenderSprite(GameObject& object, const std::optional<Rect>& frontClips) {
    switch (object.type_) {
        case GameObject::TYPE_OWNER:
            Insert(object, app::GOBJTYPE_OWNER, RESBODY_O_STAND_L, app::GetBodyFrame(RESBODY_O_STAND_L, object.count_),
                   IsTouched(object) ? HIGHLIGHT : OPAQUE);
            break;
        case GameObject::TYPE_GARBAGE:
            RenderGarbageCan(object);
            break;
        case GameObject::TYPE_TRANSPORTER:
            Insert(object, app::GOBJTYPE_TRANSPORTER, RESGAME_TRANSPORTER, Blink(object, 10));
            break;
        case GameObject::TYPE_COLLABO:
            RenderGuest(object);
            break;
        case GameObject::TYPE_RQ:
            // Highlights each object of this type when one of them is selected, whereas the owner
            // lights up only when touched itself.
            Insert(object, app::GOBJTYPE_RQ, RESGAME_RACE_QUEEN, Blink(object, 12),
                   GetSelected(GameObject::TYPE_RQ) ? HIGHLIGHT : OPAQUE);
            break;
        case GameObject::TYPE_GROUP:
            RenderCrew(object);
            break;
        default:
            // The remaining types draw through the Render that splits a sprite into runs, the only
            // path here that uses the clips.
            if (const Ref<Seb> seb = object.GetSeb()) {
                object.Render(-1, -1, *seb, object.seb_, object.frame_, object.GetX(), object.GetY() - object.GetH(),
                              GetDepth(object), OPAQUE, frontClips);
            }
            break;
    }
}

bool IsMainScreenCovered() {
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    return forms->GetDownForm() != forms->GetTopForm();
}

}  // namespace

Ref<Seb> GameObject::GetSeb() const {
    const Ref<ResourceManager> package = GetPackage(*this);
    // The range test turns a sprite id outside the package, such as -1, into null instead of an
    // index error.
    return package && seb_ >= 0 && seb_ < package->seb.Length() ? package->seb[seb_] : nullptr;
}

void GameObject::MeasureBounds() {
    boundSeb_ = seb_;
    boundFrame_ = frame_;
    boundRect_ = GetShape(*this);
    if (type_ != TYPE_COLLABO) return;
    // Shifting left by the margin and widening by twice that keeps the box centred: a person's x
    // of -10 and width of 20 become -20 and 40.
    boundRect_[RECT_X] -= GUEST_MARGIN;
    boundRect_[RECT_W] += 2 * GUEST_MARGIN;
}

Int4 GameObject::GetBoundRect() {
    // Only a new sprite or frame triggers a measurement. Code that changes something else the
    // shape depends on, such as the type, has to call MeasureBounds itself.
    if (boundSeb_ != seb_ || boundFrame_ != frame_) MeasureBounds();
    return boundRect_;
}

void GameObject::Render(const std::optional<Rect>& frontClips) {
    if (!frontClips) return;
    // The flags hold back only the sprite. The bubble has its own visibility test in
    // GetFukidashiInfo.
    if (!Check(FLAG_TOUCH_ONLY | FLAG_INVISIBLE)) RenderSprite(*this, frontClips);
    if (App().frmGame_->state_ != GameForm::STATE_MAIN) return;
    if (const std::optional<FukidashiInfo> bubble = GetFukidashiInfo(false)) {
        app::InsertGameObject(app::ZLIST_DYNAMIC, app::GOBJTYPE_FUKIDASHI, 0, bubble->depth, 0, bubble->id, bubble->x,
                              bubble->y - bubble->height, 0, -1, OPAQUE);
    }
}

void GameObject::Render(int objType, int id, Seb& seb, int sebId, int frame, int x, int y, int depth, int /*alpha*/,
                        const std::optional<Rect>& frontClips) {
    // Splits the sprite into runs with a depth each, so that other objects can sort between its
    // parts. The alpha argument is ignored: the sprite goes in opaque.
    const Array<Ref<DepthInfo>> runs = seb.GetDepthInfo(frame, ROW_DEPTH, 0);
    if (!runs) return;
    for (const Ref<DepthInfo>& run : runs) {
        const auto [left, top, width, height] = run->GetBoundingRect(x, y);
        const int lists = GameForm::GetZListBitsFront(frontClips, Rect(left, top, width, height));
        // A lone run passes -1, as an unsplit sprite does. Otherwise the start goes into the bits
        // from 16 up and the last into those from 8: start 2 and last 5 give 0x20500.
        const int layers = runs.Length() == 1 ? -1 : run->start << 16 | run->GetLast() << 8;
        for (int zlist : {app::ZLIST_DYNAMIC, app::ZLIST_STATIC}) {
            // The shift binds tighter than the mask, so this tests bit number zlist. A run with
            // both bits set enters both lists.
            if ((lists & 1 << zlist) == 0) continue;
            app::InsertGameObject(zlist, objType, id, depth + run->depth, sebId, frame, x, y, 0, layers, OPAQUE);
        }
    }
}

void GameObject::Render(int /*objType*/, int /*id*/, Seb& /*seb*/, int /*sebId*/, int /*frame*/, int /*x*/, int /*y*/,
                        int /*depth*/, int /*alpha*/, const std::optional<Rect>& /*frontClips*/,
                        std::span<const Rect> /*backClips*/) {}

std::optional<GameObject::FukidashiInfo> GameObject::GetFukidashiInfo(bool force) {
    if (Check(FLAG_INVISIBLE) || IsMainScreenCovered()) return std::nullopt;
    const Int4 bounds = GetBoundRect();
    // Centred over the box: for a person, -10 + 20 / 2 adds 0 to x.
    FukidashiInfo bubble{.id = app::FUKIDASHI_NONE,
                         .x = GetX() + bounds[RECT_X] + bounds[RECT_W] / 2,
                         .y = GetY(),
                         .height = GetFukiHeight(),
                         .depth = GetY() * ROW_DEPTH + BUBBLE_DEPTH};

    // The cases stand in order of priority. While pressed, an object of type RQ or a garbage can
    // keeps the id NONE and so shows no bubble, not even for talk or emphasis, since the later
    // branches are not reached.
    if (force || IsPressed(*this)) {
        if (type_ != TYPE_RQ && type_ != TYPE_GARBAGE) bubble.id = app::FUKIDASHI_DOT3;
    } else if (type_ == TYPE_TRANSPORTER) {
        bubble.id = app::FUKIDASHI_GIFT;
    } else if (fukiType_ == FUKITYPE_TALK) {
        bubble.id = fukiId_;
    } else if (Check(FLAG_EMPHASIS)) {
        bubble.id = app::FUKIDASHI_EMPHASIS;
        bubble.height -= Blink(*this, 8);
    }
    if (bubble.id == app::FUKIDASHI_NONE) return std::nullopt;
    return bubble;
}

int GameObject::GetFukiHeight() {
    const int base = ToInt(h_) + At(TYPEPARAMS, type_)[TPARA_FUKIDASHI];
    // Characters and human actors use the fixed person height, actors less their head offset.
    // Anything else uses the top of its box: a top of -40 raises the bubble by 40.
    if (GetChara()) return base + PERSON_HEIGHT;
    if (const Ref<Human> person = GetPerson(*this)) return base + PERSON_HEIGHT - person->GetPopHeadOffset();
    return base - GetBoundRect()[RECT_Y];
}

}  // namespace game
