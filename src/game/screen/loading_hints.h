// The choice of the hint that a loading screen shows.
#pragma once

namespace game::app {

/// Finds the hints whose conditions now hold, and draws one by weight into `loadingHint_`, which stays null when there
/// is none or a condition fails. With `newScreen`, a loading screen is counted first.
void ChooseLoadingHint(bool newScreen);

}  // namespace game::app
