// The visit of the advertising band: its leader talks, and offers an advert for medals. The window has no frame.

#include "game/subwindow/chindon_window.h"
#include "framework/base/config.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/platform/interstitial_ad.h"
#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/game_save.h"
#include "game/core/human.h"
#include "game/core/save_slots.h"
#include "game/core/util.h"
#include "game/online/connect_form.h"
#include "game/online/my_vemrol.h"
#include "game/online/vemrol_form.h"
#include "game/screen/form_text.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"
#include "host/settings.h"

namespace game {
namespace {

// The values of `processStep_`.
constexpr int CHINDON_TALK = 0;
// The question is open, or about to be put; a yes leads to the video.
constexpr int CHINDON_SELECT = 1;
// The video was asked for. It ends in thanks, or in the next step if the offer failed.
constexpr int CHINDON_SHOW_AD = 2;
// Reached only from a failed video, and handled by the default case of `ProChindon`.
constexpr int CHINDON_INTERSTITIAL = 3;

/// A video's medals come through the offerwall's balance instead.
constexpr int INTERSTITIAL_MEDALS = 4;

// Number 0 marks the leader, whose counters drive the whole visit. Null means that no such member
// is on the map, and `ProChindon` then closes the window.
Ref<Human> GetChindonTrack() {
    for (const Ref<Human>& member : App().humans_[Human::TYPE_CHINDON]) {
        if (member->chindonNumber_ == 0) return member;
    }
    return nullptr;
}

/// Blocks until the advert has closed; `shown` stays false when none could be had.
void ShowInterstitial(bool& shown) {
    shown = false;
    const auto advert = Make<InterstitialAd>();
    // Set up before the `try`, so the advert is disposed of whether it showed, failed to load or
    // threw.
    const Finally dispose([&] { advert->Dispose(); });
    try {
        advert->SetAdUnitId(host::settings::GetString("adverts.band_unit", "band"));
        // Thrown only to reach the handler below, so an advert that does not load ends the same
        // way as one that fails while showing.
        if (!advert->Load()) throw IOException("The band's advert did not load");
        advert->Show();
        shown = true;
    } catch (const Exception& error) {
        if (Config::DEBUG) Log::Info(error);
    }
}

void StartInterstitial(SubForm& form) {
    Ref<JThread>& thread = form.State<ChindonState>().thread_;
    // The worker holds its own reference to the window, so the state that it writes to outlives a
    // window closed early. `thread_` is assigned before the start because the worker clears it at
    // the end; assigning it afterwards could overwrite that, and `AwaitInterstitial` would wait
    // forever.
    thread = Make<JThread>([window = RefOf(form)] {
        ChindonState& state = window->State<ChindonState>();
        // Runs after `ShowInterstitial` has written its result, even if that throws, so a null
        // `thread_` tells the window that the result is final.
        const Finally done([&] { state.thread_ = nullptr; });
        ShowInterstitial(state.interstitialReslut_);
    });
    thread->Start();
    form.State<ChindonState>().processStep_ = CHINDON_INTERSTITIAL;
}

bool Leave(SubForm& form, int event) {
    app::ExecEvent(event);
    return form.Pop();
}

// The compensation comes before all else and is cleared at once, so it is given a single time.
// Otherwise the leader's counters choose: no advert watched gives the first speech, one watched
// gives the repeat, and one watched with the commercial ended closes the visit without an offer.
bool Greet(SubForm& form, Human& leader) {
    leader.chindonTalkCnt_++;
    if (SaveInt(SAVEI_CHINDON_COMPENSATE) == 1) {
        SaveInt(SAVEI_CHINDON_COMPENSATE) = 0;
        return Leave(form, EVENT_CHINDON_COMPENSATE);
    }
    const bool watchedBefore = leader.chindonReadCnt_ != 0;
    if (watchedBefore && leader.chindonCmEnd_) return Leave(form, EVENT_CHINDON_OVER);
    app::ExecEvent(watchedBefore ? EVENT_CHINDON_AGAIN : EVENT_CHINDON_FIRST);
    form.State<ChindonState>().processStep_ = CHINDON_SELECT;
    return true;
}

// With no answer waiting it puts the question. Once there is one, yes starts the video and
// anything else closes the window.
bool OfferAdvert(SubForm& form) {
    const std::optional<int> answer = TakeAnswer(form);
    if (!answer) {
        Ask(form, LT("広告を見てメダルをGET!!"));
        return true;
    }
    if (*answer != ANSWER_YES) return form.Pop();
    MyVemrol::GetInstance().ShowMovie();
    form.State<ChindonState>().processStep_ = CHINDON_SHOW_AD;
    return true;
}

// Marks the whole band, not just the leader, and clears the scripts that its members were
// following.
void EndCommercial() {
    for (const Ref<Human>& member : App().humans_[Human::TYPE_CHINDON]) {
        member->chindonCmEnd_ = true;
        member->ClearScript();
    }
}

bool Thank(SubForm& form, Human& leader, int medals) {
    leader.chindonReadCnt_++;
    // One time in two the commercial ends here. This must come before the event is chosen, since
    // it sets the leader's flag that picks the farewell over the thanks.
    if (Util::Random(2) == 0) EndCommercial();
    app::ExecEvent(leader.chindonCmEnd_ ? EVENT_CHINDON_FAREWELL : EVENT_CHINDON_THANKS);
    app::AutoSave();
    if (medals > 0) form.Push(VemrolForm::CreateGetMedal(medals));
    return form.Pop();
}

// None means that the video is over, and Failed falls back to the interstitial. Any other state
// keeps the window waiting.
bool AwaitVideo(SubForm& form, Human& leader) {
    const MyVemrol::OfferState state = MyVemrol::GetInstance().GetOfferState();
    if (state == MyVemrol::OfferState::None) return Thank(form, leader, 0);
    if (state == MyVemrol::OfferState::Failed) StartInterstitial(form);
    return true;
}

bool AwaitInterstitial(SubForm& form, Human& leader) {
    const ChindonState& advert = form.State<ChindonState>();
    if (advert.thread_) return true;
    if (advert.interstitialReslut_) return Thank(form, leader, INTERSTITIAL_MEDALS);
    form.Push(LT("通信に失敗しました"));
    return form.Pop();
}

// The leader is looked up on each update instead of being kept, so the window closes by itself if
// he is gone.
bool ProChindon(SubForm& form) {
    const Ref<Human> leader = GetChindonTrack();
    if (!leader) return form.Pop();
    switch (form.State<ChindonState>().processStep_) {
        case CHINDON_TALK:
            return Greet(form, *leader);
        case CHINDON_SELECT:
            return OfferAdvert(form);
        case CHINDON_SHOW_AD:
            return AwaitVideo(form, *leader);
        default:
            return AwaitInterstitial(form, *leader);
    }
}

void DrawChindon(SubForm& form, Graphics& g) {
    if (form.State<ChindonState>().processStep_ == CHINDON_SHOW_AD) ConnectForm::DrawConnect(g);
}

/// The window runs on the delegates that its initialise sets; without them it stands still.
/// The band has nothing to prepare.
void InitChindon() {}

void TYPE_CHINDON_Init(SubForm& form) {
    // The delegates capture the form by reference and are stored in that same form. Copying them
    // into another form would leave them acting on this one.
    form.process_ = SubForm::Process{.init_ = InitChindon,
                                     .update_ = [&form] { return ProChindon(form); },
                                     .draw_ = [&form](Graphics& g) { DrawChindon(form, g); }};
}

bool TYPE_CHINDON_Update(SubForm& form) {
    return !form.process_ || !form.process_->update_ || form.process_->update_();
}

}  // namespace

Ref<SubForm> SubForm::CreateChindon() {
    return Make<SubForm>(TYPE_CHINDON);
}

void RegisterChindonWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_CHINDON}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_CHINDON, {.init = TYPE_CHINDON_Init, .update = TYPE_CHINDON_Update});
}

}  // namespace game
