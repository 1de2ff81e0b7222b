/*
 * Paints the award ceremony over the darkened race, and supplies the podium lines, the race queens
 * and the confetti that it shows. `_celemonyDraw` builds a Stage for a single drawing, which
 * paints from back to front, and then lays any fade over the whole view. What is revealed follows
 * from `celemonyFrame_`, and the height of the scene from `celemonyCamY_`. Drawing also changes
 * state: it advances the counters of the winners and the audience and starts a sound, so an extra
 * drawing of the same frame is not without effect.
 */
#include "game/screen/race_form.h"

#include <algorithm>
#include <cstdlib>

#include "framework/base/graph.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/ceremony.h"
#include "game/core/resources/com.h"
#include "game/core/resources/prize.h"
#include "game/core/resources/resident.h"
#include "game/core/resources/sound.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/race/ceremony_ticker.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/sprite_pieces.h"
#include "game/subwindow/window_pieces.h"

namespace game {
namespace {

constexpr int STAGE_WIDTH = 240;
constexpr int STAGE_HEIGHT = 270;
constexpr int STAGE_MIDDLE = STAGE_WIDTH / 2;
constexpr int PODIUM_PLACES = 3;
/// A place is revealed every so many frames, the first after 14.
constexpr int REVEAL_FRAMES = 34;
constexpr int REVEAL_HEAD_START = 20;
/// The frame at which the champions appear.
constexpr int CHAMPIONS_FRAME = 20;

// Layers of the backdrop, after those of the three places.
constexpr int LAYER_FLOOR = 3;
constexpr int LAYER_SCREEN = 4;

// The poses of a race queen.
constexpr int QUEEN_STANDING = 0;
constexpr int QUEEN_CHEERING = 1;
constexpr int QUEEN_PRESENTING = 2;

// The columns of `championCharas_`, and its kinds.
constexpr int CHAMPION_CHARA = 0;
constexpr int CHAMPION_SLOT = 1;
constexpr int CHAMPION_KIND = 2;
constexpr int KIND_DRIVER = 0;
constexpr int KIND_CREW = 1;

// A point on the stage, or an offset from one where it tells the position of a hand.
struct Spot {
    int x;
    int y;
};

// Accepts any number as a place, because the ticker asks for 3 before the first reveal and for -1
// after the last. The range is tested before the row, which may itself be empty.
bool HasWinner(const RaceForm& race, int place) {
    return place >= 0 && place < std::min(race.winners_.Length(), PODIUM_PLACES) && race.winners_[place];
}

// Covers the view from the current origin, so the origin must be at 0, 0 or a strip stays bright.
void Darken(Graphics& g, int alpha) {
    const ScopedAlpha veil(g, alpha);
    g.FillRect(0, 0, GameView::GetInstance().GetGameWidth(), GameView::GetInstance().GetGameHeight(), Graphics::BLACK);
}

/// One drawing of the stage.
class Stage {
public:
    // The entry and both resources are dereferenced here, so they must be loaded before a ceremony
    // is drawn. With the camera at 0 the backdrop's baseline lies at 247 of the stage's 270
    // pixels; a camera at 20 lifts it to 227.
    Stage(RaceForm& race, Graphics& g)
        : race_(race),
          g_(g),
          entry_(*race.entry_),
          hall_(*App().resCeremony_),
          prize_(*App().resPrize_),
          frame_(race.celemonyFrame_),
          baseline_(247 - race.celemonyCamY_),
          championship_(race.celemonyMode_ == RaceForm::CMODE_WCHAMPION),
          raceResult_(race.celemonyMode_ == RaceForm::CMODE_RACERESULT) {}

    void Draw() const {
        g_.FillRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT, app::Opaque(68, 203, 255));
        const ScopedClip clip(g_, 0, 0, STAGE_WIDTH, STAGE_HEIGHT);
        // The sky moves half as far as the backdrop, which gives depth: a camera at 20 shifts it
        // by 10 pixels and the backdrop by 20.
        prize_.DrawSeb(g_, 0, -race_.celemonyCamY_ / 2 - 40, RESPRIZE_SKY);
        DrawScreen();
        hall_.DrawSeb(g_, 0, baseline_, RESCEREMONY_BG);

        // Strictly later than the emblem, which appears at frame 20 itself. Until then a
        // championship shows the winners of the podium, standing still.
        const bool champions = championship_ && frame_ > CHAMPIONS_FRAME;
        if (champions) {
            DrawChampions();
        } else {
            DrawWinners();
        }
        DrawQueens();
        DrawHost();
        if (champions) DrawCars();
        DrawConfetti();
        DrawAudience();
        DrawTitle();
        if (raceResult_) DrawRaceEmblem();
        if (championship_) DrawChampionEmblem();
        // The two strips are drawn after the people and the confetti to cover their edges, and
        // before the ticker and the champions' line, which they would otherwise hide.
        prize_.DrawSebAnchor(g_, 0, STAGE_HEIGHT, RESPRIZE_SCREEN, 0, Graphics::ANCHOR_BOTTOM);
        prize_.DrawSeb(g_, 0, 0, RESPRIZE_SCREEN, 1);
        if (raceResult_) DrawTicker();
        if (champions)
            DrawLine(LT("総合優勝 <0>!!", App().teamData_[TeamData::ID_PLAYER]->GetName()), TICKER_Y,
                     app::Opaque(0, 128, 255));
    }

private:
    static constexpr int TICKER_Y = 253;

    // The layers of the backdrop serve as markers: their offsets tell where people stand, and the
    // baseline makes them follow the camera. Moving a layer in the artwork moves whoever stands on
    // it.
    Spot GetSpot(int layer) const {
        const Sprite marker = app::GetSprite(*hall_.seb[RESCEREMONY_BG], 0, layer);
        return {marker.TransX(), marker.TransY() + baseline_};
    }

    void DrawScreen() const {
        constexpr int TILE = 24;
        const Sprite screen = app::GetSprite(*hall_.seb[RESCEREMONY_BG], 0, LAYER_SCREEN);
        // A layer with a texture is drawn with the backdrop. Only one without is filled here, and
        // that before the backdrop, so that the backdrop lies over it.
        if (screen.TexId() >= 0) return;
        const Spot corner = GetSpot(LAYER_SCREEN);
        g_.FillRect(corner.x, corner.y, screen.W(), screen.H(), app::Opaque(38, 40, 55));
        // The clip leaves a border of one pixel and cuts the last tiles: a screen 100 wide gets
        // tiles at 1, 25, 49, 73 and 97.
        const ScopedClip inside(g_, corner.x + 1, corner.y + 1, screen.W() - 2, screen.H() - 2);
        for (int y = 1; y < screen.H(); y += TILE) {
            for (int x = 1; x < screen.W(); x += TILE) {
                prize_.DrawSeb(g_, corner.x + x, corner.y + y, RESPRIZE_CHECK, race_.circuit_->check_);
            }
        }
    }

    // ---- People ----

    Spot GetChampionSpot(int slot, int kind) const {
        // Drivers share the top step, with slot 0 to the left, slot 2 to the right and others in
        // the middle. Crew slots 0 and 1 take the second place's step, later ones the third's,
        // even slots on the left. Any other kind lines up on the floor 14 pixels apart, so slots 0
        // to 7 run from -49 to +49 around the top step.
        constexpr int ASIDE = 7;
        if (kind == KIND_DRIVER) {
            const Spot top = GetSpot(0);
            return {top.x + (slot == 0 ? -ASIDE : slot == 2 ? ASIDE : 0), top.y};
        }
        if (kind == KIND_CREW) {
            const Spot step = GetSpot(slot < 2 ? 1 : 2);
            return {step.x + (slot % 2 == 1 ? ASIDE : -ASIDE), step.y};
        }
        return {GetSpot(0).x + 14 * slot - 49, GetSpot(LAYER_FLOOR).y};
    }

    void DrawChampions() const {
        const int age = frame_ - CHAMPIONS_FRAME;
        const int raised = age / 12 % 2;
        int trophies = 0;
        for (const Array<int>& champion : race_.championCharas_) {
            const Spot spot = GetChampionSpot(champion[CHAMPION_SLOT], champion[CHAMPION_KIND]);
            const int x = spot.x + 1;
            const int y = spot.y + 2;
            // -1 stands for a hostess, who has no character record to look up.
            if (champion[CHAMPION_CHARA] == -1) {
                prize_.DrawSeb(g_, x, y, RESPRIZE_HOSTESS, raised);
            } else {
                app::DrawChara(g_, x, y, RESBODY_HAPPY, app::GetBodyFrame(RESBODY_HAPPY, age),
                               *App().characters_[champion[CHAMPION_CHARA]], 0, -1);
            }
            if (champion[CHAMPION_KIND] != KIND_DRIVER) continue;
            // `trophies` counts drivers alone, since the others have left the loop body by now.
            // The second driver holds the trophy on the right, the rest on the left.
            const int reach = (raised ? 8 : 7) * (trophies++ == 1 ? 1 : -1);
            App().resCom_->DrawSeb(g_, x + reach, y - (raised ? 17 : 7), RESCOM_TROPHY, PODIUM_PLACES * entry_.trophy_);
        }
    }

    /// `hand` is from the place's spot.
    void DrawTrophy(int place, const Character& winner, const Spot& hand) const {
        const Spot spot = GetSpot(place);
        // Only a head height of -2 or less lowers the trophy: -3 brings it down by 3 pixels, -1
        // not at all.
        const int shortness = winner.headHeight_ <= -2 ? -winner.headHeight_ : 0;
        // Each kind of trophy has three successive frames, one per place: kind 2 for the second
        // place, index 1, is frame 1 + 3 * 2 = 7. The kind is that of this round, whereas the
        // champions carry the one of the whole entry.
        App().resCom_->DrawSeb(g_, spot.x + hand.x, spot.y + hand.y + shortness, RESCOM_TROPHY,
                               place + PODIUM_PLACES * entry_.GetTrophy(entry_.nextCircuit_));
    }

    void DrawWinner(int place, int latestPlace) const {
        Character& winner = *App().characters_[race_.winners_[place][RaceForm::RACERINFO_DRIVER]];
        const Spot spot = GetSpot(place);
        const auto drawPose = [&](int pose, int frame) {
            app::DrawChara(g_, spot.x + 1, spot.y + 2, pose, frame, winner, 0, -1);
        };
        // A reference into the form, so the count outlasts this Stage and goes on from drawing to
        // drawing.
        int& age = race_.winnersFrame_[place];

        // Places still to be revealed stand still, those revealed earlier clap with their trophy,
        // and the latest one cheers.
        if (!raceResult_ || place < latestPlace) {
            drawPose(RESBODY_HAPPY, 0);
        } else if (place > latestPlace) {
            const int pose = place == 2 ? RESBODY_CLAP : RESBODY_CLAP2;
            drawPose(pose, app::GetBodyFrame(pose, ++age));
            DrawTrophy(place, winner, {-6, 2});
        } else {
            // The first place cheers without end. The others stop once their count has passed 34,
            // and then stand without a trophy until the next place is revealed.
            const bool cheering = place == 0 || age <= REVEAL_FRAMES;
            if (cheering) age++;
            // The count is already 1 at the first cheer, so the arms start raised for counts 1 to
            // 9, drop for 10 to 19, and so on.
            const int raised = (age / 10 + 1) % 2;
            const int lift = winner.Check(Character::FLAG_BRISEL) ? 7 : 15;
            drawPose(RESBODY_HAPPY, raised);
            if (cheering) DrawTrophy(place, winner, raised ? Spot{-7, -lift} : Spot{-6, -5});
        }
    }

    void DrawWinners() const {
        // The third place is revealed at frame 14, as 3 - (14 + 20) / 34 = 2, the second at frame
        // 48 and the first at frame 82. Before frame 14 the result is 3, which matches no place;
        // the lower bound keeps the first place as the latest from then on.
        const int latestPlace = std::max(PODIUM_PLACES - (frame_ + REVEAL_HEAD_START) / REVEAL_FRAMES, 0);
        for (int place = 0; place < PODIUM_PLACES; place++) {
            if (HasWinner(race_, place)) DrawWinner(place, latestPlace);
        }
    }

    /// The grander the ceremony, the more there are.
    void DrawQueens() const {
        // A grand prix counts one grade more: ceremony 1 then gives grade 2, with queens at 30, 45
        // and 210. The queen at 210 takes her type from the ceremony itself, without that extra
        // grade.
        const int grade = entry_.GetCeremony() + (entry_.IsGrandPrix() ? 1 : 0);
        const bool cheering = raceResult_ ? frame_ > 1 : championship_ && frame_ > CHAMPIONS_FRAME;
        const int pose = cheering ? QUEEN_CHEERING : QUEEN_STANDING;
        const int floor = GetSpot(LAYER_FLOOR).y;
        if (grade >= 2) race_.DrawRacqueen(g_, 30, floor, 0, pose, 1, race_.loopCounter_);
        if (grade >= 0) race_.DrawRacqueen(g_, 45, floor, 1, pose, 1, race_.loopCounter_);
        if (grade >= 3) race_.DrawRacqueen(g_, 60, floor, 2, pose, 1, race_.loopCounter_);
        if (grade >= 1)
            race_.DrawRacqueen(g_, 210, floor, entry_.GetCeremony(), QUEEN_PRESENTING, 0, race_.loopCounter_);
    }

    void DrawHost() const {
        const Character& host = *App().characters_[championship_ ? entry_.GetPresident() : 0];
        app::DrawResident(g_, 195, GetSpot(LAYER_FLOOR).y, RESRESIDENT_TALK,
                          GetResidentFrame(RESRESIDENT_TALK, race_.loopCounter_), host.talk_);
    }

    void DrawCars() const {
        for (int i = 0; i < race_.championCars_.Length(); i++) {
            const Ref<Car>& car = race_.championCars_[i];
            // A skipped car still uses up its index, so the second keeps the right side when the
            // first is absent or in development.
            if (!car || car->state_ == Car::STATE_DEVELOP) continue;
            app::DrawCar(g_, i == 0 ? 70 : 170, GetSpot(LAYER_FLOOR).y + 3, PaintCar(car, i == 0 ? 1 : 5, 0, 0, 0), 0,
                         app::ALL_LAYERS);
        }
    }

    void DrawConfetti() const {
        // There is no list until Createconfettis has made one.
        if (!race_.confettis_) return;
        for (const Array<int>& piece : race_.confettis_) {
            prize_.DrawSeb(g_, piece[0], piece[1], RESPRIZE_CONFETTI, piece[2]);
        }
    }

    void DrawAudience() const {
        constexpr int BACK_ROW = 100;
        // The audience sinks by half the camera's distance from 0, whichever way it moved, but by
        // 10 pixels at most.
        const int sink = std::min(std::abs(race_.celemonyCamY_) / 2, 10);
        for (const Array<int>& spectator : race_.celemonyAudience_) {
            const int type = spectator[0];
            int& bob = spectator[1];
            // One number holds both row and frame: 3 is frame 3 of the front row, 103 is frame 3
            // of the back row.
            const bool front = type < BACK_ROW;
            hall_.DrawSeb(g_, 0, sink + baseline_ + (front ? 4 : 0) + bob / 12 % 2,
                          front ? RESCEREMONY_AUDIENCE1 : RESCEREMONY_AUDIENCE2, type % BACK_ROW);
            // Skipping about one drawing in five at random lets the spectators drift out of step
            // with each other.
            if (Util::Random(100) < 80) bob++;
        }
    }

    // ---- Words and emblems ----

    void DrawLine(const String& text, int y, int outline) const {
        g_.SetColor(Graphics::WHITE);
        g_.DrawStringBold(text, STAGE_MIDDLE, y, outline, Graphics::ANCHOR_CENTER);
    }

    String GetEventName() const {
        if (championship_ || !entry_.IsGrandPrix()) return entry_.GetName();
        // `nextCircuit_` still names the round being celebrated: index 3 of four circuits is round
        // 4, and so the final. The tab below separates the two arguments of the text.
        const int round = entry_.nextCircuit_ + 1;
        if (round == entry_.circuits_.Length()) return LT("最終戦 <0>", race_.circuit_->name_);
        return LT("第 <0>戦 <1>", Concat(round, "\t", race_.circuit_->name_));
    }

    void DrawTitle() const { DrawLine(GetEventName() + " " + LT("表彰式"), 23, Graphics::BLACK); }

    /// It flashes during the three frames from `flashFrame`.
    void DrawEmblem(int x, int y, int emblem, float scale, int flashFrame) const {
        constexpr std::array FLASH = {255, 200, 100};
        const ScopedRenderMode restore(g_);
        const int age = frame_ - flashFrame;
        if (age >= 0 && age < std::ssize(FLASH)) g_.SetRenderMode(Graphics::OP_ADD, At(FLASH, age), 255);
        const ScopedScale size(g_, scale);
        prize_.DrawSeb(g_, x, y, RESPRIZE_CHAMPIONSHIP, emblem);
    }

    void DrawRaceEmblem() const {
        constexpr int DROP_FRAME = 100;
        constexpr int DROP_FRAMES = 10;
        if (frame_ < DROP_FRAME) return;
        // The spot of the podium place that `bestPlayer_` names, or the stage's corner when no place on it matches.
        const Spot spot = HasWinner(race_, race_.bestPlayer_) ? GetSpot(race_.bestPlayer_) : Spot{0, 0};
        // The emblem falls from 80 pixels above the spot to 60 within ten frames, and flashes from
        // frame 110, when it lands. It waits for frame 100, after the first place has been
        // revealed at 82.
        const int height = 60 + Graph::Easing(20, 0, DROP_FRAMES, frame_ - DROP_FRAME, 50);
        DrawEmblem(spot.x, spot.y - height, race_.bestPlayer_, 0.5f, DROP_FRAME + DROP_FRAMES);
    }

    void DrawChampionEmblem() const {
        if (frame_ < CHAMPIONS_FRAME) return;
        for (const int emblem : {3, 0}) {
            DrawEmblem(STAGE_MIDDLE, 80, emblem, 0.8f, CHAMPIONS_FRAME);
        }
        // The test is for one exact frame, so the sound needs that frame to be drawn, and would
        // start again if it were drawn twice.
        if (frame_ == CHAMPIONS_FRAME) app::PlaySe(RESSOUND_MURMUR);
    }

    /// The place last revealed scrolls up and away as the next comes in.
    void DrawTicker() const {
        constexpr int HEIGHT = 14;
        const int time = std::min(frame_ + REVEAL_HEAD_START, PODIUM_PLACES * REVEAL_FRAMES);
        // The line rests for 20 frames of each 34 and scrolls during the last 14, one pixel a
        // frame. At frame 40, time is 60: the third place has moved up by 6 and the second follows
        // 14 pixels below it. At the cap of 102 the remainder is 0, so the winner's line stays at
        // rest.
        const int scroll = std::max(time % REVEAL_FRAMES - (REVEAL_FRAMES - HEIGHT), 0);
        const ScopedClip clip(g_, 0, TICKER_Y - 1, STAGE_WIDTH, HEIGHT);
        Graphics::SetPictoColorEnabled(true);
        for (int line = 0; line < 2; line++) {
            const int place = PODIUM_PLACES - time / REVEAL_FRAMES - line;
            const bool own =
                HasWinner(race_, place) && race_.winners_[place][RaceForm::RACERINFO_TEAM] == TeamData::ID_PLAYER;
            DrawLine(GetPodiumLine(race_, place), TICKER_Y + line * HEIGHT - scroll,
                     own ? Graphics::BLUE : Graphics::BLACK);
        }
    }

    // The references own nothing, so a Stage must not outlive the drawing that made it.
    RaceForm& race_;
    Graphics& g_;
    const EntryData& entry_;
    ResourceManager& hall_;
    ResourceManager& prize_;
    int frame_;
    int baseline_;
    bool championship_;
    bool raceResult_;
};

}  // namespace

String GetPodiumLine(const RaceForm& race, int place) {
    constexpr std::array PLACE_TITLES = {"優勝", "準優勝", "3位"};
    if (!HasWinner(race, place)) return "";
    const Array<int>& winner = race.winners_[place];
    const int team = winner[RaceForm::RACERINFO_TEAM];
    // With more than one driver in the team its name would not tell which of them won, so the
    // driver is named instead.
    const bool byDriver = race.GetTeamInfo(team)[RaceForm::TEAMINFO_DRIVERS] > 1;
    const String name =
        byDriver ? App().characters_[winner[RaceForm::RACERINFO_DRIVER]]->name_ : App().teamData_[team]->GetName();
    // English needs the stored Japanese title and name translated, and a colon keeps the title from reading as part
    // of the name ("Third Turnip Racing"); in Japanese both translate to themselves and the line comes out as set.
    return LT(At(PLACE_TITLES, place)) + (En() ? ": " : " ") + LT(name);
}

void RaceForm::_celemonyDraw(Graphics& g) {
    // The two fade types repeat the values that race_flow.h gives for `fadeType_`, so both places
    // must change together.
    constexpr int FADE_FRAMES = 5;
    constexpr int FADE_TO_BLACK = 1;
    constexpr int FADE_FROM_BLACK = 2;
    if (App().mapRace_) _draw(g);
    g.SetOrigin(0, 0);
    // Without a map no race was drawn below, so the view is blacked out completely instead of
    // being dimmed by half.
    Darken(g, App().mapRace_ ? 128 : 255);

    SetCenterOrigin(g, STAGE_WIDTH, STAGE_HEIGHT);
    Stage(*this, g).Draw();
    // The origin goes back to the corner so that the fade covers the whole view and not just the
    // part from the stage on.
    g.SetOrigin(0, 0);

    if (fadeType_ == FADE_TO_BLACK) Darken(g, Graph::Easing(0, 255, FADE_FRAMES, fadeFrame_, 0));
    if (fadeType_ == FADE_FROM_BLACK) Darken(g, Graph::Easing(255, 0, FADE_FRAMES, fadeFrame_, 0));
    GameView::AddTouch(GameView::ID_KEYCLICK);
}

void RaceForm::DrawRacqueen(Graphics& g, int x, int y, int rcType, int anim, int dir, int frame) {
    const ResourceManager& prize = *App().resPrize_;
    const int step = frame / (anim == QUEEN_CHEERING ? 4 : 11) % 2;
    // Each direction has six frames, two for each of the three poses: direction 1, cheering,
    // second step is 1 * 6 + 1 * 2 + 1 = 9. The type shifts the image number, so the same sprites
    // serve every queen.
    for (const Sprite& sp : app::GetSprites(*prize.seb[RESPRIZE_RACEQUEEN], dir * 6 + anim * 2 + step)) {
        app::DrawCell(g, prize.img[rcType + sp.TexId()], x + sp.TransX(), y + sp.TransY(), sp);
    }
}

/// The field starts above the stage, and thins out towards its top.
void RaceForm::Createconfettis(int scale) {
    const bool dense = scale == 2;
    const int width = GameView::GetInstance().GetGameWidth();
    confettis_ = Vector<Array<int>>();
    int offset = 0;
    int spacing = dense ? 2 : 4;
    // Each row is 3 pixels sparser than the one below it: spacing runs 4, 7, 10 and on, or from 2
    // when dense. The offset cycles through 0, 8, 16, 4 and 12, so that pieces do not line up in
    // columns.
    for (int y = -14; y >= -180; y -= dense ? 3 : 6) {
        for (int x = 10; x < width; x += spacing) {
            confettis_.Add(
                {offset + Util::Random(6) + x - 3, y + Util::Random(6) - 3, Util::Random(9), Util::Random(20)});
        }
        offset = (offset + 8) % 20;
        spacing += 3;
    }
}

}  // namespace game
