// EventData: one event of the scenario, a condition and the script that runs once it holds.
#pragma once

#include "game/core/base_data.h"
#include "game/core/script_codes.h"

namespace game {

/// Events have no state of their own: AppData counts their runs. The game state is reached as `App()`, so no static
/// `apdat_` is kept. The condition codes `TERM_NG` to `TERM_SERVER_SWITCH` and the action codes `SCR_MONEY` to
/// `SCR_COLLABO_FIN` are those of script_codes.h, which the hints and the line runner read too.
class EventData : public BaseData {
public:
    static constexpr int TYPE_SYSTEM = 0;

    EventData() = default;
    explicit EventData(const String& src);

    /// Reads a line of the event table.
    void Load(const String& src);

    /// Parses a table cell: rows separated by "&", values by ",". An empty or null cell is an empty script.
    static Script ReadScript(const String& source);

    /// True when some row has that opcode.
    static bool CheckScript(const Script& script, int scrId);

    /// The index of the first event with that id, or -1. The gaps of a table that is indexed by id are passed over,
    /// where reading a gap's id would end the search with a null error before it reached the event.
    static int Search(const Table<EventData>& events, int id);

    static void LoadStringTable(const String& src);

    int GetTiming() override;
    bool CheckTerm() override;
    bool CheckNotFind() override;

    /// Runs the event.
    void Find();

    /// The texts that talk and scene commands take as arguments.
    static inline Array<String> stringTable_;

    String name_;
    int type_ = TYPE_SYSTEM;
    int timing_ = TIMING_NONE;
    Script termsScript_;
    Script execsScript_;
};

}  // namespace game
