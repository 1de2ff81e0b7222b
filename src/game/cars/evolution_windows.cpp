// Evolution, which raises a part, a car or a kit by a grade: the choice of its material, and its result. The popup
// icons that open it, or a crew, in any window are handled here too.
#include <algorithm>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/text/text_layout.h"
#include "game/cars/composition.h"
#include "game/cars/parts_info.h"
#include "game/cars/window_kit.h"
#include "game/cars/work_results.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/game_save.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/event.h"
#include "game/core/sounds.h"
#include "game/screen/box_drawing.h"
#include "game/screen/car_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/popup_panel.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/base_calls.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

/// The car that a pack holds, or that its kit would make; null for a part.
Ref<Car> GetCarOf(const DataPack& pack) {
    const Ref<CarKit> kit = pack.Get<CarKit>();
    return kit ? kit->GetCar() : pack.Get<Car>();
}

String GetPlainName(const DataPack& pack) {
    if (const Ref<CarKit> kit = pack.Get<CarKit>()) return kit->GetName(true);
    return pack.Get<Parts>() ? pack.Get<Parts>()->GetName() : pack.Get<Car>()->name_;
}

int GetLevel(const DataPack& pack) {
    return pack.Get<Parts>() ? pack.Get<Parts>()->level_ : GetCarOf(pack)->level_;
}

/// With its feet at (x, y).
void DrawThing(Graphics& g, const DataPack& pack, int x, int y, bool withGrade, int loop) {
    if (const Ref<Parts> parts = pack.Get<Parts>()) {
        app::DrawParts(g, x, y, parts, 100, app::GetDrawParts(false, true, true, withGrade, true), true, false);
    } else if (const Ref<CarKit> kit = pack.Get<CarKit>()) {
        app::DrawKit(g, x, y, kit, 1.0f, true, true);
    } else {
        DrawShownCar(g, pack.Get<Car>(), x, y, loop);
    }
}

// ---- The target `data_`, at `page_` of `packList_`; `select_` is one of the materials in `dataList_` ----

/// Kept as the family's struct in place of the window's `car_`, `kit_` and `parts_`; the levels, grades and names that
/// `list1_` and `textAry_` would hold are read from the preview and the target as they are drawn.
struct Evolution {
    /// A copy of the target as it will be; made only for a target that can evolve, the only one that shows it.
    Ref<DataPack> preview;
};

template <class Thing>
Ref<DataPack> PreviewCar(const Thing& thing) {
    const auto copy = Make<Thing>(thing);
    copy->grade_++;
    copy->level_ = app::GetEvolvedLevel(thing.level_);
    copy->name_ = Car::GetEvolutionName(*thing.GetData(), thing.name_, copy->grade_);
    return Make<DataPack>(copy);
}

Ref<DataPack> PreviewParts(const Parts& parts) {
    const auto copy = Make<Parts>(parts);
    copy->GradeUp();
    copy->level_ = app::GetEvolvedLevel(parts.level_);
    return Make<DataPack>(copy);
}

bool IsAtTopGrade(const DataPack& target) {
    return GetGrade(target).grade >= (target.Get<Parts>() ? PartsData::GRADE_MAX : CarData::GRADE_MAX);
}

bool CanEvolve(const DataPack& target) {
    return !IsAtTopGrade(target) && GetGrade(target).grade < GetGrade(target).limit;
}

void ResetEvolutionWindow(SubForm& form) {
    const DataPack& target = *form.data_;
    Ref<DataPack>& preview = form.State<Evolution>().preview;
    preview = nullptr;
    if (const Ref<Parts> parts = target.Get<Parts>()) {
        form.dataList_ = parts->GetEvolutionParts();
        if (CanEvolve(target)) preview = PreviewParts(*parts);
    } else if (const Ref<CarKit> kit = target.Get<CarKit>()) {
        form.dataList_ = kit->GetEvolutionCars();
        if (CanEvolve(target)) preview = PreviewCar(*kit);
    } else {
        form.dataList_ = target.Get<Car>()->GetEvolutionCars();
        if (CanEvolve(target)) preview = PreviewCar(*target.Get<Car>());
    }
    // The chosen material's index is kept for the next target, even where that target has fewer.
}

void TYPE_EVOLUTION_WINDOW_Init(SubForm& form) {
    LoadStage(form);
    if (!form.packList_) form.packList_ = {form.data_};
    ResetEvolutionWindow(form);
    app::ClearTouchGuide(TGUIDE_EVOLUTION);
}

void StartEvolution(Group& crew, const Ref<DataPack>& target, const Ref<DataPack>& material) {
    const int cost = app::GetEvolutionCost(*target);
    LetCrewSpeak(crew, EVENT_EVOLUTION_START, LT(target->GetName()));
    crew.SetMechanicWork(Group::MECWORK_EVOLUTION, 0, false);
    crew.mecData_ = target;
    crew.evolMaterial_ = material;
    crew.mecCostPoint_ = cost;
    if (const Ref<Car> car = target->Get<Car>()) {
        car->ChangeState(Car::STATE_EVOLUTION);
        crew.SetCar(car);
    }
    Consume(*material);
    app::SubResearch(cost);
    app::ResetRoomObjects(crew.id_);
}

/// Evolving takes another of the same model and grade.
String NameMaterial(const DataPack& target) {
    const int grade = GetGrade(target).grade;
    const Ref<Parts> parts = target.Get<Parts>();
    return parts ? parts->GetData()->GetName(grade, -1) : GetCarOf(target)->GetData()->GetName(grade);
}

void Decide(SubForm& form) {
    const DataPack& target = *form.data_;
    const int cost = GetGrade(target).cost;
    // A target that a crew is already evolving would be raised twice, past its limit: the key is not answered.
    if (app::CheckWorkEvolution(target)) return;
    if (IsAtTopGrade(target)) {
        form.Push(LT("これ以上進化出来ません"));
    } else if (!CanEvolve(target)) {
        form.Push(LT("進化させる為の\n技術がありません"));
    } else if (form.dataList_.IsEmpty()) {
        form.Push(LT("進化に必要な素材がありません\n<co=60,100,200><0></co>が必要です", NameMaterial(target)));
    } else if (!app::CheckPoint(cost)) {
        form.Push(LT("<pic=pt>研究データが足りません"), ItemData::ID_POINT, cost);
    } else {
        // An index left beyond this target's materials by the page arrows starts again at the first.
        if (form.select_ >= form.dataList_.Size()) form.select_ = 0;
        SubForm& crews = OpenChild(form, TYPE_EVOLUTION_GROUP);
        crews.data_ = form.data_;
        crews.material_ = form.dataList_[form.select_];
    }
}

bool TYPE_EVOLUTION_WINDOW_Update(SubForm& form) {
    if (const int crew = TakeAnswer(form).value_or(SubForm::NO_RESULT); crew != SubForm::NO_RESULT) {
        StartEvolution(*App().groups_[crew], form.data_, form.dataList_[form.select_]);
        return form.Pop(RESULT_EVOLVING);
    }
    if (const int page = StepLeftRight(form.page_, form.packList_.Size()); page != form.page_) {
        form.page_ = page;
        form.data_ = form.packList_[page];
        ResetEvolutionWindow(form);
    }
    form.select_ = StepByKeys(form.select_, form.dataList_.Size(), Canvas::KEY_USER2, Canvas::KEY_USER3);
    if (!IsDecidePressed()) return !IsBackPressed() || form.Pop();
    Decide(form);
    return true;
}

/// The lines that set the target beside its preview, which may be null.
struct Changes {
    Graphics& g;
    const WindowRect& wnd;
    const DataPack& target;
    Ref<DataPack> preview;

    void DrawLabel(const String& label, int y) const { DrawFitted(g, label, wnd.boxLeft + 87, y, 34, LABEL); }
    void DrawArrow(int y) const { DrawCom(g, RESCOM_BARW, ARROW_SMALL_RIGHT, wnd.boxRight - 50, y + 5); }

    /// `valueOf` takes a pack; a value row marks a rise in other digits, the level row does not.
    template <class ValueOf>
    void DrawLine(const String& label, int y, ValueOf valueOf, bool marksRise = true) const {
        const int now = valueOf(target);
        DrawLabel(label, y);
        DrawDigits(g, RESCOM_NUM_SPECK, now, wnd.boxLeft + 142, y + 1, RIGHT, SMALL);
        DrawArrow(y);
        if (!preview) return;
        const int then = valueOf(*preview);
        const int digits = marksRise && then > now ? RESCOM_NUM11 : RESCOM_NUM_SPECK;
        DrawDigits(g, digits, then, wnd.boxRight - 10, y + 1, RIGHT, SMALL);
    }
};

constexpr int LINE_HEIGHT = 15;

void DrawPartsChanges(const Changes& changes, const Parts& parts) {
    int y = changes.wnd.boxTop + 53;
    bool gripShown = false;
    for (const Array<int>& row : parts.GetData()->performance_) {
        const int id = row[PartsData::PERELEM_ID];
        if (!IsGripPerformance(id)) {
            changes.DrawLine(PartsData::PERNAMES[id], y,
                             [id](const DataPack& pack) { return pack.Get<Parts>()->GetPerformance(id); });
        } else if (std::exchange(gripShown, true)) {
            continue;
        } else {
            changes.DrawLabel("ｸﾞﾘｯﾌﾟ", y);
            DrawPartsGrip(changes.g, changes.wnd.boxRight - 10, y - 1, parts, 2, RIGHT, 1.0f);
        }
        y += LINE_HEIGHT;
    }
}

void DrawChanges(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const Changes changes{g, wnd, *form.data_, form.State<Evolution>().preview};
    const Ref<Parts> parts = form.data_->Get<Parts>();
    const int grade = GetGrade(*form.data_).grade;
    changes.DrawLabel("ｸﾞﾚｰﾄﾞ", wnd.boxTop + 8);
    app::DrawGrade(g, wnd.boxLeft + 142, wnd.boxTop + 7, *form.data_, grade, RIGHT);
    changes.DrawArrow(wnd.boxTop + 8);
    if (changes.preview) app::DrawGrade(g, wnd.boxRight - 10, wnd.boxTop + 7, *form.data_, grade + 1, RIGHT);
    if (!parts || parts->HasLevel()) changes.DrawLine("ﾚﾍﾞﾙ", wnd.boxTop + 23, GetLevel, false);
    if (parts) {
        DrawPartsChanges(changes, *parts);
        return;
    }
    int y = wnd.boxTop + 38;
    for (int id : CarData::EVOL_SPECKS) {
        changes.DrawLine(CarData::SPECKNAMES[id], y,
                         [id](const DataPack& pack) { return GetCarOf(pack)->GetSpeck(id, true, true); });
        y += LINE_HEIGHT;
    }
}

void DrawMaterial(SubForm& form, Graphics& g, const WindowRect& wnd) {
    DataPack& material = *form.dataList_[form.select_];
    const int x = wnd.boxLeft + 92;
    const int y = wnd.boxTop + 94;
    if (const Ref<Parts> parts = material.Get<Parts>()) {
        app::DrawIcon(g, x, y, parts, false, true, 50);
        if (const Ref<Car> carrier = parts->GetEquipCar()) app::DrawIcon(g, x - 22, y, *carrier, false);
    } else if (const Ref<CarKit> kit = material.Get<CarKit>()) {
        app::DrawIcon(g, x, y, *kit, true);
    } else {
        app::DrawIcon(g, x, y, *material.Get<Car>(), true);
    }
    DrawFitted(g, material.GetName(), x + 22, y + 4, 66, INK);
    if (form.dataList_.Size() < 2) return;
    Seb& arrows = *App().resCom_->seb[RESCOM_BARW];
    const int sway = GetArrowSway(form.loopCounter_);
    GameView::AddTouch(g, GameView::ID_ARROWPRESS_L, wnd.boxLeft + 77 - sway, y + 9, arrows, BARW_LEFT,
                       Canvas::KEYID_USER2);
    GameView::AddTouch(g, GameView::ID_ARROWPRESS_R, wnd.boxRight - 18 + sway, y + 9, arrows, BARW_RIGHT,
                       Canvas::KEYID_USER3);
}

void DrawNeeds(SubForm& form, Graphics& g, const WindowRect& wnd) {
    constexpr float COST_SCALE = 0.9f;
    const int materials = form.dataList_.Size();
    const int cost = GetGrade(*form.data_).cost;
    if (materials == 0) {
        DrawText(g, "素材(0/0)", wnd.boxLeft + 10, wnd.boxTop + 98, LABEL);
    } else {
        DrawText(g, LT("素材(<0>)", Concat(form.select_ + 1, "/", materials)), wnd.boxLeft + 10, wnd.boxTop + 98,
                 LABEL);
    }
    if (form.select_ < materials) {
        DrawMaterial(form, g, wnd);
    } else {
        DrawText(g, "必要な素材が無い", wnd.boxLeft + 92, wnd.boxTop + 98, GREY);
    }
    DrawText(g, "進化費用", wnd.boxLeft + 10, wnd.boxTop + 118, LABEL);
    DrawCom(g, RESCOM_RESEARCH_DATA, 0, wnd.boxLeft + 92, wnd.boxTop + 116, UNANCHORED, COST_SCALE);
    DrawDigits(g, DigitsOfCost(cost), cost, wnd.boxLeft + 114, wnd.boxTop + 118, UNANCHORED, COST_SCALE);
}

/// The research that would lift the target's limit above its grade, or null. The model's evolution items are
/// counted from the limit on, those found or under research first and then, when none of them is enough, those not yet
/// found; the first that takes the count above the grade is the one.
Ref<ItemData> FindMissingResearch(const DataPack& target) {
    const Ref<Parts> parts = target.Get<Parts>();
    const Vector<Ref<ItemData>>& items = parts ? parts->GetData()->evolItems_ : GetCarOf(target)->GetData()->evolItems_;
    const int grade = GetGrade(target).grade;
    int count = GetGrade(target).limit;
    for (const bool found : {true, false}) {
        for (const Ref<ItemData>& item : items) {
            const bool inPass =
                found ? item->state_ != ItemData::STATE_UNFINDED && item->state_ != ItemData::STATE_COMPLETE
                      : item->state_ == ItemData::STATE_UNFINDED;
            if (inPass && ++count > grade) return item;
        }
    }
    return nullptr;
}

void DrawLimit(Graphics& g, const WindowRect& wnd, const DataPack& target) {
    const Ref<ItemData> research = FindMissingResearch(target);
    const String text = research ? LT("<pic=icon,<0>><1> が必要です", Concat(research->icon_, "\t", research->name_))
                                 : LT("進化の上限に達しています");
    TextLayout::Draw(g, text, WINDOW_MIDDLE, wnd.boxTop + 109, LABEL, CENTER);
}

void DrawNames(SubForm& form, Graphics& g, const WindowRect& wnd) {
    constexpr int NAME_WIDTH = 94;
    const int y = GetBoxHeaderY(wnd.boxTop);
    DrawFitted(g, GetPlainName(*form.data_), (wnd.boxLeft + 115) / 2, y, NAME_WIDTH, INK, CENTER);
    DrawCom(g, RESCOM_BARW, ARROW_SMALL_RIGHT, WINDOW_MIDDLE, y + 4, MIDDLE);
    if (const Ref<DataPack> preview = form.State<Evolution>().preview) {
        DrawFitted(g, GetPlainName(*preview), (wnd.boxRight + 125) / 2, y, NAME_WIDTH, INK, CENTER);
    }
}

void DrawTarget(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const DataPack& target = *form.data_;
    const int x = wnd.boxLeft + 43;
    {
        // Guards against a plainly wrong picture: drawn unclipped, the wide stage spills past the window's left edge
        // and covers the labels of the grade, level and spec rows, so only the square left of the values shows.
        const ScopedClip leftOfValues(g, wnd.boxLeft + 4, wnd.boxTop + 4, 79, 79);
        const ScopedZoom smaller(g, x, wnd.boxTop + 43, 0.9f);
        GetStage(form).DrawSeb(g, 0, 0, RESSPECIAL_SEB_WINDOW, 0);
    }
    const int feet = target.Get<Parts>() ? 63 : 65;
    DrawThing(g, target, x, wnd.boxTop + (target.Get<CarKit>() ? 72 : feet), true, 0);
}

void TYPE_EVOLUTION_WINDOW_Draw(SubForm& form, Graphics& g) {
    const char* title = form.data_->Get<Parts>() ? "パーツの進化" : "マシンの進化";
    const WindowRect wnd = form.DrawWindow(g, 218, 199, title, 8, 24, 21, 0, form.page_, form.packList_.Size());
    DrawNames(form, g, wnd);
    app::DrawBox(g, wnd.boxLeft, wnd.boxTop, wnd.boxRight, wnd.boxTop + 86);
    {
        const ScopedFont small(g, 10);
        DrawTarget(form, g, wnd);
        DrawChanges(form, g, wnd);
        app::DrawBox(g, wnd.boxLeft, wnd.boxTop + 88, wnd.boxRight, wnd.boxBottom);
        if (CanEvolve(*form.data_)) {
            DrawNeeds(form, g, wnd);
        } else {
            DrawLimit(g, wnd, *form.data_);
        }
    }
    g.SetColor(INK);
    AddTouchRect(g, GameView::ID_DLGCMD,
                 form.DrawCommand(g, "次へ", WINDOW_MIDDLE, GetBoxFooterY(wnd.boxBottom), CENTER, true, 10, false));
}

// ---- The result of `group_`'s work on `data_`, whose old name and grade are in `text_` and `value1_` ----

// The frames of its play.
constexpr int WORKING_UNTIL = 44;
constexpr int FLASH = 50;
constexpr int EVOLVED = 62;
constexpr int BADGE = 70;
constexpr int TEXT_APPEARS = 75;
constexpr int CONFETTI = 80;
constexpr int PLAY_LENGTH = 90;

/// What the thing was called before it evolved, for the window's heading until the change plays.
struct EvolutionPlay {
    String nameBefore;
    /// A copy of the thing as it was, which the play shows until the frame at which it evolves.
    Ref<DataPack> before;
};

Ref<DataPack> CopyOf(const DataPack& thing) {
    if (const Ref<Parts> parts = thing.Get<Parts>()) return Make<DataPack>(Make<Parts>(*parts));
    if (const Ref<CarKit> kit = thing.Get<CarKit>()) return Make<DataPack>(Make<CarKit>(*kit));
    return Make<DataPack>(Make<Car>(*thing.Get<Car>()));
}

void TYPE_EVOLUTION_Init(SubForm& form) {
    LoadStage(form);
    // Of the members of every crew, ordered by intellect with the finishing crew's first, only the first is drawn: it
    // is kept in `chara_`, and the order itself in no `list1_`.
    form.chara_ = FindExpert(Character::STATUS_INT, form.group_->id_);
}

bool TYPE_EVOLUTION_Update(SubForm& form) {
    form.frame_++;
    if (form.frame_ == 1) app::PlaySe(RESSOUND_WORK_DONE);
    if (form.frame_ == FLASH) app::PlaySe(RESSOUND_SPEED_UP);
    if (form.frame_ == EVOLVED) app::PlaySe(RESSOUND_CHARAN);
    if (form.frame_ == CONFETTI) {
        app::PlayJingle(RESSOUND_SUCCESS);
        form.CreateConfetti();
    }
    if (form.confetti_) form.UpdateConfetti();
    if (form.frame_ <= PLAY_LENGTH) return true;
    form.mode_ = 1;
    AdvanceNextMark();
    if (!IsDecidePressed()) return true;
    app::AutoSave();
    return form.Pop();
}

void DrawGlow(Graphics& g, int frame, int layer, int y) {
    const int alpha = Graph::Easing(255, 0, 20, frame - EVOLVED, 0);
    if (frame < EVOLVED || alpha <= 0) return;
    const ScopedAlpha fading(g, alpha);
    const int frames = std::max(App().resGame_->seb[RESGAME_LABO_EFFECT]->GetMaxFrame(), 1);
    App().resGame_->DrawSebAnchor(g, WINDOW_MIDDLE, y, RESGAME_LABO_EFFECT, (frame - EVOLVED) % frames, layer,
                                  CENTER_BOTTOM);
}

/// It is stamped on, large and white at first.
void DrawBadge(Graphics& g, DataPack& thing, int frame, int y) {
    constexpr int STAMP_FRAMES = 5;
    const int white = Graph::Easing(255, 0, STAMP_FRAMES, frame, -80);
    const float scale = Graph::Easing(5.0f, 1.0f, static_cast<float>(STAMP_FRAMES), static_cast<float>(frame), 80.0f);
    const ScopedZoom zoom(g, WINDOW_MIDDLE, y, scale);
    const ScopedBlend flash(g, white > 0 ? Graphics::BLEND_COLOR : Graphics::BLEND_NONE,
                            Graphics::GetColorOfRGB(255, 255, 255, white));
    app::DrawGrade(g, 0, 0, thing, GetGrade(thing).grade, MIDDLE);
}

void DrawAnnouncement(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const int height = std::min(3 * (form.frame_ - TEXT_APPEARS), 32);
    if (height <= 0) return;
    const String grade =
        Concat(form.data_->Get<Parts>() ? "<pic=grade_num,10><pic=grade_num," : "<pic=grade,", form.value1_ + 1, ">");
    const ScopedClip unrolled(g, 0, wnd.boxTop + 97, SubForm::WINDOW_SIZE, height);
    DrawParagraph(g, LT("<0>が\nｸﾞﾚｰﾄﾞ<1>に進化しました!!", Concat(form.text_, "\t", grade)), wnd.boxLeft + 5,
                  wnd.boxTop + 97, wnd.boxRight - wnd.boxLeft - 10, 28, INK, CENTER);
}

void TYPE_EVOLUTION_Draw(SubForm& form, Graphics& g) {
    if (!app::IsTopForm(form)) return;
    const int frame = form.frame_;
    const WindowRect wnd = form.DrawWindow(g, 203, 186, "進化完了", 8, 24, 8, WNDFLAG_BOX);
    const EvolutionPlay& play = form.State<EvolutionPlay>();
    const bool evolved = frame >= EVOLVED;
    const String name = evolved ? form.data_->GetName() : play.nameBefore;
    DrawText(g, name, WINDOW_MIDDLE, GetBoxHeaderY(wnd.boxTop), INK, CENTER);
    const Rect stage = DrawStage(form, g, wnd, wnd.boxLeft + 4);
    DrawGlow(g, frame, 0, wnd.boxTop + 83);
    DrawThing(g, evolved ? *form.data_ : *play.before, WINDOW_MIDDLE, wnd.boxTop + 68, false, frame - BADGE);
    DrawGlow(g, frame, 1, wnd.boxTop + 83);
    if (frame > BADGE) DrawBadge(g, *form.data_, frame - BADGE, wnd.boxTop + 28);
    DrawExpert(g, form.chara_, frame, wnd.boxTop, 79);
    if (frame >= FLASH)
        DrawOnce(g, *App().resGame_, RESGAME_EVOLUTION_EFFECT, (frame - FLASH) / 2, WINDOW_MIDDLE, wnd.boxTop + 56);
    if (form.confetti_) form.DrawConffetti(g, stage.X + 1, stage.Y + 1, stage.Width - 2, stage.Height - 2);

    DrawAnnouncement(form, g, wnd);
    if (frame <= WORKING_UNTIL) DrawText(g, "進化中…", WINDOW_MIDDLE, wnd.boxTop + 103, INK, CENTER);
    if (form.mode_ == 1) DrawNextMark(g, wnd.boxRight - 5, wnd.bottom - 5);
    TouchAnywhere();
}

/// The composition enables the icon for its shown tab, a fitted part or the car, so opens that one, not `car_`'s.
Ref<DataPack> GetShownThing(const SubForm& form) {
    if (form.type_ == TYPE_COMPOSE_MATERIAL) return form.data_;
    return form.car_ ? Make<DataPack>(form.car_) : Make<DataPack>(form.parts_);
}

/// A crew's icon opens the crew in place of this window; the evolution icon opens the evolution of what is shown.
void OpenPopupIcon(SubForm& form, int value) {
    using enum PopupPanel::PopupType;
    const auto popup = static_cast<PopupPanel::PopupType>(value);
    if (popup == Group1 || popup == Group2 || popup == Group3) {
        const auto crew = Make<SubForm>(TYPE_GROUPINFO);
        crew->value1_ = value - static_cast<int>(Group1);
        form.Push(crew);
        form.Pop();
    } else if (popup == Evolution) {
        form.dialog_ = Make<SubForm>(TYPE_EVOLUTION_WINDOW);
        form.dialog_->data_ = GetShownThing(form);
        form.Push(form.dialog_);
    }
}

}  // namespace

void app::OpenEvolutionResult(Group& crew) {
    const auto window = Make<SubForm>(TYPE_EVOLUTION);
    window->group_ = RefOf(crew);
    window->data_ = crew.mecData_;
    DataPack& thing = *window->data_;
    // The evolution is applied as the window opens, not at its frame 61: the crew is freed and the game saved at once,
    // and quitting while the play runs must not lose the evolution that the material paid for. The play still shows
    // the change from what the thing was, so its name, its grade and a copy of it are taken before it evolves.
    window->State<EvolutionPlay>().nameBefore = thing.GetName();
    window->State<EvolutionPlay>().before = CopyOf(thing);
    window->text_ = GetPlainName(thing);
    window->value1_ = GetGrade(thing).grade;
    if (const Ref<Car> car = thing.Get<Car>()) car->ChangeState(Car::STATE_NORMAL);
    ApplyEvolution(thing);
    Push(window);
}

void RegisterEvolutionWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_EVOLUTION}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_EVOLUTION_WINDOW, {.init = TYPE_EVOLUTION_WINDOW_Init,
                                        .draw = TYPE_EVOLUTION_WINDOW_Draw,
                                        .update = TYPE_EVOLUTION_WINDOW_Update});
    windows.Add(TYPE_EVOLUTION,
                {.init = TYPE_EVOLUTION_Init, .draw = TYPE_EVOLUTION_Draw, .update = TYPE_EVOLUTION_Update});
}

void RegisterPopupIcons(WindowRegistry& windows) {
    windows.AddTouch(GameView::ID_POPUP_ICON, OnTouch<TouchEvent::TYPE_CLICK, OpenPopupIcon>);
}

}  // namespace game
