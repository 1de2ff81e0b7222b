#include "game/online/apply_task.h"

#include "framework/base/regex.h"
#include "framework/io/stream_util.h"
#include "framework/text/text_util.h"
#include "game/online/my_billing.h"

namespace game {
namespace {

constexpr int NO_ITEM = -1;

int ParseValue(const String& text) {
    if (text == "on") return 1;
    return text_util::TryParseInt(Regex("[0-9]+").Match(text).Value()).value_or(0);
}

}  // namespace

void ApplyTask::Init(Ref<BillingItem> item, const String& gift, int type, bool notice) {
    item_ = std::move(item);
    gift_ = gift.IsNull() ? "" : gift;
    type_ = type;
    notice_ = notice;
    lock_ = false;
    name_ = productId_ = provisionType_ = provisionValueS_ = "";
    provisionValueI_ = 0;

    if (item_) {
        name_ = item_->name;
        productId_ = item_->productId;
        provisionType_ = item_->provisionType;
        provisionValueS_ = item_->provisionValueS;
        provisionValueI_ = item_->provisionValueI;
    } else if (gift_.Contains(u'\t')) {
        const Array<String> parts = gift_.Split(u'\t');
        // A delivery is the server's text: a speaker that is no number would throw out of the queue's reading and
        // hold up every gift after it, so it gets no speaker and is dropped when it runs.
        talkCharaId_ = text_util::TryParseInt(parts[0]).value_or(UNREADABLE_CHARA);
        talkText_ = parts[1];
    } else if (IsGift() && !IsGiftScript()) {
        ParseProduct();
    }
}

void ApplyTask::ParseProduct() {
    const Array<String> parts = gift_.Split(u',');
    productId_ = parts[0];
    if (parts.Length() > 1) name_ = parts[1];

    const Array<String> code = productId_.Split(u'_');
    provisionType_ = code[0];
    if (code.Length() > 1) provisionValueS_ = code[1];
    provisionValueI_ = ParseValue(provisionValueS_);
    if (name_.IsNullOrEmpty()) name_ = FindCatalogueName();
}

/// That of the same product, else of one that is also a plural, else of any of the type.
String ApplyTask::FindCatalogueName() const {
    Ref<BillingItem> exact;
    Ref<BillingItem> multiple;
    Ref<BillingItem> single;
    for (const Ref<BillingItem>& item : MyBilling::GetInstance().GetItems()) {
        if (!item || item->provisionType != provisionType_) continue;
        if (item->provisionValueS == provisionValueS_) {
            exact = item;
        } else if (item->provisionValueI >= 2 && provisionValueI_ >= 2) {
            multiple = item;
        } else {
            single = item;
        }
    }
    for (const Ref<BillingItem>& item : {exact, multiple, single}) {
        if (item) return item->name;
    }
    return "";
}

int ApplyTask::GetProvisionValue(int index) const {
    if (index == 0) return provisionValueI_;
    const Array<String> values = provisionValueS_.Split(u'x');
    // A bonus part that is no number pays no bonus, where throwing would stop the deliveries that come after it.
    return index < values.Length() ? text_util::TryParseInt(values[index]).value_or(0) : 0;
}

bool ApplyTask::Equals(const ApplyTask& other) const {
    if (item_ && other.item_) return item_ == other.item_ && type_ == other.type_;
    if (IsGift() && other.IsGift()) return gift_ == other.gift_;
    return !Enable() && !other.Enable();
}

void ApplyTask::Serialize(OutputStream& os) const {
    StreamUtil::WriteInt(os, item_ ? item_->id : NO_ITEM);
    StreamUtil::WriteString(os, gift_);
    StreamUtil::WriteByte(os, type_);
    StreamUtil::WriteBoolean(os, notice_);
}

void ApplyTask::Deserialize(InputStream& stream) {
    const int itemId = StreamUtil::ReadInt(stream);
    const String gift = StreamUtil::ReadString(stream);
    const int type = StreamUtil::ReadByte(stream);
    const bool notice = StreamUtil::ReadBoolean(stream);
    Init(MyBilling::GetInstance().GetItem(itemId), gift, type, notice);
}

}  // namespace game
