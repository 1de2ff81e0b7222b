// DialogForm: the dialog that the framework draws itself.
#pragma once

#include "framework/app/form_base.h"

namespace quorvel {

class DialogForm : public FormBase {
public:
    static void Start(int type, const String& title, const String& text, const String& buttons);
};

}  // namespace quorvel
