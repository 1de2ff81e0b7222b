// The registration of a new team, and the pickers of a face and of a colour.

#include "game/staff/make_team_windows.h"

#include "framework/app/canvas.h"
#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/owner.h"
#include "game/core/records/car_data.h"
#include "game/core/records/career_data.h"
#include "game/core/records/character.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/title.h"
#include "game/core/soft_labels.h"
#include "game/core/take_data.h"
#include "game/core/util.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/screen/number_drawing.h"
#include "game/screen/swipe_box.h"
#include "game/screen/text_panels.h"
#include "game/staff/history.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"
#include "game/subwindow/window_tables.h"

namespace game {
namespace {

// Runs the two-page form that registers a team, plus the face and colour pickers it opens. The
// form's mode chooses the page, and each update moves the selection, changes values or opens a
// picker as a child window. A picker hands its choice back as its result, which the form takes at
// the start of its next update. The owner record is shared with the face picker, while the face
// itself is kept as an index for each gender and turned into a head only when drawn or registered.
// Starting the game launches a job, whose end starts the history and closes the form.
enum Page { PAGE_TEAM, PAGE_OWNER };
enum TeamItem { TEAM_NAME, TEAM_COLOR, TEAM_NEXT, TEAM_ITEMS };
enum OwnerItem { OWNER_GENDER, OWNER_FACE, OWNER_CAREER, OWNER_START, OWNER_ITEMS };

/// Cars on show face down and to the left.
constexpr int SHOW_DIRECTION = 4;

// The plate colours: the face at rest, the face of the selected item, and the edge while it is not
// lit.
constexpr int FIELD_FACE = app::Opaque(255, 252, 236);
constexpr int FIELD_FOCUS_FACE = app::Opaque(255, 232, 176);
constexpr int FIELD_EDGE = app::Opaque(120, 150, 200);

/// The frames since the list of faces last moved, after which its scroll bar fades away.
struct FacePicker {
    // Counts up on each update of the picker and falls back to 0 while the list is touched.
    int focusFrame_ = 0;
};

int Clock() {
    return FormManager::GetInstance().loopCounter_;
}

/// -1, 1 or 0, by which of the two keys is pressed.
int ReadStep(int backKey, int forwardKey) {
    // The back key is asked first, so it wins when both keys are down.
    Canvas& canvas = Canvas::GetInstance();
    if (canvas.CheckKeyRepeat(backKey)) return -1;
    return canvas.CheckKeyRepeat(forwardKey) ? 1 : 0;
}

int StepVertically(int index, int count) {
    // The added count keeps the sum from going below zero: from item 0 of 3, the up key gives 0 +
    // 3 - 1 = 2, the last item. The count must be above zero.
    return Mod(index + count + ReadStep(Canvas::KEY_UP, Canvas::KEY_DOWN), count);
}

int StepSideways(int index, int count) {
    return Mod(index + count + ReadStep(Canvas::KEY_LEFT, Canvas::KEY_RIGHT), count);
}

bool IsDecided() {
    return Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_SELECT);
}

bool IsTouched(int item) {
    // The value must be built just as AddSelection builds it, or the touched item is not
    // recognised.
    return GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL, GameView::VALUE_SELECT | item);
}

void AddSelection(Graphics& g, const Rect& area, int item) {
    GameView::AddTouch(g, GameView::ID_DLGSEL, area.X, area.Y, area.Width, area.Height, GameView::VALUE_SELECT | item);
}

void DrawPlate(Graphics& g, const Rect& area, bool focused, bool lit) {
    // The edge is the larger plate showing one pixel around the smaller one, so the order of the
    // two fills matters.
    g.FillRoundRect(area.X, area.Y, area.Width, area.Height, 3, lit ? app::COLOR_SELECT_BG : FIELD_EDGE);
    g.FillRoundRect(area.X + 1, area.Y + 1, area.Width - 2, area.Height - 2, 2,
                    focused ? FIELD_FOCUS_FACE : FIELD_FACE);
}

/// `scale` is in percent.
Rect Enlarge(const Rect& area, int scale) {
    // Half of the growth goes to each side, which keeps the centre in place. At 110 percent a 100
    // x 24 area gets dx = 5 and dy = 1, as the division drops the fraction, and becomes 110 x 26.
    // At 100 percent nothing changes.
    const int dx = area.Width * (scale - 100) / 200;
    const int dy = area.Height * (scale - 100) / 200;
    return {area.X - dx, area.Y - dy, area.Width + 2 * dx, area.Height + 2 * dy};
}

void DrawOwnerFigure(Graphics& g, int x, int y, Owner& owner) {
    app::DrawOwner(g, x, y, RESBODY_O_STAND_L, app::GetBodyFrame(RESBODY_O_STAND_L, Clock()), owner);
}

// ---- Registration: drawing ----

int& ChosenFace(SubForm& form) {
    // Returns a reference, so that a picker's result can be assigned through it. The value is a
    // position in the gender's list of heads, not a head's id, and changing the gender switches to
    // that gender's own entry.
    return At(form.State<Registration>().faces, form.owner_->gender_);
}

void WearChosenFace(SubForm& form) {
    // This is where the index becomes a head. It has to run again after a change of gender or
    // face, since neither of them touches head_.
    form.owner_->head_ = At(At(OWNER_HEADS, form.owner_->gender_), ChosenFace(form));
}

bool IsBlinkLit() {
    // Ten frames lit, then ten unlit: frame 25 gives 25 / 10 = 2, which is even and lit, while
    // frame 15 gives 1 and is not.
    return Clock() / 10 % 2 == 0;
}

void DrawNameField(SubForm& form, Graphics& g, const Rect& area) {
    const bool touched = IsTouched(TEAM_NAME);
    {
        // The block ends the fade before the text, so a touch makes only the plate half
        // transparent.
        const ScopedAlpha fade(g, touched ? 128 : 255);
        DrawPlate(g, area, form.select_ == TEAM_NAME, touched || IsBlinkLit());
    }
    const bool named = !form.text_.IsNullOrEmpty();
    // An empty field shows its own caption in light blue in place of a name.
    g.SetColor(named ? Graphics::BLACK : app::COLOR_FONT_LIGHTBLUE);
    // The backspace keeps a name from being translated.
    g.DrawText(named ? form.text_ + "\b" : LT("ﾁｰﾑ名"), area.X + 4, area.Y + area.Height / 2, area.Width - 8,
               Graphics::ANCHOR_CENTER);
    AddSelection(g, area, TEAM_NAME);
}

/// A button with a small label over its value.
void DrawSelector(SubForm& form, Graphics& g, const Rect& area, int item, const String& label, const String& value) {
    const bool touched = IsTouched(item);
    // Only the plate grows under a touch. The texts and the touch area below keep to the original
    // rectangle.
    DrawPlate(g, Enlarge(area, touched ? 110 : 100), form.select_ == item, touched || IsBlinkLit());
    {
        const ScopedFont small(g, 8);
        g.SetColor(app::COLOR_FONT_LIGHTBLUE);
        g.DrawText(label, area.X + 2, area.Y + 6, area.Width - 4, Graphics::ANCHOR_CENTER);
    }
    const ScopedFont font(g, 10);
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawText(value, area.X + 2, area.Y + 17, area.Width - 4, Graphics::ANCHOR_CENTER);
    AddSelection(g, area, item);
}

void DrawFooterCommand(SubForm& form, Graphics& g, const WindowRect& wnd, const String& text, int item) {
    const bool focused = form.select_ == item;
    g.SetColor(app::COLOR_FONT_BLACK);
    const Rect area = form.DrawCommand(g, text, wnd.boxLeft + wnd.boxWidth / 2, GetBoxFooterY(wnd.boxBottom),
                                       Graphics::ANCHOR_CENTER, focused, focused);
    // The footer registers under ID_DLGCMD, not the ID_DLGSEL that IsTouched asks for, and its
    // area is the one DrawCommand reports for the text. The margin is added to that area for
    // touches alone.
    GameView::AddTouch(g, GameView::ID_DLGCMD, area.X, area.Y, area.Width, area.Height, GameView::VALUE_SELECT | item,
                       TouchOption::Create()->Margin(31, 31, 4, 18));
}

void DrawTeamPage(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 202, 165, LT("ﾚｰｼﾝｸﾞﾁｰﾑの登録"), 8, 8, 21, WNDFLAG_BOX);
    App().resTitle_->DrawSeb(g, wnd.boxLeft + 1, wnd.boxTop + 1, RESTITLE_TEAM_HEADER, 0);
    // value1_ is both the position of the car in humanList_ and the index of the colour's name
    // below, so the list has to stay in the order of the team colours.
    app::DrawCar(g, wnd.boxRight - 38, wnd.boxBottom - 20, *form.humanList_[form.value1_], SHOW_DIRECTION, 0);

    const int x = wnd.boxLeft + 8;
    DrawNameField(form, g, {x, wnd.boxBottom - 56, 100, 20});
    DrawSelector(form, g, {x, wnd.boxBottom - 30, 100, 24}, TEAM_COLOR, LT("チームカラー"),
                 LT(At(app::TEAMCOLOR_NAME, form.value1_)));
    DrawFooterCommand(form, g, wnd, LT("次へ >>"), TEAM_NEXT);
}

void DrawCareerArrows(Graphics& g, int left, int right, int y) {
    constexpr int ARROW_RIGHT = 1;
    constexpr int ARROW_LEFT = 3;
    Seb& arrows = *App().resCom_->seb[RESCOM_BARW];
    // Left and right change the career only while its row is selected, so each arrow carries that
    // row's value besides its key. The lambda makes a separate option object for each arrow.
    const auto focusCareer = [] { return TouchOption::Create()->ExtendValues(GameView::VALUE_SELECT | OWNER_CAREER); };
    // Gives 0 for ten frames and 1 for the next ten; the arrows move one pixel outwards together
    // and come back.
    const int sway = Clock() % 20 / 10;
    GameView::AddTouch(g, GameView::ID_ARROW, left - sway, y, arrows, ARROW_LEFT, Canvas::KEYID_LEFT, focusCareer());
    GameView::AddTouch(g, GameView::ID_ARROW, right + sway, y, arrows, ARROW_RIGHT, Canvas::KEYID_RIGHT, focusCareer());
}

void DrawCareer(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const CareerData& career = *form.owner_->GetCareer();
    const int left = wnd.boxLeft + 56;
    // The 18 pixels kept free on the right leave room for the right arrow, which stands 4 pixels
    // past the end of this width.
    const int width = wnd.boxRight - 18 - left;
    const int careerY = wnd.boxTop + 56;
    const int skillY = careerY + 17;
    // Filled before the texts are drawn, or the strip would cover the career's name.
    if (form.select_ == OWNER_CAREER) FillRect(g, left, careerY - 7, width, 14, app::COLOR_SELECT_BG);

    g.SetColor(app::COLOR_FONT_LIGHTBLUE);
    g.DrawText(LT("経歴"), wnd.boxLeft + 6, careerY, 34, Graphics::ANCHOR_LEFT);
    g.DrawText(LT("特技"), wnd.boxLeft + 6, skillY, 34, Graphics::ANCHOR_LEFT);
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawText(career.name_, left, careerY, width, Graphics::ANCHOR_CENTER);
    g.DrawText(career.GetSKill()->name_, left, skillY, width, Graphics::ANCHOR_CENTER);
    DrawCareerArrows(g, left - 10, left + width + 4, careerY - 1);
}

void DrawCareerStory(Graphics& g, const WindowRect& wnd, const String& story) {
    constexpr int LINES = 7;
    constexpr int LINE_HEIGHT = 11;
    constexpr int FONT_SIZE = 8;
    // Measured up from the bottom: 7 lines of 11 pixels make 77, so the block starts 82 pixels
    // above the bottom of the box and its last rule lies 5 above it.
    const int top = wnd.boxBottom - 5 - LINES * LINE_HEIGHT;
    for (int line = 1; line <= LINES; line++) {
        const int y = top + line * LINE_HEIGHT;
        DrawLine(g, wnd.boxLeft + 5, y, wnd.boxRight - 5, y, app::COLOR_LINE2);
    }
    const ScopedFont small(g, FONT_SIZE);
    // The extra spacing is 11 - 8 = 3 pixels, which puts each row of the 8-pixel font on the same
    // pitch as the rules. A change of font size or line height has to keep that sum.
    TextLayout::Draw(g, story, wnd.boxLeft + 6, top + 2, wnd.boxWidth - 12, LINES * LINE_HEIGHT, app::COLOR_FONT_BLACK,
                     LINE_HEIGHT - FONT_SIZE, Graphics::ANCHOR_TOP_LEFT);
}

void DrawOwnerPage(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 202, 220, LT("ﾁｰﾑｵｰﾅｰの登録"), 8, 8, 21, WNDFLAG_BOX);
    Owner& owner = *form.owner_;
    // Done on each draw and ahead of the figure, because the initial draw of lots and the later
    // changes of gender or face set only the indices.
    WearChosenFace(form);
    DrawOwnerFigure(g, wnd.boxLeft + 30, wnd.boxTop + 40, owner);
    DrawSelector(form, g, {wnd.boxLeft + 70, wnd.boxTop + 10, 37, 24}, OWNER_GENDER, LT("性別"),
                 LT(At(Character::GENDERNAMES, owner.gender_)));
    // Faces are counted from 1 on screen, as in the picker: index 0 reads as 1.
    DrawSelector(form, g, {wnd.boxLeft + 118, wnd.boxTop + 10, 37, 24}, OWNER_FACE, LT("顔"),
                 String::Of(ChosenFace(form) + 1));
    DrawCareer(form, g, wnd);
    DrawCareerStory(g, wnd, owner.GetCareer()->explain_);
    DrawFooterCommand(form, g, wnd, LT("ｹﾞｰﾑをｽﾀｰﾄする"), OWNER_START);
}

void TYPE_MAKE_TEAM_Draw(SubForm& form, Graphics& g) {
    if (form.mode_ == PAGE_TEAM) {
        DrawTeamPage(form, g);
    } else {
        DrawOwnerPage(form, g);
    }
}

// ---- Registration: input ----

/// A car model carried over from an earlier game only opens the window on the owner's page; the colour is drawn at
/// random whatever the take-over tables hold.
// The title's nine car actors, one per team colour, come in `humanList_`, the typed list that stands for `ary1_`.
void TYPE_MAKE_TEAM_Init(SubForm& form) {
    const auto isTakenOver = [](const Array<int>& car) { return car[TAKECAR_TAKEOK] == 1; };
    form.mode_ = std::ranges::any_of(App().takeCars_, isTakenOver) ? PAGE_OWNER : PAGE_TEAM;
    // The cars must already be in the list, as the team page looks one up by this value on each
    // draw.
    form.value1_ = Util::Random(form.humanList_.Size());
    form.owner_ = Make<Owner>();
    form.owner_->career_ = Util::Random(App().careerData_.Length());
    form.owner_->gender_ = Util::Random(static_cast<int>(OWNER_HEADS.size()));
    // Each gender gets a random face at once, so the first change of gender already finds a valid
    // choice for the other one.
    std::ranges::transform(OWNER_HEADS, form.State<Registration>().faces.begin(),
                           [](std::span<const int> heads) { return Util::Random(static_cast<int>(heads.size())); });
}

void TurnTo(SubForm& form, Page page) {
    form.mode_ = page;
    // The pages number their items separately, so a selection carried over would land on an
    // unrelated item: TEAM_NEXT is 2, which on the owner's page is OWNER_CAREER.
    form.select_ = 0;
}

bool HasName(const SubForm& form) {
    // The null test has to come before Trim. A name made of spaces alone trims to nothing and does
    // not count.
    return !form.text_.IsNull() && form.text_.Trim().Length() > 0;
}

void AskForName(SubForm& form) {
    Make<MainPanel>(LT("チームの名前"), form.text_)
        ->Show(Canvas::GetInstance(), [form = RefOf(form)](const String& name) {
            if (!name.IsNull()) form->text_ = name;
        });
}

bool OpenColorPicker(SubForm& form) {
    constexpr int NONE = -1;
    // The picker stays in dialog_ after the push, since the next update of the form reads the
    // result from there.
    form.dialog_ = Make<SubForm>(TYPE_CAR_COLOR_SELECT);
    form.dialog_->car_ = Make<Car>(NONE, NONE, form.humanList_[form.value1_]->GetCarData()->id_);
    // The picker's init takes its starting selection from this colour, so it has to be set before
    // the push. The car is made for the picker; the cars of the form keep their colours.
    form.dialog_->car_->color_ = form.value1_;
    return form.Push(form.dialog_);
}

bool OpenFacePicker(SubForm& form) {
    form.dialog_ = Make<SubForm>(TYPE_HEAD_SELECT);
    // The picker gets only the heads of the current gender, so its result is an index that fits
    // ChosenFace as it is.
    form.dialog_->list1_ = Array<int>::From(At(OWNER_HEADS, form.owner_->gender_));
    form.dialog_->owner_ = form.owner_;
    // Set before the push, because the picker's init scrolls its list to this entry.
    form.dialog_->select_ = ChosenFace(form);
    return form.Push(form.dialog_);
}

bool UpdateTeamPage(SubForm& form) {
    form.select_ = StepVertically(form.select_, TEAM_ITEMS);
    // Runs after the vertical step, so the sideways keys act on the row just reached. The value
    // wraps round the list of cars.
    if (form.select_ == TEAM_COLOR) form.value1_ = StepSideways(form.value1_, form.humanList_.Size());
    // Without a decision the form stays open, unless the back label is pressed, which closes it.
    if (!IsDecided()) return !app::IsPushSoftLabel(SOFT_MODORU) || form.Pop();

    if (form.select_ == TEAM_COLOR) return OpenColorPicker(form);
    // Going on needs a name. Without one, this item does the same as the name field and asks for
    // it.
    if (form.select_ == TEAM_NEXT && HasName(form)) {
        TurnTo(form, PAGE_OWNER);
    } else {
        AskForName(form);
    }
    return true;
}

bool UpdateOwnerPage(SubForm& form) {
    Owner& owner = *form.owner_;
    form.select_ = StepVertically(form.select_, OWNER_ITEMS);
    if (form.select_ == OWNER_CAREER) owner.career_ = StepSideways(owner.career_, App().careerData_.Length());
    if (!IsDecided()) {
        // Back leads to the team page and does not close the window, even when the window was
        // opened on this page.
        if (app::IsPushSoftLabel(SOFT_MODORU)) TurnTo(form, PAGE_TEAM);
        return true;
    }

    if (form.select_ == OWNER_FACE) return OpenFacePicker(form);
    if (form.select_ == OWNER_GENDER) {
        // Only the gender changes here; the face chosen for the other gender is kept in its own
        // slot and returns when the gender is switched back.
        owner.gender_ = owner.gender_ == Owner::GENDER_MALE ? Owner::GENDER_FEMALE : Owner::GENDER_MALE;
    } else if (form.select_ == OWNER_START && !HasName(form)) {
        // A team that takes a car over begins on this page, before any name was asked for: registered now it would
        // have none.
        AskForName(form);
    } else if (form.select_ == OWNER_START) {
        // The head was last set when the page was drawn, so it is set once more for the job to
        // find the face of the present gender.
        WearChosenFace(form);
        form.ThreadStart(SubForm::THMODE_TEAM_REGIST);
    }
    return true;
}

bool TYPE_MAKE_TEAM_Update(SubForm& form) {
    // Emptying dialog_ makes sure a result is taken once. It also means that an update before the
    // picker has its result would lose the choice.
    const Ref<SubForm> picker = std::exchange(form.dialog_, nullptr);
    // A picker closed without a choice has NO_RESULT, and the earlier value stays.
    if (picker && picker->result_ != SubForm::NO_RESULT) {
        if (picker->type_ == TYPE_CAR_COLOR_SELECT) form.value1_ = picker->result_;
        // The result has to be stored before the page reads its input, which may change the gender
        // and with it the slot that ChosenFace refers to.
        if (picker->type_ == TYPE_HEAD_SELECT) ChosenFace(form) = picker->result_;
    }
    return form.mode_ == PAGE_TEAM ? UpdateTeamPage(form) : UpdateOwnerPage(form);
}

// ---- The pickers ----

/// While it lasts the origin is the view's. It begins by drawing the window below, out of reach and dimmed.
class [[nodiscard]] Overlay {
public:
    // The order is fixed: the window below is drawn at its own origin, then the origin is moved,
    // and the dimming covers what was drawn so far. What the picker draws afterwards stays bright.
    Overlay(SubForm& form, Graphics& g) : g_(g) {
        DrawWindowBelow(form, g);
        g.PushOrigin(0, 0);
        g.FillRect(0, 0, width, height, Graphics::GetColorOfRGB(0, 0, 0, 128));
    }
    // A copy would pop the origin a second time in its destructor.
    Overlay(const Overlay&) = delete;
    ~Overlay() { g_.PopOrigin(); }

    // Both sizes are set before the constructor's body runs, which already needs them for the
    // dimming.
    const int width = GameView::GetInstance().GetGameWidth();
    const int height = GameView::GetInstance().GetGameHeight();

private:
    static void DrawWindowBelow(SubForm& form, Graphics& g) {
        const FormManager& forms = FormManager::GetInstance();
        // The lookup gives the window one place lower in the stack. If there is no SubForm there,
        // nothing is drawn and the dimming goes over whatever is on screen.
        const Ref<SubForm> below = As<SubForm>(forms.GetForm(forms.GetFormIndex(RefOf(form)) - 1));
        if (!below) return;

        GameView& view = GameView::GetInstance();
        // The captures copy both settings at this point, so it has to stand before they are
        // changed. They are put back on leaving the scope, also when Draw throws.
        const Finally restore([&, forced = below->forceDraw_, registering = view.registTouch_] {
            below->forceDraw_ = forced;
            view.SetTouchRegistEnable(registering);
        });
        below->forceDraw_ = true;
        // Both windows use ID_DLGSEL with small item numbers: colour 1 in the picker has the same
        // value as TEAM_COLOR in the form. Without this, both would register it.
        view.SetTouchRegistEnable(false);
        below->Draw(g);
    }

    Graphics& g_;
};

constexpr int FACE_WIDTH = 45;
constexpr int FACE_HEIGHT = 50;
/// The scroll bar stays this long after a touch, and takes as long again to fade.
constexpr int SCROLL_BAR_FRAMES = 20;

void TYPE_HEAD_SELECT_Init(SubForm& form) {
    form.swipeBox_ = Make<SwipeBox>();
    // The box needs its number of faces before an entry can be selected, so SetSelect follows.
    form.swipeBox_->Init(FACE_WIDTH, FACE_HEIGHT, form.list1_.Length(), 15, true);
    form.swipeBox_->SetSelect(form.select_);
    form.swipeBox_->decideDelayFrame_ = 1;
    // The strip has not been touched yet, so its scroll bar starts faded out.
    form.State<FacePicker>().focusFrame_ = 2 * SCROLL_BAR_FRAMES;
}

void DrawFace(const SubForm& form, Graphics& g, const Rect& area, int index) {
    DrawPlate(g, area, index == form.select_, index == form.select_);
    const int middle = area.X + area.Width / 2;
    app::DrawNumImage(g, RESCOM_NUM_BLUE, index + 1, middle, area.Y + 3, 1, Graphics::ANCHOR_CENTER);
    // A temporary owner wears the face on show. The real owner is shared with the form, so drawing
    // the list must not change its head.
    Owner model(form.owner_->gender_, form.list1_[index], form.owner_->career_);
    DrawOwnerFigure(g, middle, area.Y + area.Height - 5, model);
}

void TYPE_HEAD_SELECT_Draw(SubForm& form, Graphics& g) {
    constexpr int LIST_HEIGHT = FACE_HEIGHT + 100;
    // Has to stay a named variable: its origin holds until the end of the function, and the list
    // and the scroll bar both rely on it.
    const Overlay screen(form, g);
    const int middle = screen.height * 2 / 3;
    SwipeBox& list = *form.swipeBox_;
    list.Draw(g, 0, middle - LIST_HEIGHT / 2, screen.width, LIST_HEIGHT,
              [&](Graphics& target, int x, int y, int width, int height, SwipeBox::SwipeItem& item) {
                  DrawFace(form, target, {x, y, width, height}, item.index_);
              });

    const int alpha =
        Graph::Easing(255, 0, SCROLL_BAR_FRAMES, form.State<FacePicker>().focusFrame_ - SCROLL_BAR_FRAMES, 0);
    // The bar is also left out when the list has nowhere to scroll.
    if (alpha == 0 || list.GetScrollMaximum() <= 0) return;
    const ScopedAlpha fade(g, alpha);
    app::DrawHorizontallScroll(g, 0, middle + 35, screen.width, 4, list.GetScrollValue(), list.GetScrollMaximum(),
                               list.GetScrollLargeChange());
}

bool TYPE_HEAD_SELECT_Update(SubForm& form) {
    const SwipeBox& list = *form.swipeBox_;
    int& sinceMoved = form.State<FacePicker>().focusFrame_;
    sinceMoved = list.IsTouch() ? 0 : NextCount(sinceMoved);
    // A chosen face goes ahead of the back label in the same frame. The index returned becomes the
    // form's new face.
    if (list.GetDecide() != SwipeBox::NONE) return form.Pop(list.GetDecide());
    return !app::IsPushSoftLabel(SOFT_MODORU) || form.Pop();
}

void TYPE_CAR_COLOR_SELECT_Init(SubForm& form) {
    form.list1_ = Array<int>(TEAMCOLOR_END);
    for (int color = 0; color < TEAMCOLOR_END; color++) {
        // Each entry equals its position, so select_ can be used directly as a colour.
        form.list1_[color] = color;
    }
    form.select_ = form.car_->color_;
}

void DrawColorCell(const SubForm& form, Graphics& g, const Overlay& screen, int color) {
    constexpr int COLUMNS = 3;
    constexpr int WIDTH = 61;
    constexpr int HEIGHT = 52;
    // The grid is centred, three to a row, and the same 3 serves for the rows. Colour 5 falls in
    // column 5 % 3 = 2 and row 5 / 3 = 1, so it starts 122 pixels right of the grid's corner and
    // 52 below it.
    const Rect cell((screen.width - COLUMNS * WIDTH) / 2 + color % COLUMNS * WIDTH,
                    (screen.height - COLUMNS * HEIGHT) / 2 + color / COLUMNS * HEIGHT, WIDTH, HEIGHT);
    const int scale = IsTouched(color) ? 120 : 100;
    DrawPlate(g, Enlarge({cell.X + 1, cell.Y + 1, WIDTH - 3, HEIGHT - 3}, scale), color == form.select_,
              color == form.select_);
    // Registers the plain cell, not the enlarged plate, so touch areas of neighbours never
    // overlap.
    AddSelection(g, cell, color);

    const Car& car = *form.car_;
    // The colour is given to the paint and not to the car, so one car can be shown in all the
    // colours unchanged.
    const PaintCar paint(car.GetData(), SHOW_DIRECTION, color, car.grade_, car.state_ == Car::STATE_DESTROY,
                         car.GetTire(), 0, 0, 0);
    // The divisor is a float on purpose: in integers 120 / 100 would be 1 and the car would not
    // grow.
    const ScopedScale zoom(g, scale / 100.0f);
    app::DrawCar(g, cell.X + WIDTH / 2, cell.Y + HEIGHT * 5 / 8, paint, 0, app::ALL_LAYERS);
}

void TYPE_CAR_COLOR_SELECT_Draw(SubForm& form, Graphics& g) {
    const Overlay screen(form, g);
    for (int color = 0; color < TEAMCOLOR_END; color++) {
        if (color != form.select_) DrawColorCell(form, g, screen, color);
    }
    // The selected cell comes last to lie over its neighbours. At 120 percent its 58-pixel plate
    // becomes 68 wide, more than the 61 pixels between cells.
    DrawColorCell(form, g, screen, form.select_);
}

bool TYPE_CAR_COLOR_SELECT_Update(SubForm& form) {
    constexpr int ARG_PAINT_CAR = 1;
    if (!IsDecided()) return !app::IsPushSoftLabel(SOFT_MODORU) || form.Pop();
    // Only with this argument is the car itself painted. The registration form does not set it and
    // works from the result alone.
    if (form.arg1_ == ARG_PAINT_CAR) form.car_->color_ = form.select_;
    return form.Pop(form.select_);
}

/// The garage draws this one.
bool TYPE_MODELCAR_INFO_Update(SubForm& form) {
    // The pages wrap round, and a single page stays where it is. The list must not be empty.
    form.page_ = StepSideways(form.page_, form.list1_.Length());
    return !app::IsPushSoftLabel(SOFT_MODORU) || form.Pop();
}

bool OnTeamRegistered(SubForm& form) {
    constexpr int RESULT_REGISTERED = 1;
    App().history_->Start(*form.owner_);
    // The result tells the opener that a team was registered, as opposed to a window closed with
    // the back label. The history is started first, while the form is still open.
    form.Pop(RESULT_REGISTERED);
    return SubForm::END_UPDATE;
}

}  // namespace

void RegisterMakeTeamWindows(WindowRegistry& windows) {
    windows.Add(TYPE_MAKE_TEAM,
                {.init = TYPE_MAKE_TEAM_Init, .draw = TYPE_MAKE_TEAM_Draw, .update = TYPE_MAKE_TEAM_Update});
    windows.Add(TYPE_HEAD_SELECT,
                {.init = TYPE_HEAD_SELECT_Init, .draw = TYPE_HEAD_SELECT_Draw, .update = TYPE_HEAD_SELECT_Update});
    windows.Add(TYPE_CAR_COLOR_SELECT, {.init = TYPE_CAR_COLOR_SELECT_Init,
                                        .draw = TYPE_CAR_COLOR_SELECT_Draw,
                                        .update = TYPE_CAR_COLOR_SELECT_Update});
    windows.Add(TYPE_MODELCAR_INFO, {.draw = TYPE_GARAGE_Draw, .update = TYPE_MODELCAR_INFO_Update});
    // Ties the job started from the owner's page to its handler; without this entry
    // OnTeamRegistered would not be called for it.
    windows.AddJobResult(SubForm::THMODE_TEAM_REGIST, OnTeamRegistered);
}

}  // namespace game
