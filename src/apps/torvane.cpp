// The game's program.

#include "host/endpoints.h"
#include "host/fonts.h"
#include "host/frame_loop.h"
#include "host/input.h"
#include "host/renderer.h"
#include "host/script_probe.h"

namespace {

/// Shows the game's name until Escape is pressed.
class TitleCard : public host::Behaviour {
public:
    void Update() override {
        if (host::GetKeyDown(host::key::ESCAPE)) host::Quit();
    }

    void OnGui(host::GuiEvent event) override {
        if (event != host::GuiEvent::Repaint) return;
        constexpr host::Color NIGHT_BLUE{0.07f, 0.11f, 0.22f, 1.0f};
        const quorvel::String title = "Torvane";
        const host::TextStyle style{.fontSize = host::GetScreenWidth() / 6, .textColor = host::COLOR_WHITE};
        const host::Vector2 size = host::MeasureText(title, style);
        const float x = (static_cast<float>(host::GetScreenWidth()) - size.x) / 2.0f;
        const float y = (static_cast<float>(host::GetScreenHeight()) - size.y) / 2.0f;

        host::Clear(host::STATE_CLEAR_COLOR, NIGHT_BLUE);
        host::DrawLabel(title, x, y, style);
        host::probe::ReportText(title, {x, y, size.x, size.y});
    }
};

}  // namespace

int main(int argc, char** argv) {
    const host::CommandLine commandLine = host::ParseCommandLine(argc, argv);
    if (!commandLine.options) return commandLine.exitCode;

    if (!commandLine.options->server.empty()) host::endpoints::SetServerUrl(commandLine.options->server);

    TitleCard titleCard;
    return host::Run(*commandLine.options, titleCard);
}
