// The test application with the framework's package, and a player's hands for a story.
#pragma once

#include <gmock/gmock.h>

#include "framework/app/canvas.h"
#include "framework/platform/quorvellib.h"
#include "host/device/device.h"
#include "host/files.h"
#include "support/paths.h"
#include "support/test_application.h"

namespace test {

class FormsTest : public ApplicationTest {
protected:
    FormsTest() {
        const auto package = host::ReadFile(BuildFolder() + "/Data/quorvellib");
        folders.Package("quorvellib", quorvel::Bytes::From(package.value_or(std::vector<uint8_t>())));
    }

    ~FormsTest() override {
        host::Device::Install(nullptr);
        quorvel::Quorvellib::resource = nullptr;
    }

    /// Plays a script, in which `open` is called from the first update of the home form.
    void Play(const std::function<void()>& open, const std::string& script) {
        home->onUpdate = [&, opened = false]() mutable {
            if (!std::exchange(opened, true)) open();
            return true;
        };
        EXPECT_EQ(ApplicationTest::Play(script, true), 0);
        EXPECT_EQ(stepErrors, "");
    }

    /// The script's line that saves a picture to be looked at.
    static std::string Shot(const std::string& name) { return "shot " + BuildFolder() + "/shots/" + name + ".png\n"; }

    template <class Form>
    quorvel::Ref<Form> Open(const quorvel::Ref<Form>& form) {
        forms->Push(form);
        Frames(3);
        return form;
    }

    static void Press(int key) {
        quorvel::Canvas::GetInstance().KeyClick(key);
        Frames(5);
    }
};

}  // namespace test
