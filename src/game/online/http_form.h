// HttpForm: runs a request on a worker behind a spinning indicator, and hands its result to the UI thread.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <variant>

#include "game/screen/my_form_base.h"

namespace quorvel {
class JThread;
}

namespace game {

inline constexpr int FORMID_HTTP = 909;

class HttpForm : public MyFormBase {
public:
    static constexpr int THSTATE_NONE = 0;
    static constexpr int THSTATE_RUN = 1;
    static constexpr int THSTATE_SUCCESS = 2;
    static constexpr int THSTATE_FAILURE = 3;

    /// What the request leaves for the result method, by name.
    class ResultData {
    public:
        using Value = std::variant<std::monostate, int, String, Bytes, Ref<Object>>;

        void Add(const String& key, Value value) { values_[key] = std::move(value); }
        /// `std::monostate` for a missing key.
        Value Get(const String& key) const { return HasKey(key) ? values_.find(key)->second : Value(); }
        bool HasKey(const String& key) const { return values_.contains(key); }
        auto begin() const { return values_.begin(); }
        auto end() const { return values_.end(); }

        bool Succeed = false;
        std::exception_ptr Exception;
        String Error;  ///< The transport's text for the failure.

    private:
        std::map<String, Value> values_;
    };

    using HttpMethod = std::function<void(HttpForm& form, ResultData& data)>;

    /// Either method may be null.
    HttpForm(HttpMethod connectMethod, HttpMethod resultMethod)
        : MyFormBase(FORMID_HTTP), connectMethod_(std::move(connectMethod)), resultMethod_(std::move(resultMethod)) {}

    void SetConnectMethod(HttpMethod method) { connectMethod_ = std::move(method); }
    void SetResultMethod(HttpMethod method) { resultMethod_ = std::move(method); }

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool CheckMainWindow() override { return false; }
    String ToString() const override { return "HttpForm"; }

    /// The indicator, in the middle of the view. It never fails.
    static void DrawConnect(Graphics& g);

    bool ProcessError = true;   ///< A failure is shown in a dialog, and does not reach the result method.
    bool IsCancelable = false;  ///< Only kept for the caller.

private:
    void Run();

    HttpMethod connectMethod_;
    HttpMethod resultMethod_;
    int threadState_ = THSTATE_NONE;
    Ref<JThread> thread_;
    ResultData resultData_;
};

}  // namespace game
