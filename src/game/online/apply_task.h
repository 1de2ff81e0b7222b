// ApplyTask: something from outside the game that waits to be given to the player, or taken back.
#pragma once

#include "game/online/billing_item.h"

namespace quorvel {
class InputStream;
class OutputStream;
}  // namespace quorvel

namespace game {

/// It delivers a catalogue entry or a gift. A gift's text is one of
///
///     12 TAB text      character 12 says something
///     @3,5             a compensation script
///     medal_100x20     a product with a bonus, optionally followed by a comma and its name
class ApplyTask : public Object {
public:
    static constexpr int TYPE_PROVISION = 0;
    static constexpr int TYPE_CANCEL = 1;
    static constexpr int UNREADABLE_CHARA = -1;

    /// An empty one, for a save to fill.
    ApplyTask() : ApplyTask("") {}
    explicit ApplyTask(const String& gift) { Init(nullptr, gift, TYPE_PROVISION, true); }
    ApplyTask(Ref<BillingItem> item, int type, bool notice) { Init(std::move(item), "", type, notice); }

    void Init(Ref<BillingItem> item, const String& gift, int type, bool notice);

    /// The value, then the numbers that follow an "x"; 0 for one that is missing or unreadable.
    int GetProvisionValue(int index) const;

    bool Enable() const { return IsItem() || IsGift(); }
    bool IsItem() const { return item_ != nullptr; }
    bool IsGift() const { return !gift_.IsNullOrEmpty(); }
    bool IsGiftScript() const { return gift_.StartsWith("@"); }
    /// Whether it belongs to the game save, and waits until a game is played.
    bool IsGameApply() const { return IsGift() || (item_ && item_->Check(BillingItem::FLAG_GAMEONLY)); }

    bool Equals(const ApplyTask& other) const;

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    Ref<BillingItem> item_;
    String gift_;
    bool notice_ = false;  ///< A window announces it.
    bool lock_ = false;    ///< It is being delivered.
    int type_ = TYPE_PROVISION;
    String name_;
    String productId_;
    String provisionType_;
    String provisionValueS_;
    int provisionValueI_ = 0;
    int talkCharaId_ = 0;
    String talkText_;  ///< Null unless somebody talks.

private:
    void ParseProduct();
    String FindCatalogueName() const;
};

}  // namespace game
