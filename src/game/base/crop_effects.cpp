/*
 * Keeps the short-lived effects above facilities as plain integer records in App().effect_, the
 * one list that all functions here share. The AddEffect functions append a record of age 0,
 * UpdateEffect ages the records and removes the finished ones, and DrawEffect picks a drawing
 * routine by the record's kind. Age is the only thing that changes in a record, and it drives both
 * the upward movement and the animation frame. The elements are reached through Column, so its
 * order and the order in which AddEffect writes them must stay the same.
 */
#include "game/base/crop_effects.h"

#include "framework/base/graph.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/screen/measurement.h"
#include "game/screen/number_drawing.h"

namespace game::app {
namespace {

// The kind decides how long an effect lasts as well as how it is drawn: fireworks run for the
// length of their animation, the others for AMOUNT_LIFE.
enum Kind { KIND_MONEY, KIND_FUEL, KIND_NITRO, KIND_POINT, KIND_FIREWORKS };

/// The elements of an effect's record.
enum Column { KIND, XI, YI, X, Y, AGE, VALUE };

/// The last age at which an amount is shown.
constexpr int AMOUNT_LIFE = 20;
constexpr int FIREWORKS_SEB = RESCOM_ITEM_USE_SUCCESS;

void AddEffect(Kind kind, int xi, int yi, int x, int y, int value) {
    // The values must stand in the order of Column; the 0 is the starting age.
    App().effect_.Add(Array<int>{kind, xi, yi, x, y, 0, value});
}

// An amount is still kept at age 20 and goes at 21, while fireworks go as soon as their age
// reaches the animation's frame count.
bool HasRunOut(const Array<int>& effect) {
    if (effect[KIND] == KIND_FIREWORKS) return effect[AGE] >= App().resCom_->seb[FIREWORKS_SEB]->GetMaxFrame();
    return effect[AGE] > AMOUNT_LIFE;
}

/// An amount jumps up in its first four frames, and overshoots a little.
int Rise(int age) {
    return Graph::Easing(2, 10, 4, age, 100);
}

void DrawMoneyEffect(Graphics& g, int x, int y, int amount, int age) {
    constexpr int COIN_FRAMES = 4;
    constexpr int TICKS_PER_COIN_FRAME = 3;
    const int left = DrawMoney(g, x, y - 2, amount, Graphics::ANCHOR_CENTER, RESCOM_NUM_MONEY, false);
    // The coin sits just left of the drawn amount and turns with age: age 7 shows frame 7 / 3 = 2,
    // and at age 12 it is back at frame 0.
    App().resCom_->DrawSeb(g, left - 8, y - 3, RESCOM_COIN, age / TICKS_PER_COIN_FRAME % COIN_FRAMES);
}

/// The characters of the digit sheet that show an amount, in the player's unit for a liquid.
String AmountDigits(int kind, int amount) {
    String converted;
    // Nitro is converted with the fuel item's unit too. Points, and liquids for which no
    // conversion takes place, fall through to the plain number without separators.
    if (kind != KIND_POINT &&
        ChangeMeasurementSystem(CommaSeparate(amount), converted, App().itemData_[ItemData::ID_FUEL]->unit_)) {
        // The sheet has no comma, and its decimal point stands where ";" would.
        return converted.Replace(",", "").Replace(u'.', u';');
    }
    return String::Of(amount);
}

void DrawAmountEffect(Graphics& g, int x, int y, int kind, int amount) {
    // Shifted right by 6 to make room for the icon, which is anchored by its right edge to the
    // left end of the digits.
    const int centerX = x + 6;
    const int width =
        DrawNumImage(g, RESCOM_NUM_CROP, AmountDigits(kind, amount), centerX, y - 2, 0.0f, Graphics::ANCHOR_CENTER);

    // The points icon is in the common resources and the two liquids are in the game's, so the
    // manager and the icon index must be chosen together.
    ResourceManager& icons = kind == KIND_POINT ? *App().resCom_ : *App().resGame_;
    int icon = RESCOM_RESEARCH_DATA;
    if (kind == KIND_FUEL) icon = RESGAME_FUEL;
    if (kind == KIND_NITRO) icon = RESGAME_NITRO;
    icons.DrawSebAnchor(g, centerX - width / 2 - 1, y - 6, icon, Graphics::ANCHOR_RIGHT);
}

}  // namespace

void AddEffectSurplus(int xi, int yi, int x, int y, int value) {
    AddEffect(KIND_MONEY, xi, yi, x, y, value);
}

void AddEffectFuel(int xi, int yi, int x, int y, int value) {
    AddEffect(KIND_FUEL, xi, yi, x, y, value);
}

void AddEffectNitro(int xi, int yi, int x, int y, int value) {
    AddEffect(KIND_NITRO, xi, yi, x, y, value);
}

void AddEffectPoint(int xi, int yi, int x, int y, int value) {
    AddEffect(KIND_POINT, xi, yi, x, y, value);
}

void AddEffectFireWorks(int xi, int yi, int x, int y, int value) {
    AddEffect(KIND_FIREWORKS, xi, yi, x, y, value);
}

void UpdateEffect() {
    const Vector<Array<int>>& effects = App().effect_;
    // Runs backwards, so that removing a record doesn't shift those still to be visited.
    for (int index = effects.Size() - 1; index >= 0; index--) {
        effects[index][AGE]++;
        if (HasRunOut(effects[index])) effects.RemoveElementAt(index);
    }
}

void DrawEffect(Graphics& g, int camX, int camY, int scale) {
    for (const Array<int>& effect : App().effect_) {
        // The camera offset is added before scaling: at 50 percent, camera 10 and X 90 give 50.
        // The rise is subtracted afterwards, so it has the same height in pixels at any scale.
        const int x = scale * (camX + effect[X]) / 100;
        const int y = scale * (camY + effect[Y]) / 100;
        const int age = effect[AGE];
        if (effect[KIND] == KIND_FIREWORKS) {
            App().resCom_->DrawSeb(g, x, y, FIREWORKS_SEB, age);
        } else if (effect[KIND] == KIND_MONEY) {
            DrawMoneyEffect(g, x, y - Rise(age), effect[VALUE], age);
        } else {
            DrawAmountEffect(g, x, y - Rise(age), effect[KIND], effect[VALUE]);
        }
    }
}

}  // namespace game::app
