// One frame of the main screen over the largest base with every cell of its site taken: the update and the drawing
// code, without OpenGL and then rasterised, beside the same pixels handed straight to OpenGL in the same run. The
// budget is 2 milliseconds. A counter tells how often the unchanging ground was rebuilt.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/form_stack.h"
#include "game/core/map.h"
#include "game/core/records/chip_model.h"
#include "game/core/save_slots.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/subwindow/sub_form.h"
#include "host/camera.h"
#include "host/renderer.h"
#include "raw_quads.h"
#include "runtime/clock.h"
#include "support/race_harness.h"

namespace game {
namespace {

/// Every third row of the site is a way, so that the facilities between are reached and visited.
constexpr int WAY_EVERY = 3;
constexpr int WARM_UP_FRAMES = 100;
/// The clock moves on by a frame of 20 a second, so that the world ticks as it does in play.
constexpr int64_t FRAME_MILLIS = 50;
constexpr int OPENING_FRAMES_MAX = 2000;

bool IsPlaceable(const ChipModel& model) {
    return model.Check(ChipModel::FLAG_BUILD_ENABLE) && model.Check(ChipModel::FLAG_BUILDING) &&
           !model.Check(ChipModel::FLAG_CONTINUE) && model.sizeWidth_ == 1 && model.sizeHeight_ == 1;
}

std::vector<int> ListPlaceableModels() {
    std::vector<int> ids;
    for (int id = 0; id < App().chipModels_.Length(); id++) {
        const Ref<ChipModel>& model = App().chipModels_[id];
        if (model && IsPlaceable(*model)) ids.push_back(id);
    }
    return ids;
}

/// Ways across, and a facility of the next model on every other free cell; all are finished at once.
int FillSite(GameForm& form) {
    Map& base = *App().mapFactory_;
    const std::vector<int> models = ListPlaceableModels();
    int placed = 0;
    for (int yi = 0; yi < base.GetHeightNum(); yi++) {
        for (int xi = 0; xi < base.GetWidthNum(); xi++) {
            const int id = yi % WAY_EVERY == 0 ? app::CHIP_WAY : models[placed % models.size()];
            if (!form.IsBuildPossible(id, xi, yi)) continue;
            base.Build(id, xi, yi, nullptr, true);
            if (id != app::CHIP_WAY) placed++;
        }
    }
    form.BuildAfter();
    return placed;
}

/// As the program's frame does, without OpenGL unless the benchmark rasterises. True when the update asked for the
/// ground to be drawn anew.
bool RunFrame(const GameForm& form) {
    Clock::Advance(FRAME_MILLIS);
    FormManager& forms = FormManager::GetInstance();
    forms.Execute();
    const bool rebuildsGround = form.resetOffscreen_;
    host::LateUpdateCameras();
    host::RenderCameras();
    host::BeginScreenFrame();
    forms.OnDraw();
    host::EndScreenFrame();
    return rebuildsGround;
}

/// Closes a talk or notice that the game has put over the main screen, as a player would read it and go on.
void CloseWindowOnTop() {
    if (const Ref<SubForm> window = As<SubForm>(FormManager::GetInstance().GetTopForm())) window->Pop();
}

/// Until the main screen is up and idle; false when it does not come.
bool OpenMainScreen(GameForm& form) {
    FormManager::GetInstance().ChangeCurrentForm(App().frmGame_, false);
    for (int frame = 0; frame < OPENING_FRAMES_MAX; frame++) {
        RunFrame(form);
        if (app::IsTopForm(form) && form.state_ == GameForm::STATE_MAIN) return true;
        CloseWindowOnTop();
    }
    return false;
}

void RunFullThirdBase(benchmark::State& state, bool rasterised) {
    int placed = 0;
    int rebuilds = 0;
    int actors = 0;
    int actorsInView = 0;
    bench::FrameTimer timer(state, rasterised);
    const bool played = test::PlayNewGame(
        [&] {
            GameForm& form = *App().frmGame_;
            if (!OpenMainScreen(form)) return state.SkipWithError("The main screen did not open");
            while (SaveInt(SAVEI_ROOM) < app::GetRoomLevelMax()) {
                app::RoomLevelUp();
            }
            placed = FillSite(form);
            form.ResetPasser();
            form.SetScale(form.GetScaleMin());
            form.ResetOffscreen();

            const auto frame = [&] {
                CloseWindowOnTop();
                rebuilds += RunFrame(form) ? 1 : 0;
            };
            for (int warm = 0; warm < WARM_UP_FRAMES; warm++) {
                frame();
            }
            rebuilds = 0;
            for ([[maybe_unused]] auto iteration : state) {
                timer.Time(frame);
            }
            actors = App().allHumans_.Size();
            actorsInView = static_cast<int>(form.drawHumans_.size());
        },
        rasterised);
    if (!played) state.SkipWithError("The game did not run");
    state.counters["facilities"] = placed;
    state.counters["ground_rebuilds"] = rebuilds;
    state.counters["actors"] = actors;
    state.counters["actors_in_view"] = actorsInView;
    timer.Report();
}

void FrameOfAFullThirdBase(benchmark::State& state) {
    RunFullThirdBase(state, false);
}

void RasterisedFrameOfAFullThirdBase(benchmark::State& state) {
    RunFullThirdBase(state, true);
}

// The game is loaded anew for each run, so there is only one.
BENCHMARK(FrameOfAFullThirdBase)->Iterations(2'000)->Unit(benchmark::kMillisecond);
BENCHMARK(RasterisedFrameOfAFullThirdBase)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
