// The hooks that windows of other families borrow. Each is defined with the window that it is named after.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class Building;
class SubForm;
struct SoftLabels;

void TYPE_DIALOG_Draw(SubForm& form, Graphics& g);
void TYPE_GARAGE_Draw(SubForm& form, Graphics& g);
void TYPE_GETITEM_Draw(SubForm& form, Graphics& g);
bool TYPE_GETITEM_Update(SubForm& form);
void TYPE_GIFT_Draw(SubForm& form, Graphics& g);
void TYPE_MEMBERLIST_Draw(SubForm& form, Graphics& g);
bool TYPE_MEMBERLIST_Update(SubForm& form);
void TYPE_MEMBER_SoftLabels(SubForm& form, SoftLabels& labels);
void TYPE_OFFER_Draw(SubForm& form, Graphics& g);
void TYPE_TRAINING_Draw(SubForm& form, Graphics& g);
bool TYPE_TRAINING_Update(SubForm& form);
/// Turns to the next of the window's `levelUps_`; false when there is none.
bool NextLevelUp(SubForm& form);

/// Ends the facility's lab task at once, with its result.
void LaboTaskFinish(Building& building);

}  // namespace game
