// The questions with which a window lets the player finish a crew's work at once, or give it up.
#pragma once

namespace game {

class Group;
class SubForm;

/// Asks for the medals with `DLGID_TIMESKIP` in the form's `dialog_`, or says that they are short.
bool GroupWorkSelectSkip(SubForm& form, Group& group);

/// Pays, and completes the work.
void GroupWorkDecideSkip(SubForm& form, Group& group);

/// Asks with `DLGID_CANCEL` in the form's `dialog_`.
bool GroupWorkSelectCancel(SubForm& form, Group& group);

/// Gives the work up, and what it holds back. It reads nothing of the window, so unlike the three above it takes none.
void GroupWorkDecideCancel(Group& group);

}  // namespace game
