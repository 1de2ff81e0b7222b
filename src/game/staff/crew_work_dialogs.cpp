/*
 * Prices, asks about and carries out the two ways to end a crew's current work early: finishing it
 * for medals, or cancelling it. Each way has a select step, which puts up the question and marks
 * the dialog with an id, and a decide step, which acts on the Group and belongs after the player's
 * consent. The kind of work in mecWork_ chooses the time formula, the medal-use type and the
 * cancel text, so a new kind needs a case in three switches.
 */
#include "game/staff/crew_work_dialogs.h"

#include <algorithm>
#include <array>

#include "game/cars/composition.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/coin_log_types.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/time_manager.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_input.h"

namespace game {
namespace {

/// The milliseconds that the crew still needs for its work, at its own pace; 0 for work that cannot be hurried.
int64_t GetRemainingTime(const Group& crew) {
    const auto rest = [&crew](int64_t max) {
        // The progress still missing, which the crew's own formula for each kind of work turns
        // into time. It is negative once progress has run past the end, and GetSkipPrice brings
        // the resulting price back to 0.
        return static_cast<float>(ToLong(static_cast<float>(max) - crew.mecProgress_));
    };
    switch (crew.mecWork_) {
        case Group::MECWORK_RESEARCH: {
            const ItemData& item = *App().itemData_[crew.mecResearchItem_];
            return crew.GetResearchTime(item, rest(item.GetResearchProgressMax()));
        }
        case Group::MECWORK_TUNECAR: {
            const CarData& body = *App().carData_[crew.mecCar_];
            return crew.GetTuneTime(body, crew.mecCarTune_, rest(body.GetTuneProgressMax(crew.mecCarTune_)));
        }
        case Group::MECWORK_ANALYSIS:
            return crew.GetAnalysisTime(*crew.car_, rest(crew.car_->GetAnalysisProgressMax()));
        case Group::MECWORK_EVOLUTION:
            return crew.GetEvolutionTime(*crew.mecData_, rest(app::GetEvolutionTime(*crew.mecData_)));
        default:
            return 0;
    }
}

/// Work that is already over costs nothing, however far past its end it ran.
int GetSkipPrice(const Group& crew) {
    return std::max(TimeManager::GetSkipTimeMedal(GetRemainingTime(crew)), 0);
}

int GetUseType(int work) {
    switch (work) {
        case Group::MECWORK_RESEARCH:
            return app::TRACKEVENT_USEMEDAL_SKIP_RESEARCH;
        case Group::MECWORK_TUNECAR:
            return app::TRACKEVENT_USEMEDAL_SKIP_TUNECAR;
        case Group::MECWORK_ANALYSIS:
            return app::TRACKEVENT_USEMEDAL_SKIP_ANALYSIS;
        case Group::MECWORK_EVOLUTION:
            return app::TRACKEVENT_USEMEDAL_SKIP_EVOLUTION;
        default:
            return app::TRACKEVENT_USEMEDAL_SKIP_UNKNOWN;
    }
}

const char* GetCancelQuestion(int work) {
    switch (work) {
        case Group::MECWORK_RESEARCH:
            return "研究を中止して、\n使った<pic=pt>研究ﾃﾞｰﾀを戻します";
        case Group::MECWORK_TUNECAR:
            return "車種の改良を中止して、\n使った<pic=pt>研究ﾃﾞｰﾀを戻します";
        case Group::MECWORK_ANALYSIS:
            return "マシンの解析を中止します";
        case Group::MECWORK_EVOLUTION:
            return "進化を中止して、\n使った<pic=pt>研究ﾃﾞｰﾀを戻します";
        default:
            return "";
    }
}

}  // namespace

bool GroupWorkSelectSkip(SubForm& form, Group& group) {
    const int price = GetSkipPrice(group);
    // When medals are short, the result is that of the pushed form, and no dialog is marked as a
    // time skip.
    if (!app::CheckMedal(price)) return form.Push(nullptr, ItemData::ID_MEDAL, price);
    Ask(form, LT("メダルを使って、\nすぐ終わらせます"), ANSWER_YES);
    form.dialog_->dialogId_ = DLGID_TIMESKIP;
    return true;
}

void GroupWorkDecideSkip(SubForm& /*form*/, Group& group) {
    // The price is worked out again here, so it follows the progress made while the question was
    // open. Payment has to come before CompleteWork, because both the price and the use type are
    // read from the work in hand.
    app::SubMedal(GetSkipPrice(group), GetUseType(group.mecWork_), CoinLogTypes::LOGTYPE_GAME);
    group.CompleteWork();
}

bool GroupWorkSelectCancel(SubForm& form, Group& group) {
    Ask(form, LT(GetCancelQuestion(group.mecWork_)), ANSWER_NO);
    form.dialog_->dialogId_ = DLGID_CANCEL;
    return true;
}

void GroupWorkDecideCancel(Group& group) {
    group.CancelWork();
}

}  // namespace game
