/*
 * Turns the player's answers in dialogs into what follows: setting off for a race, building, a
 * review, a payment or a guest's shop. HandleDialogResult chooses by the dialog's id and returns
 * true only when an accepted offer could not be paid and was put again. The promoter and both
 * moves share one routine, which takes its items, events and texts from a constant record for
 * each. The review keeps its progress in the save data: UpdateReview asks when it is due, the
 * answer sets the next state, and a later call gives the thanks once.
 */
#include "game/mainscreen/dialog_results.h"

#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/records/item_data.h"
#include "game/core/store.h"
#include "game/mainscreen/scripts.h"
#include "game/online/collaborations.h"
#include "game/screen/game_form.h"
#include "game/staff/economy.h"
#include "game/subwindow/store_links.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

// Counts as agreement in every dialog here except the race-ready window, which has its own value.
constexpr int FIRST_BUTTON = 0;
/// The result of the race-ready window when the team sets off.
constexpr int RACE_READY_GO = 1;
/// Where the count of starts resumes after "later".
constexpr int REVIEW_POSTPONED_COUNT = 21;

/// Something that is offered for money, and may be declined and called for again.
struct Offer {
    // One of these is used up when the offer is accepted, but not when it is declined or cannot be
    // paid.
    int callItem;
    int acceptEvent;
    // Runs at the first refusal; once it has taken place, declineAgainEvent runs instead.
    int declineEvent;
    int declineAgainEvent;
    // The save slot for the time of the latest refusal. Both moves write to the same one.
    int declinedTimeSlot;
    const char* shortage;
    // Puts the question again after the message about missing money.
    Ref<SubForm> (*ask)();
    bool paySound;  ///< The promoter's fee is paid with the payment sound, a move's cost in silence.
};

constexpr Offer PROMOTER = {
    ItemData::ID_CALL_PROMOTER, EVENT_PROMOTER_ACCEPT,    EVENT_PROMOTER_DECLINE,  EVENT_PROMOTER_DECLINE_AGAIN,
    SAVEL_LAST_PROMOTER_TIME,   "契約金が不足しています", app::PushPromoterDialog, true};
constexpr Offer FIRST_MOVE = {
    ItemData::ID_CALL_VELLAM, EVENT_MOVING1_ACCEPT,   EVENT_MOVING1_DECLINE, EVENT_MOVING1_DECLINE_AGAIN,
    SAVEL_LAST_MOVING_TIME,   "費用が不足しています", app::PushMovingDialog, false};
// Differs from the first move only in the calling item and the three events.
constexpr Offer SECOND_MOVE = {
    ItemData::ID_CALL_ROZEDA, EVENT_MOVING2_ACCEPT,   EVENT_MOVING2_DECLINE, EVENT_MOVING2_DECLINE_AGAIN,
    SAVEL_LAST_MOVING_TIME,   "費用が不足しています", app::PushMovingDialog, false};

/// False when the team cannot pay, and is asked again.
bool Settle(GameForm& form, const SubForm& dialog, const Offer& offer) {
    // Any result but the first button is a refusal, which settles the offer as well.
    if (dialog.result_ != FIRST_BUTTON) {
        app::ExecEvent(app::CheckAlreadyEvent(offer.declineEvent) ? offer.declineAgainEvent : offer.declineEvent);
        SaveLong(offer.declinedTimeSlot) = app::GetTimeMillis();
        return true;
    }

    // The dialog itself carries the price.
    const int price = dialog.value1_;
    if (!app::CheckMoney(price)) {
        form.Push(offer.shortage, ItemData::ID_MONEY, price);
        offer.ask();
        return false;
    }
    // Payment, item and event come only after the money check, so a team that is short loses
    // nothing and can answer again.
    app::SubMoney(price, offer.paySound);
    Store::GetInstance().Sub(*App().itemData_[offer.callItem], 1);
    app::ExecEvent(offer.acceptEvent);
    return true;
}

void AnswerReview(bool agreed) {
    if (agreed) {
        SaveInt(SAVEI_REVIEW_STATE) = REVIEW_WRITTEN;
        // Saved before the store page opens, so the answer is kept even if the player does not
        // come back to the game.
        app::AutoSave();
        OpenOwnStorePage();
    } else {
        SaveInt(SAVEI_REVIEW_COUNT) = REVIEW_POSTPONED_COUNT;
        SaveInt(SAVEI_REVIEW_STATE) = REVIEW_COUNTING;
        app::ExecEvent(EVENT_REVIEW_LATER);
        app::AutoSave();
    }
}

/// A guest who is about to leave offers a last exchange.
void AnswerLastExchange(GameForm& form, bool agreed) {
    // Agreeing opens the shop with the guest as its character. Declining runs the guest's event,
    // where every guest but Tovik gets EVENT_BRISEL_ACCEPT.
    if (agreed) {
        const Ref<SubForm> shop = Make<SubForm>(TYPE_COLLABO_SHOP);
        shop->chara_ = app::GetCollaboChara();
        form.Push(shop);
    } else {
        app::ExecEvent(Collabos{app::GetCollabo()} == Collabos::Tovik ? EVENT_TOVIK_ACCEPT : EVENT_BRISEL_ACCEPT);
    }
}

}  // namespace

bool UpdateReview(GameForm& form) {
    // Read once, so the result below still tells that something was shown after the saved state
    // has moved on.
    const int state = SaveInt(SAVEI_REVIEW_STATE);
    if (state == REVIEW_WRITTEN) {
        // Moves on at once, so that the thanks are not repeated on the next call.
        SaveInt(SAVEI_REVIEW_STATE) = REVIEW_DONE;
        app::ExecEvent(EVENT_REVIEW_THANKS);
    } else if (state == REVIEW_DUE) {
        app::ExecEvent(EVENT_REVIEW_ASK);
        form.Push("レビューしますか？\n今なら研究ﾃﾞｰﾀ100PGET!!", "はい\tあとで");
        // Without this id, HandleDialogResult could not tell the answer as one about the review.
        form.dialog_->dialogId_ = DLGID_REVIEW;
    }
    return state == REVIEW_WRITTEN || state == REVIEW_DUE;
}

bool HandleDialogResult(GameForm& form, const SubForm& dialog) {
    const bool agreed = dialog.result_ == FIRST_BUTTON;
    switch (dialog.dialogId_) {
        case GameForm::DLGID_RACE_READY:
            // Compares with its own value, as the first button, 0, does not start the race here.
            if (dialog.result_ == RACE_READY_GO) form.TransportMode();
            return false;
        case GameForm::DLGID_BUILD:
            if (agreed) form.BuildRun();
            return false;
        case DLGID_REVIEW:
            AnswerReview(agreed);
            return false;
        case DLGID_PROMOTER:
            // Leaves before saving, since the question is open again and nothing has changed
            // hands.
            if (!Settle(form, dialog, PROMOTER)) return true;
            app::AutoSave();
            return false;
        case DLGID_MOVING:
            // Room 0 means that the team has not moved yet, so the first move's record applies;
            // any other room takes the second.
            return !Settle(form, dialog, SaveInt(SAVEI_ROOM) == 0 ? FIRST_MOVE : SECOND_MOVE);
        case DLGID_COLLABO:
            AnswerLastExchange(form, agreed);
            return false;
        default:
            return false;
    }
}

}  // namespace game
