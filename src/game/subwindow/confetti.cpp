// The confetti that falls in the windows of celebrations.

#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/resources/game.h"
#include "game/core/util.h"
#include "game/screen/draw_scopes.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_input.h"

namespace game {
namespace {

// The cells of a piece.
constexpr int X = 0;
constexpr int Y = 1;
// Even numbers sway right and odd ones left, so the lowest bit is the direction and the rest is
// the colour.
constexpr int FRAME = 2;  ///< Each colour has two: swaying right, and left.
constexpr int PHASE = 3;

constexpr int ROWS = 23;
// The phase runs from 0 to 59: below 30 a piece sways right, from 30 on left.
constexpr int HALF_SWAY = 30;
constexpr int FLOOR = 152;

// Scatters the piece by -3 to +2 pixels each way. The phase starts below 20, so each piece begins
// by swaying right.
Array<int> MakePiece(int x, int y) {
    const int scatterX = Util::Random(6);
    const int scatterY = Util::Random(6);
    const int frame = Util::Random(9);
    const int phase = Util::Random(20);
    return {x - 3 + scatterX, y - 3 + scatterY, frame, phase};
}

void Flutter(const Array<int>& piece) {
    const int swing = piece[PHASE] % HALF_SWAY;
    // Near the ends of a swing a piece falls 0 or 1 pixel, and in mid-swing 1 or 2.
    const bool turning = swing < 4 || swing > 26;
    piece[Y] += Util::Random(2) + (turning ? 0 : 1);

    const int phase = (piece[PHASE] + Util::Random(5) + 1) % (2 * HALF_SWAY);
    piece[PHASE] = phase;
    // Changes only the direction bit: frame 5 becomes 4 going right, and 4 becomes 5 going left.
    piece[FRAME] = phase < HALF_SWAY ? piece[FRAME] & ~1 : piece[FRAME] | 1;
    if (phase > 10 && phase < 20) piece[X]++;
    if (phase > HALF_SWAY && phase < 50) piece[X]--;
}

}  // namespace

// Adds to whatever is still falling. Row 0 has a piece every 4 pixels and row 22 one every 70,
// starting at height -146.
void SubForm::CreateConfetti() {
    if (!confetti_) confetti_ = Vector<Array<int>>();
    const int width = GameView::GetInstance().GetGameWidth();
    // The higher rows are sparser, so that the shower thins out.
    for (int row = 0; row < ROWS; row++) {
        for (int x = 10; x < width; x += 4 + 3 * row) {
            confetti_.Add(MakePiece(x + 8 * row % 20, -14 - 6 * row));
        }
    }
}

void SubForm::UpdateConfetti() {
    if (!confetti_) return;
    // Backwards, because a removal shifts the later pieces down.
    for (int i = confetti_.Size() - 1; i >= 0; i--) {
        Flutter(confetti_[i]);
        if (confetti_[i][Y] > FLOOR) confetti_.RemoveElementAt(i);
    }
}

void SubForm::DrawConffetti(Graphics& g, int x, int y, int width, int height) {
    if (!confetti_) return;
    g.BeginGLRender(true);
    const Finally endRender([&] { g.EndGLRender(false); });
    const ScopedClip clip(g, x, y, width, height);
    for (const Array<int>& piece : confetti_) {
        // Positions are relative to the given corner, so `FLOOR` is too.
        App().resGame_->DrawSeb(g, x + piece[X] - 20, y + piece[Y], RESGAME_CONFETTI, piece[FRAME]);
    }
}

}  // namespace game
