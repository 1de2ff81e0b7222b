// The steps of the configuration that run only inside the editor.
#pragma once

namespace quorvel::Config {

/// Applies the language that the developer emulates, and stamps the build with the present time.
void ApplyEditorPreferences();

/// Takes the platform to emulate from the newest project file of the working folder that lists its symbols.
void DetectEditorPlatform();

}  // namespace quorvel::Config
