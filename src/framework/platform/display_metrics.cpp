#include "framework/platform/display_metrics.h"

#include "framework/platform/device_call.h"
#include "host/screen.h"

namespace quorvel::DisplayMetrics {
namespace {

constexpr float DEFAULT_DENSITY = 1.6f;
constexpr int DEFAULT_DPI = 240;
constexpr float DPI_AT_DENSITY_1 = 160;

}  // namespace

void Update() {
    // The host keeps the window's size at the resolution in use, the ratio already applied, so it is taken as it is.
    WidthPixels = host::GetScreenWidth();
    HeightPixels = host::GetScreenHeight();

    const bool onDevice = QuorvelPlugin::IsDeviceBuild();
    Density = QuorvelPlugin::AskDevice(DEFAULT_DENSITY, &host::Device::GetDensity);
    ScaledDensity = Density;
    DensityDPI = onDevice ? ToInt(Density * DPI_AT_DENSITY_1) : DEFAULT_DPI;
    XDPI = onDevice ? Density * DPI_AT_DENSITY_1 : DEFAULT_DENSITY;
    YDPI = XDPI;
}

}  // namespace quorvel::DisplayMetrics
