// ScriptCommand: one row of an action script while it runs. Only the script engine's own files need it.
#pragma once

#include "game/core/script_codes.h"

namespace game {

class SubForm;

struct ScriptCommand {
    /// Operands count from 1.
    int operator[](int operand) const { return row[operand]; }
    bool Has(int operand) const { return operand < row.Length(); }
    int Or(int operand, int fallback) const { return Has(operand) ? row[operand] : fallback; }
    /// True when an optional switch is given and on.
    bool IsOn(int operand) const { return Or(operand, 0) == 1; }

    /// Shows a window, and makes the rest of the script wait for it.
    void Show(Ref<SubForm> form);

    Array<int> row;     ///< With the call's arguments put in.
    Array<int> source;  ///< The row as it stands in `script`.
    Script script;      ///< Null for a row on its own.
    bool popup = false;
    String args;
    Array<int> argi;

    // The outcome
    Ref<SubForm> window = nullptr;
    bool cancelled = false;  ///< The rest of the script is dropped.
};

/// Does what the opcode says; an unknown one does nothing.
void RunScriptCommand(ScriptCommand& command);

/// SCR_SPECIAL: the one-off action that the first operand selects.
void RunSpecialCommand(ScriptCommand& command);

}  // namespace game
