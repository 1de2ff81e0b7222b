// What the server must hear before a match race can start.
#pragma once

namespace game {

class SubForm;

/// Uploads the player's best racer of the window's `qlist1_`, claims the opponent `team_`, and books the race as lost.
/// It blocks, and throws `SubForm::UserException` when the opponent cannot be raced.
void StartMatchRace(SubForm& form);

}  // namespace game
