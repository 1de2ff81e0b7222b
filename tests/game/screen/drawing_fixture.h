// A game with empty packages, into which a test puts the few tiny pictures that it draws.
#pragma once

#include "framework/render/resource_fixture.h"
#include "framework/render/resource_manager.h"
#include "support/game_state.h"

namespace test {

class ScreenKit : public GameState {
protected:
    ScreenKit() {
        OpenTestScreen(240, 240);
        game::AppData& app = game::App();
        for (Ref<ResourceManager>* package : {&app.resCom_, &app.resGame_, &app.resRace_, &app.resVehicle_,
                                              &app.resBody_, &app.resHead_, &app.resCaps_, &app.resParts_}) {
            *package = Make<ResourceManager>();
            (*package)->img = Array<Ref<Image>>(PACKAGE_SIZE);
            (*package)->seb = Array<Ref<Seb>>(PACKAGE_SIZE);
        }
    }

    static Seb& AddSeb(const Ref<ResourceManager>& package, int id, int frames, const SebLayers& layers) {
        package->seb[id] = Make<Seb>(SebFile(frames, layers));
        package->seb[id]->Resource = package;
        return *package->seb[id];
    }

    /// An animation whose frames are the cells of `sheet`, which becomes the picture of the same id.
    static Seb& AddStrip(const Ref<ResourceManager>& package, int id, const Ref<Image>& sheet, int cellWidth) {
        package->img[id] = sheet;
        std::vector<Keyframe> cells;
        for (int frame = 0; frame < sheet->GetWidth() / cellWidth; frame++) {
            cells.push_back(
                {.frame = frame, .tex = id, .u = frame * cellWidth, .w = cellWidth, .h = sheet->GetHeight()});
        }
        return AddSeb(package, id, std::ssize(cells), {cells});
    }

    /// Drawn at once, and batched.
    static void ExpectArt(const Painter& paint, const Art& expected) {
        for (const bool batched : {false, true}) {
            PaintScreen(batched, paint);
            EXPECT_EQ(ScreenArt(std::ssize(expected[0]), std::ssize(expected)), expected) << "batched: " << batched;
        }
    }

private:
    static constexpr int PACKAGE_SIZE = 256;
};

}  // namespace test
