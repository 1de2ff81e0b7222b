/*
 * Pushes raw events and reads back what the input state makes of them frame by frame. The getters
 * describe the latest AdvanceInput, so the order of pushes, frames and checks matters. That state
 * outlives a test, which is why the fixture resets it before and after.
 */
#include "host/input.h"

#include <gmock/gmock.h>

#include "host/input_feed.h"
#include "host/screen.h"

namespace host {
namespace {

using testing::ElementsAre;
using Type = InputEvent::Type;
using enum TouchPhase;

struct Input : testing::Test {
    Input() {
        SetScreenResolution(480, 800);
        ResetInput();
    }
    ~Input() override { ResetInput(); }

    static void Frame() { AdvanceInput(0.05f); }

    /// The first finger's phases, up to the first frame without one.
    static std::vector<TouchPhase> PlayPhases() {
        std::vector<TouchPhase> phases;
        // Advances before it looks, so the frame that ends the loop is already used up. The limit
        // of 50 keeps a touch that never ends from hanging the test.
        for (Frame(); !GetTouches().empty() && phases.size() < 50; Frame()) {
            phases.push_back(GetTouches()[0].phase);
        }
        return phases;
    }
};

TEST_F(Input, ABurstOfEventsGivesEachPhaseItsOwnFrame) {
    for (const Type type : {Type::PointerDown, Type::PointerUp, Type::PointerDown}) {
        PushInput({.type = type, .position = {10, 10}});
    }
    PushInput({.type = Type::PointerMove, .position = {20, 10}});
    // Follows another move directly, so both merge into one Moved frame: six events give five
    // phases.
    PushInput({.type = Type::PointerMove, .position = {30, 100}});
    PushInput({.type = Type::PointerUp, .position = {30, 100}});
    EXPECT_THAT(PlayPhases(), ElementsAre(Began, Ended, Began, Moved, Ended));
    // Events count y from the top, the mouse position from the bottom: 800 - 100 = 700.
    EXPECT_EQ(GetMousePosition(), (Vector2{30, 700}));
}

TEST_F(Input, AShortKeyPressIsHeldForAFrame) {
    PushInput({.type = Type::KeyDown, .key = key::RETURN});
    PushInput({.type = Type::KeyUp, .key = key::RETURN});
    Frame();
    EXPECT_TRUE(GetKey(key::RETURN) && GetKeyDown(key::RETURN));
    Frame();
    EXPECT_TRUE(!AnyKey() && GetKeyUp(key::RETURN));
    EXPECT_FALSE(GetKey(-1) || GetKey(100000));
}

TEST_F(Input, TheWheelScrollsOrPinches) {
    PushInput({.type = Type::Wheel, .notches = -2});
    Frame();
    EXPECT_FLOAT_EQ(GetMouseWheel(), -0.2f);

    SetWheelPinches(true);
    PushInput({.type = Type::Wheel, .notches = 2});
    ASSERT_EQ(AdvanceInput(0.05f), GuiEvent::PointerDown);
    ASSERT_EQ(GetTouches().size(), 2u);
    EXPECT_EQ(GetMouseWheel(), 0.0f);
    // The touches move apart by at least one unit each per drag frame; the frame that ends the
    // loop still has both, now cancelled.
    while (AdvanceInput(0.05f) == GuiEvent::PointerDrag) {
        EXPECT_LE(GetTouches()[0].deltaPosition.x, -1.0f);
        EXPECT_GE(GetTouches()[1].deltaPosition.x, 1.0f);
    }
    ASSERT_EQ(GetTouches().size(), 2u);
    EXPECT_EQ(GetTouches()[1].phase, Canceled);
    EXPECT_GT(GetTouches()[1].position.x, 350.0f);
}

TEST_F(Input, WhatIsHeldAcrossAnOverlayReadsAsUp) {
    struct Sink : Overlay {
        // Removes itself on its first event, so it does not stay to take the later ones.
        void OnInput(const InputEvent&) override { RemoveOverlay(*this); }
        void Draw() override {}
    };
    PushInput({.type = Type::KeyDown, .key = key::UP});
    PushInput({.type = Type::PointerDown});
    Frame();
    AddOverlay(quorvel::Make<Sink>());
    PushInput({.type = Type::KeyDown, .key = key::RETURN});
    // A repeat alone must not make the key read as held.
    PushInput({.type = Type::KeyDown, .key = key::RETURN, .repeat = true});
    PushInput({.type = Type::PointerUp});
    EXPECT_THAT(PlayPhases(), ElementsAre(Canceled));
    EXPECT_FALSE(AnyKey());
}

}  // namespace
}  // namespace host
