/*
 * Tells whether a soft key or plain key was pressed, matching labels by text rather than id, so
 * SOFT_KAIMEI and SOFT_RENAME, which share one text, answer alike.
 */
#include "game/core/soft_labels.h"

#include "framework/app/canvas.h"

namespace game::app {

bool IsPushSoftLabel(int softlabel, int key) {
    Canvas& canvas = Canvas::GetInstance();
    const String text = At(softLabels_, softlabel);
    if (canvas.GetSoftLabelL() == text && canvas.CheckKeyPulse(Canvas::KEY_SOFT1)) return true;
    if (canvas.CheckKeyPulse(key)) return true;
    if (canvas.GetSoftLabelR() == text && canvas.CheckKeyPulse(Canvas::KEY_SOFT2)) return true;
    return canvas.CheckKeyPulse(key);
}

}  // namespace game::app
