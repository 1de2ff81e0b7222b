/*
 * Carries out a request off the UI thread and brings its outcome back to it. Init starts a worker
 * on Run, which fills resultData_ and then moves threadState_ on. Update polls that state, closes
 * the form, and opens an error dialog or calls the result method. Until then Draw keeps the
 * indicator over the view.
 */
#include "game/online/http_form.h"

#include "framework/app/application.h"
#include "framework/base/config.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/io/http.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/soft_labels.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

// In the framework's own package.
constexpr int SEB_SPINNER_BASE = 1;
constexpr int SEB_SPINNER = 2;

void DrawIndicator(Graphics& g) {
    g.BeginState();
    const Finally restore([&] { g.EndState(); });
    GameView& view = GameView::GetInstance();
    const int x = view.GetGameWidth() / 2;
    const int y = view.GetGameHeight() / 2;
    const int frame = IApplication::TotalFrames();
    ResourceManager& package = *IApplication::GetResource();

    g.PushOrigin(0, 0);
    g.PushMatrix(Matrix::Scale(0.5f, 0.5f));
    package.DrawSeb(g, x, y, SEB_SPINNER_BASE);
    // One step of 30 degrees every two frames, so a full turn takes 24: frame 30 gives 30 / 2 % 12
    // * 30 = 90 degrees.
    g.PushMatrix(Matrix::Rotate(frame / 2 % 12 * 30));
    package.DrawSeb(g, x, y, SEB_SPINNER);
    g.PopMatrix();
    g.PopMatrix();

    const String caption = "Transmission";
    g.PushFont(10);
    g.SetColor(Graphics::WHITE);
    // Zero to three dots, one more every four frames. Only the bare caption is measured, so the
    // text stays put while the dots come and go.
    g.DrawString(caption + String("...").Substring(0, frame / 4 % 4), x - g.StringWidth(caption) / 2 - 7, y - 42);
}

}  // namespace

bool HttpForm::Init() {
    // Set before the thread starts, or a worker that ends at once would have its outcome
    // overwritten.
    threadState_ = THSTATE_RUN;
    resultData_ = {};
    thread_ = Make<JThread>(ThreadStart([form = RefOf(*this)] { form->Run(); }));
    thread_->Start();
    SetSoftLabel(SOFT_NONE, SOFT_NONE, NO_LABEL, NO_LABEL);
    return true;
}

void HttpForm::Run() {
    const Finally forgetThread([&] { thread_ = nullptr; });
    try {
        if (connectMethod_) connectMethod_(*this, resultData_);
        resultData_.Succeed = true;
        thread_ = nullptr;
        // The state goes last, since Update uses resultData_ as soon as it finds the run over.
        threadState_ = THSTATE_SUCCESS;
    } catch (const Exception& e) {
        Log::Info(e);
        resultData_.Error = Http::PopErrorText();
        resultData_.Exception = std::current_exception();
        resultData_.Succeed = false;
        thread_ = nullptr;
        threadState_ = THSTATE_FAILURE;
    }
}

bool HttpForm::Update() {
    MyFormBase::Update();
    if (threadState_ == THSTATE_NONE || threadState_ == THSTATE_RUN) return true;

    // Putting the state back to THSTATE_NONE makes each outcome count once.
    const bool failed = std::exchange(threadState_, THSTATE_NONE) == THSTATE_FAILURE;
    if (failed && Config::PRINT) Log::Info(resultData_.Error);
    Pop();
    if (failed && ProcessError) {
        FormManager::GetInstance().Push(SubForm::MakeDialog(resultData_.Error));
    } else if (resultMethod_) {
        // With ProcessError off a failure comes here too, so the method has to look at Succeed.
        resultMethod_(*this, resultData_);
    }
    return true;
}

void HttpForm::Draw(Graphics& g) {
    MyFormBase::Draw(g);
    if (threadState_ != THSTATE_NONE) DrawConnect(g);
}

void HttpForm::DrawConnect(Graphics& g) {
    try {
        DrawIndicator(g);
    } catch (const Exception& e) {
        Log::Info(e);
    }
}

}  // namespace game
