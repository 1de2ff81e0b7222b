// DriveData: a drive train, which shifts the specs of the body that it is built into.
#pragma once

#include "game/core/base_data.h"

namespace game {

class SubForm;

/// One line of "drives.txt".
class DriveData : public BaseData {
public:
    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    static constexpr int FLAG_INIT_FIND = 1;

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit DriveData(int id);
    /// `id` is the line's position.
    DriveData(int id, const String& src);

    void Load(const String& src);
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    void ChangeState(int state);
    /// Finds the drive and returns the window that announces it.
    Ref<SubForm> Find();

    /// Also the word that a developed car carries after its body's short name.
    String name_;
    /// The effect on each spec; 0 for none.
    Array<int> effect_;
    int price_ = 0;
    String engine_;
    String drive_;
    String explain_;

    int state_ = STATE_UNFINDED;
    bool new_ = false;
};

}  // namespace game
