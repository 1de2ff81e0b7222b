// The menu windows: what each lists, and what its items do.

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/render/resource_manager.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_flags.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/my_config.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/online/collaborations.h"
#include "game/online/my_friend.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/screen/race_form.h"
#include "game/screen/shop_panel.h"
#include "game/screen/sp_form.h"
#include "game/screen/time_text.h"
#include "game/staff/group.h"
#include "game/subwindow/base_calls.h"
#include "game/subwindow/debug_form.h"
#include "game/subwindow/menu_frame.h"
#include "game/subwindow/menus.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/web_pages.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

/// The menus that are opened again and again start afresh each time.
void SetItems(SubForm& form, std::initializer_list<int> items) {
    // AddMenu appends, so without this a form initialised twice would list its items twice.
    form.menus_ = nullptr;
    for (const int item : items) {
        AddMenu(form, item);
    }
}

// The result is a constant true, which lets an update function finish with this call as its return
// value.
bool CloseMenus() {
    app::RemoveAllMenuForms();
    return true;
}

bool OpenInstead(SubForm& menu, Ref<FormBase> form) {
    // The new window goes on the stack while the menu is still there, and then the menus are
    // removed, the calling one among them. Callers return at once and do not use `menu` again.
    menu.Push(std::move(form));
    return CloseMenus();
}

bool OpenInstead(SubForm& menu, int type) {
    return OpenInstead(menu, Make<SubForm>(type));
}

bool OpenPageInstead(const String& url) {
    Canvas::OpenBrowser(url);
    return CloseMenus();
}

bool Confirm(SubForm& form, const String& question) {
    // This only puts the question. The menu stays open under it, and the answer is picked up by
    // TakeAnswer in a later update of the same menu, which must know from its own state what was
    // asked.
    Ask(form, LT(question), ANSWER_NO);
    return true;
}

/// A touch beside the rows presses the back key.
void AddBackArea() {
    // The lowest priority lets a row's own touch area win wherever the two overlap. It cannot be
    // left to the order of the calls: DrawPlainMenu adds this area after the rows, the main menu
    // before them.
    GameView::AddTouch(GameView::ID_KEYCLICK, Canvas::KEYID_SOFT2, TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY));
}

void DrawPlainMenu(SubForm& form, Graphics& g) {
    DrawMenu(form, g, MENUSTYLE_PLAIN);
    AddBackArea();
}

/// For the menus whose items do nothing.
bool UpdateIdleMenu(SubForm& form) {
    // True either way: the right side runs only when a row was chosen, and CloseMenus returns
    // true. The same form of expression is used in ChooseRace and in the main menu's update.
    return !FrameMenu(form) || CloseMenus();
}

// The menus below the main one are drawn plainly. Those without items of their own, the machine and talent menus,
// are only closed by "戻る".
void TYPE_SYSTEM_MENU_Draw(SubForm& form, Graphics& g) {
    DrawPlainMenu(form, g);
}

void TYPE_OFFICE_MENU_Draw(SubForm& form, Graphics& g) {
    DrawPlainMenu(form, g);
}

void TYPE_GRANDPRIX_MENU_Draw(SubForm& form, Graphics& g) {
    DrawPlainMenu(form, g);
}

void TYPE_MEMBER_MENU_Draw(SubForm& form, Graphics& g) {
    DrawPlainMenu(form, g);
}

void TYPE_SAVE_MENU_Draw(SubForm& form, Graphics& g) {
    DrawPlainMenu(form, g);
}

void TYPE_INFO_MENU_Draw(SubForm& form, Graphics& g) {
    DrawPlainMenu(form, g);
}

void TYPE_MACINE_MENU_Draw(SubForm& form, Graphics& g) {
    DrawPlainMenu(form, g);
}

bool TYPE_MACINE_MENU_Update(SubForm& form) {
    return UpdateIdleMenu(form);
}

void TYPE_TALENT_MENU_Draw(SubForm& form, Graphics& g) {
    DrawPlainMenu(form, g);
}

bool TYPE_TALENT_MENU_Update(SubForm& form) {
    return UpdateIdleMenu(form);
}

// ---- The main menu ----

void TYPE_MAIN_MENU_Init(SubForm& form) {
    SetItems(form, {MENU_BUILD, MENU_ENTRY});
    // The laboratory's row shifts those after it: MENU_SYSTEM is row 3 without it and row 4 with
    // it. Code that handles a choice must therefore go by the item's number, not by its row.
    if (app::Check(app::FLAG_LABORATORY)) AddMenu(form, MENU_LAB);
    AddMenu(form, MENU_OFFICE);
    AddMenu(form, MENU_SYSTEM);
    form.value1_ = 0;
}

void DrawRaceBanner(Graphics& g, int x, int y, const EntryData& entry) {
    App().resGame_->DrawSeb(g, x + 1, y, RESGAME_MENU_ORNAMENT);
    const ScopedFont font(g, 11);
    g.SetColor(COLOR_WHITE_TEXT);
    if (entry.IsGrandPrix()) {
        // `nextCircuit_` counts from 0, so the second of five circuits reads "R2/5".
        g.DrawString(Concat("R", entry.nextCircuit_ + 1, "/", entry.circuits_.Length()), x + 9, y + 4);
        g.DrawText(entry.GetName(), x + 39, y + 4, 80, Graphics::ANCHOR_TOP_LEFT);
    } else {
        g.DrawString(entry.GetName(), x + 9, y + 4);
    }

    // The circuit's open time is a delay in milliseconds added to the time of the last race, not a
    // time of day. With a last race at 1,000,000 and a delay of 60,000, 15,000 are left at
    // 1,045,000; from 1,060,000 on the limit holds the display at 0 instead of letting it go
    // negative. `nextCircuit_` must be a valid index here.
    const int64_t opens = entry.lastRaceTime_ + entry.circuits_[entry.nextCircuit_][EntryData::CIRCUIT_OPEN_TIME];
    const int64_t left = std::max<int64_t>(opens - app::GetTimeMillis(), 0);
    g.DrawString(LT("<0>後", app::GetTimeTextUnit(left, true, 1, false, u' ')), x + 155, y + 4, Graphics::ANCHOR_RIGHT);
}

/// One for each race that is entered, stacked in the corner of the screen.
void DrawRaceBanners(const SubForm& form, Graphics& g) {
    int y = GameView::GetInstance().GetGameHeight() - 57;
    for (const int slot : {SAVEI_ENTRY_GRASSRACE, SAVEI_ENTRY_GRANDPRIX}) {
        // The slot holds an index into `entryData_`, or -1 when no such race is entered. Skipping
        // before `y` changes leaves no gap: a lone grand prix takes the lowest place, while with
        // both entered it stands 21 above the other race.
        if (SaveInt(slot) == -1) continue;
        // Drawing is relative to the window's origin, so subtracting the form's position turns
        // these into screen coordinates.
        DrawRaceBanner(g, -form.x_, y - form.y_, *App().entryData_[SaveInt(slot)]);
        y -= 21;
    }
}

/// Beneath the column, or beside it on a short screen.
void PlaceShareButton(const SubForm& form, Graphics& g) {
    const Rect column = GetMenuRect(form, g, MENUSTYLE_MAIN);
    const int bottom = column.Y + column.Height;
    // Not the 191 named for the share sprite: the collaboration shop and the race draw 191 as the Brisel point marker.
    const int height = App().resCom_->seb[RESCOM_SHARE_BUTTON_BOUNDS]->GetSprite(0, 0).H();
    // Takes the height left below the window's origin, less a margin of 40. For a column of 143
    // and a button 24 high, 143 + 5 + 24 = 172 is needed: a game height of 320 with the form at 20
    // leaves 260, so the button goes beneath at 148; a height of 200 leaves 140, so it goes beside
    // the column at x 77, y 122.
    if (GameView::GetInstance().GetGameHeight() - form.y_ - 40 < bottom + 5 + height) {
        app::DrawShareButton(g, column.X + column.Width + 3, bottom + 3 - height);
    } else {
        app::DrawShareButton(g, 0, bottom + 5);
    }
}

void TYPE_MAIN_MENU_Draw(SubForm& form, Graphics& g) {
    // The banners disappear as soon as a submenu or another window lies over the main menu. They
    // are drawn before the column, which therefore covers them where they meet.
    if (app::IsTopForm(form)) DrawRaceBanners(form, g);
    AddBackArea();
    PlaceShareButton(form, g);
    DrawMenu(form, g, MENUSTYLE_MAIN, form.mode_ == 0);
}

bool OpenBeside(SubForm& form, int type) {
    // The width of the main style in STYLE_WIDTHS.
    constexpr int COLUMN_WIDTH = 74;
    // The submenu starts level with the chosen row: row 4 gives 4 * 28 = 112 below the main menu's
    // top, and GetMenuRect moves the column up if it would not fit there. The main menu stays on
    // the stack directly beneath, which is what BelongsToMainMenu looks for to enable the side
    // keys.
    form.Push(Make<SubForm>(type, form.x_ + COLUMN_WIDTH, form.y_ + MENU_STEP_H * form.select_));
    return true;
}

bool HasEverEntered() {
    return std::ranges::any_of(App().entryData_,
                               [](const Ref<EntryData>& entry) { return entry && entry->entryCount_ > 0; });
}

bool HasIdleCar() {
    return std::ranges::any_of(App().garage_.List(),
                               [](const Ref<Car>& car) { return car->state_ == Car::STATE_NORMAL; });
}

bool ChooseRace(SubForm& form) {
    // Having entered any race before is enough to go on, even when no car is idle at the moment;
    // an empty garage alone does not stop such a player.
    if (!HasEverEntered() && !HasIdleCar()) {
        const bool noCar = App().garage_.IsEmpty();
        app::ExecEvent(noCar ? EVENT_NO_CAR_TO_RACE : EVENT_NO_READY_CAR);
        // With no car at all the menus close after the event. With cars of which none is idle, the
        // menu stays open.
        return !noCar || CloseMenus();
    }
    // Only this slot decides between the list of races and the programme; an entered grand prix by
    // itself still leads to the list.
    if (SaveInt(SAVEI_ENTRY_GRASSRACE) == -1) return OpenInstead(form, TYPE_ENTRY_LIST);
    App().frmGame_->ProgramMode();
    return CloseMenus();
}

bool TYPE_MAIN_MENU_Update(SubForm& form) {
    const std::optional<MenuItem> item = FrameMenu(form);
    // The save key counts only in an update in which no row was chosen, so one update cannot open
    // two windows.
    if (!item) return !app::IsPushSoftLabel(SOFT_SAVE) || OpenInstead(form, TYPE_SAVE);

    switch (item->id) {
        case MENU_SYSTEM:
            return OpenBeside(form, TYPE_SYSTEM_MENU);
        case MENU_OFFICE:
            return OpenBeside(form, TYPE_OFFICE_MENU);
        case MENU_LAB:
            return OpenInstead(form, TYPE_LABORATORY);
        case MENU_BUILD:
            return OpenInstead(form, TYPE_BUILD);
        case MENU_ENTRY:
            return ChooseRace(form);
        default:
            return CloseMenus();
    }
}

// ---- The menus that it opens ----

void TYPE_SYSTEM_MENU_Init(SubForm& form) {
    SetItems(form, {MENU_SAVE, MENU_CONFIG, MENU_TUTORIAL, MENU_FRIEND, MENU_TWEET});
    // Added between the fixed items so that MENU_EXIT stays the last row with or without it.
    if (Config::PTW) AddMenu(form, MENU_SP);
    AddMenu(form, MENU_EXIT);
}

bool VisitMascot() {
    Canvas::OpenBrowser(GetMascotPage());
    App().SaveGame(false, true);
    return CloseMenus();
}

/// The message of a save that failed as the player quit; the game ends once it is read.
constexpr int DLGID_QUIT_UNSAVED = 1;

/// A phone pauses a game, which saves it, before its system ends it, but the menu's way out ends it at once: it saves
/// first, or what was done since the last save would be lost. A save that fails is told of before the game ends.
bool QuitGame(SubForm& menu) {
    try {
        // With no save loaded there is nothing to write, and the game ends straight away.
        if (App().save_) App().SaveGame(false, true);
    } catch (const Exception& error) {
        Log::Info(error);
        menu.dialog_ = SubForm::MakeDialog(app::DescribeSaveFailure(error));
        // The number marks this dialog as the failure message and not the question about quitting.
        // It stays in `dialog_`, where the next update of this menu finds it. The forms are kept
        // until then, as the message needs them to be shown.
        menu.dialog_->dialogId_ = DLGID_QUIT_UNSAVED;
        menu.Push(menu.dialog_);
        return true;
    }
    FormManager::GetInstance().RemoveAllForms();
    return true;
}

bool TYPE_SYSTEM_MENU_Update(SubForm& form) {
    // Read before TakeAnswer, so that the test does not depend on what that call leaves in
    // `dialog_`.
    const bool toldOfFailure = form.dialog_ && form.dialog_->dialogId_ == DLGID_QUIT_UNSAVED;
    const std::optional<int> answer = TakeAnswer(form);
    // Any answer ends the game here, as the message offers no choice. This has to come before the
    // test for ANSWER_YES, or closing the message could count as a new wish to quit and try the
    // failed save again.
    if (answer && toldOfFailure) {
        FormManager::GetInstance().RemoveAllForms();
        return true;
    }
    // MENU_EXIT is the only item of this menu that asks a question, so a yes can only mean
    // quitting. A no falls through, and the menu goes on as before.
    if (answer == ANSWER_YES) return QuitGame(form);
    const std::optional<MenuItem> item = FrameMenu(form);
    if (!item) {
        if (app::IsPushSoftLabel(SOFT_SITE)) Canvas::OpenBrowser(Config::URL_SITE);
        return true;
    }

    switch (item->id) {
        case MENU_SAVE:
            return OpenInstead(form, TYPE_SAVE);
        case MENU_CONFIG:
            return OpenInstead(form, TYPE_CONFIG);
        case MENU_TUTORIAL:
            return OpenPageInstead(GetHowToPage(Language::GetLanguageCode()));
        case MENU_EXIT:
            return Confirm(form, "ゲームを終了します");
        case MENU_FRIEND:
            return OpenInstead(form, MyFriend::GetInstance().GetCurrentForm());
        case MENU_SP:
            return OpenInstead(form, Make<SpForm>());
        case MENU_TWEET:
            return VisitMascot();
        default:
            return CloseMenus();
    }
}

void TYPE_OFFICE_MENU_Init(SubForm& form) {
    // Each of these is also listed in MENU_HIERARCHY. A new item needs a place there too, or a
    // touch guide to it will not mark the office row that leads to it.
    SetItems(form, {MENU_MEMBERLIST, MENU_FACILITIES, MENU_TEAM_INFO, MENU_TECHNOLOGY, MENU_AUB, MENU_RANKING});
}

Ref<SubForm> MakeListOfAllMembers() {
    const auto list = Make<SubForm>(TYPE_MEMBERLIST);
    // OpenInstead with a type makes and pushes the window in one step, leaving no moment to set
    // `arg1_`, so this list is made separately.
    list->arg1_ = -1;
    return list;
}

bool TYPE_OFFICE_MENU_Update(SubForm& form) {
    const std::optional<MenuItem> item = FrameMenu(form);
    if (!item) return true;

    switch (item->id) {
        case MENU_MEMBERLIST:
            return OpenInstead(form, MakeListOfAllMembers());
        case MENU_TEAM_INFO:
            return OpenInstead(form, TYPE_TEAMINFO);
        case MENU_TECHNOLOGY:
            return OpenInstead(form, TYPE_TECHNOLOGY);
        case MENU_FACILITIES:
            return OpenInstead(form, TYPE_BUILD_LIST);
        case MENU_AUB:
            return OpenInstead(form, TYPE_FRIENDAUB_EDIT);
        case MENU_RANKING:
            return OpenInstead(form, TYPE_CLEARPOINT);
        default:
            return CloseMenus();
    }
}

// ---- The menu of a race ----

void TYPE_RACE_MENU_Init(SubForm& form) {
    SetItems(form, {MENU_CONFIG, MENU_TUTORIAL, MENU_RETIRE});
    // Skipping is enabled only when the best rank is 0, the first place when counting from 0.
    // Otherwise the row is still added, in grey, so that choosing it can explain why. The form's
    // `entry_` must be set before this runs.
    if (MyConfig::RACESKIP_ENABLE) AddMenu(form, MENU_SKIP, form.entry_->highRank_ == 0);
}

void TYPE_RACE_MENU_Draw(SubForm& form, Graphics& g) {
    // The same style as DrawPlainMenu uses, so the button sits 5 below the column that is really
    // drawn: four rows give 115, and the button starts at 120 when the column is not moved.
    const Rect column = GetMenuRect(form, g, MENUSTYLE_PLAIN);
    app::DrawShareButton(g, 0, column.Y + column.Height + 5);
    DrawPlainMenu(form, g);
}

bool SkipRace(SubForm& form, bool allowed) {
    // FrameMenu returns disabled rows as well, so the refusal has to be made here. The message
    // opens over the menu, which stays.
    if (!allowed) return form.Push(LT("優勝済みのレースだけ\n早送り出来ます"));
    App().frmRace_->SetSkipMode(true);
    return CloseMenus();
}

bool TYPE_RACE_MENU_Update(SubForm& form) {
    // Only retiring asks a question in this menu. A yes ends the race and removes just this
    // window; a no lets the menu carry on in the same update.
    if (TakeAnswer(form) == ANSWER_YES) {
        App().frmRace_->Goal(true);
        return form.Pop();
    }
    const std::optional<MenuItem> item = FrameMenu(form);
    if (!item) {
        // Guards against a player's build opening the developers' menu, which changes the game at will, on a key.
        if (Config::DEBUG && IsKeyPressed(Canvas::KEY_0)) form.Push(MakeDebugForm());
        return true;
    }

    switch (item->id) {
        case MENU_CONFIG:
            return OpenInstead(form, TYPE_CONFIG);
        case MENU_TUTORIAL:
            return OpenPageInstead(GetHowToPage(""));
        case MENU_RETIRE:
            return Confirm(form, "レースを棄権します");
        case MENU_SKIP:
            return SkipRace(form, item->enabled);
        default:
            return CloseMenus();
    }
}

// ---- The menus of a series, a member and a save ----

void TYPE_GRANDPRIX_MENU_Init(SubForm& form) {
    SetItems(form, {MENU_PROGRAM, MENU_RANK});
}

bool TYPE_GRANDPRIX_MENU_Update(SubForm& form) {
    const std::optional<MenuItem> item = FrameMenu(form);
    if (!item) return true;
    // Pushed before the menus are closed, in the same order as OpenInstead.
    if (item->id == MENU_RANK) form.Push(Make<SubForm>(TYPE_RANK));
    if (item->id == MENU_PROGRAM) App().frmGame_->ProgramMode();
    return CloseMenus();
}

void TYPE_MEMBER_MENU_Init(SubForm& form) {
    // Greyed when there is only one group, as there is then no other to move to. Nothing is
    // cleared first, so rows already in the list would stay ahead of this one.
    AddMenu(form, MENU_REPLACE, App().groups_.Length() > 1);
}

void LayOff(int member) {
    Character& person = *App().characters_[member];
    // Kept before the layoff, because the room to be reset is that of the group the person is
    // leaving. Someone in no group is left alone, and no event runs.
    const int crew = person.GetGroup();
    if (crew == -1) return;
    App().groups_[crew]->Layoff(person);
    // Set before the event is run, so that the event finds the person it concerns in the save
    // data.
    SaveInt(SAVEI_TALK_CHARA) = member;
    app::ExecEvent(EVENT_LAYOFF);
    app::ResetRoomObjects(crew);
}

bool TYPE_MEMBER_MENU_Update(SubForm& form) {
    const std::optional<int> answer = TakeAnswer(form);
    // Until an answer arrives this is an ordinary idle menu. A no closes it without a result; a
    // yes lays off the person whose index is in `value1_` and closes it with 0, so the opener can
    // tell the two apart.
    if (!answer) return UpdateIdleMenu(form);
    if (*answer != ANSWER_YES) return form.Pop();
    LayOff(form.value1_);
    return form.Pop(0);
}

void TYPE_SAVE_MENU_Init(SubForm& form) {
    SetItems(form, {MENU_CONTINUE, MENU_NEWGAME, MENU_DELETE});
}

bool TYPE_SAVE_MENU_Update(SubForm& form) {
    // The values 0, 1 and 2 are what the opener receives. Going back gives -1, the default of
    // FrameMenu, and so cannot be mistaken for any of them.
    enum Result { CONTINUE, NEW_GAME, DELETE };
    // The choice was put in `result_` when the question was asked, so no value is passed here.
    // After a no, `result_` keeps the old choice, but each later way out sets its own.
    if (TakeAnswer(form) == ANSWER_YES) return form.Pop();
    const std::optional<MenuItem> item = FrameMenu(form);
    if (!item) return true;

    switch (item->id) {
        case MENU_CONTINUE:
            // Continuing overwrites nothing, so it is the one choice that closes the menu without
            // a question.
            return form.Pop(CONTINUE);
        case MENU_NEWGAME:
            form.result_ = NEW_GAME;
            return Confirm(form, "今のセーブデータに\n上書きされます");
        case MENU_DELETE:
            form.result_ = DELETE;
            return Confirm(form, "今のセーブデータは\n消えてしまいます");
        default:
            return true;
    }
}

void CloseShopPanel(SubForm& /*form*/) {
    // Runs as the main menu's finish step, so it needs the game form and its shop panel to exist
    // whenever that menu ends.
    App().frmGame_->shopPanel_->Close(false);
}

}  // namespace

void RegisterMenuWindows(WindowRegistry& windows) {
    // Each menu type gets its traits first and then its functions for starting, drawing and
    // updating. A new menu needs both, and its type in the right group of traits.
    windows.AddTraits({TYPE_MAIN_MENU},
                      {.labels = {SOFT_SAVE, SOFT_MODORU}, .menu = true, .mainScreenPanels = true, .menuBand = true});
    windows.AddTraits({TYPE_INFO_MENU, TYPE_OFFICE_MENU, TYPE_GRANDPRIX_MENU, TYPE_SAVE_MENU, TYPE_MACINE_MENU,
                       TYPE_TALENT_MENU, TYPE_MEMBER_MENU},
                      {.menu = true, .mainScreenPanels = true});
    windows.AddTraits({TYPE_SYSTEM_MENU}, {.labels = {SOFT_SITE, SOFT_MODORU}, .menu = true, .mainScreenPanels = true});
    // A menu over the race: the menus' drawing and touches give the main screen's panels to the other menus only,
    // where the menu flag alone would give them to every menu.
    windows.AddTraits({TYPE_RACE_MENU}, {.menu = true});
    windows.Add(TYPE_MAIN_MENU, {TYPE_MAIN_MENU_Init, TYPE_MAIN_MENU_Draw, TYPE_MAIN_MENU_Update});
    windows.Add(TYPE_SYSTEM_MENU, {TYPE_SYSTEM_MENU_Init, TYPE_SYSTEM_MENU_Draw, TYPE_SYSTEM_MENU_Update});
    windows.Add(TYPE_OFFICE_MENU, {TYPE_OFFICE_MENU_Init, TYPE_OFFICE_MENU_Draw, TYPE_OFFICE_MENU_Update});
    windows.Add(TYPE_RACE_MENU, {TYPE_RACE_MENU_Init, TYPE_RACE_MENU_Draw, TYPE_RACE_MENU_Update});
    windows.Add(TYPE_GRANDPRIX_MENU, {TYPE_GRANDPRIX_MENU_Init, TYPE_GRANDPRIX_MENU_Draw, TYPE_GRANDPRIX_MENU_Update});
    windows.Add(TYPE_MEMBER_MENU, {TYPE_MEMBER_MENU_Init, TYPE_MEMBER_MENU_Draw, TYPE_MEMBER_MENU_Update});
    windows.Add(TYPE_SAVE_MENU, {TYPE_SAVE_MENU_Init, TYPE_SAVE_MENU_Draw, TYPE_SAVE_MENU_Update});
    // These two have no start function, so their lists stay empty unless filled from elsewhere,
    // and FrameMenu then accepts only going back.
    windows.Add(TYPE_MACINE_MENU, {.draw = TYPE_MACINE_MENU_Draw, .update = TYPE_MACINE_MENU_Update});
    windows.Add(TYPE_TALENT_MENU, {.draw = TYPE_TALENT_MENU_Draw, .update = TYPE_TALENT_MENU_Update});
    windows.Add(TYPE_INFO_MENU, {.draw = TYPE_INFO_MENU_Draw});
    windows.AddFinish({TYPE_MAIN_MENU}, CloseShopPanel);
}

}  // namespace game
