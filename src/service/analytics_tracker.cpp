/*
 * Queues page views as finished URLs, keeps the queue in the player preferences and sends it from
 * a background thread. Setup must come first, since tracking, dispatching and saving do nothing
 * before it; it restores the saved queue, or records the install on a first start, and then begins
 * sending. TrackPageView only queues and saves, so a hit waits until DispatchPageView starts a
 * sender. A hit leaves the queue only after its request returns without an exception, and a
 * failure ends the run with that hit still in front.
 */
#include "service/analytics_tracker.h"

#include <fmt/format.h>

#include <cstdint>
#include <deque>
#include <random>

#include "framework/base/boxed.h"
#include "framework/base/clock_time.h"
#include "framework/base/config.h"
#include "framework/base/jlocale.h"
#include "framework/base/jrandom.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/io/http_object.h"
#include "framework/io/player_prefs.h"
#include "framework/platform/quorvel_plugin.h"
#include "host/endpoints.h"
#include "host/settings.h"
#include "runtime/clock.h"
#include "runtime/thread.h"
#include "service/client_environment.h"

namespace quorvel::AnalyticsTracker {
namespace {

// MakeHitUrl indexes this by the value of HitType, so the order must follow that enum.
constexpr std::array HIT_TYPES = {"pageview", "screenview", "event",     "transaction",
                                  "item",     "social",     "exception", "timing"};

/// Begins the saved queue, so that even an empty one shows that this is not the first start.
constexpr const char* SAVED_FORM = "1";

struct AnalyticsData {
    String Url;
    int Retry = 0;
    int64_t Date = 0;
};

/// The sender and the trackers share it under the world lock, which stands for a lock of its own (`lock_`).
std::deque<AnalyticsData> analyticsBuffer_;
// Set while a sender is at work, which is how DispatchPageView keeps to one at a time.
Ref<Thread> thread_;
bool isSetup_ = false;

// Expects text that is not empty and drops its first character, the mark. "1u\t2\t5" gives one hit
// with URL "u", two retries and date 5.
void ReadQueue(const String& saved) {
    analyticsBuffer_.clear();
    for (const String& line : saved.Substring(1).Split(u'\n')) {
        const Array<String> cells = line.Split(u'\t');
        // The empty queue is saved as the mark alone, which reads as one empty line, and a save cut short leaves a
        // last line without its counts: such a line holds no hit, and reading past its cells would throw away the
        // whole queue at every start.
        if (cells.Length() < 3) continue;
        analyticsBuffer_.push_back({cells[0], JInteger::ParseInt(cells[1]), JLong::ParseLong(cells[2])});
    }
}

void TrackInstallSource() {
    const String property = host::settings::GetString("analytics.maker_property", "maker");
    const String referrer = QuorvelPlugin::GetInstallReferrer(nullptr);
    if (!referrer.IsNullOrEmpty()) {
        TrackPageView(true, property, {"referrer", referrer});
    } else if (Config::APPLI_TYPE == Config::APPLITYPE_ANDROID && !Config::TESSEL_EDITOR && !Config::DEBUG) {
        TrackPageView(true, property, {"noreferrer", JLocale::GetDefault().ToString()});
    }
}

String MakeHitUrl(const String& id, const String& page) {
    const String collector = host::settings::GetString("endpoints.analytics", host::endpoints::GAME_SERVER);
    const String portal = host::settings::GetString("endpoints.portal", host::endpoints::GAME_SERVER);
    // The mask clears the sign bit, so the number is never negative: -1 becomes 2147483647.
    const int cacheBuster = JRandom(ClockSeed()).NextInt() & INT32_MAX;
    return Concat(collector, "collect?&v=1&tid=", id, "&cid=", MakeClientId(),
                  "&t=", HIT_TYPES[static_cast<int>(HitType::PageView)], "&dl=", Encode(portal),
                  "&an=", GetApplicationName(), "&dp=", Encode(page), "&z=", cacheBuster);
}

/// Sends the queue, oldest first, until it is empty or a request fails.
void Run() {
    // Runs on every way out, the early return included; otherwise no later dispatch could start a
    // sender.
    const Finally done([] { thread_ = nullptr; });
    while (!analyticsBuffer_.empty()) {
        try {
            HttpObject(false).Connect(String(analyticsBuffer_.front().Url), nullptr, false);
        } catch (const Exception& error) {
            // Still the hit that failed: trackers append at the back, and only the sender removes
            // from the front.
            analyticsBuffer_.front().Retry++;
            Save();
            Log::Info(error);
            return;
        }
        analyticsBuffer_.pop_front();
        // Saved after each hit, so that a stop resends little: at worst, the hit sent just before
        // this save goes out again at the next start.
        Save();
    }
}

}  // namespace

void Setup() {
    // The flag is set before the work because TrackPageView and Save, both called below, return at
    // once while it is false.
    if (std::exchange(isSetup_, true)) return;
    try {
        const String saved = PlayerPrefs::GetString(ANALYTICS_KEY);
        if (saved.IsNullOrEmpty()) {
            TrackInstallSource();
            // Needed even when no install hit was queued: it writes the mark that makes the next
            // start read a queue instead.
            Save();
        } else {
            ReadQueue(saved);
        }
        DispatchPageView();
    } catch (const Exception& error) {
        Log::Info(error);
    }
}

void TrackPageView(bool packageName, const String& id, const Array<String>& parts) {
    if (!isSetup_) return;
    // With the package name "com.example.game", the parts "referrer" and "x" become
    // "/com.example.game/referrer/x". A page that already starts with a slash gets no second one.
    String page = StringUtil::Join("/", parts);
    if (!page.StartsWith("/")) page = "/" + page;
    if (packageName) page = "/" + service::PackageName() + page;
    analyticsBuffer_.push_back({.Url = MakeHitUrl(id, page), .Date = ClockTime::GetTime()});
    Save();
}

void DispatchPageView() {
    if (!isSetup_ || analyticsBuffer_.empty() || thread_ || Config::TESSEL_EDITOR) return;
    thread_ = Make<Thread>(Run);
    thread_->Start();
}

void Save() {
    if (!isSetup_) return;
    try {
        ui::Run([] {
            std::vector<String> lines;
            for (const AnalyticsData& hit : analyticsBuffer_) {
                lines.push_back(Concat(hit.Url, "\t", hit.Retry, "\t", hit.Date));
            }
            // Two hits are saved as "1u1\t0\t5\nu2\t1\t9", the form that ReadQueue takes apart.
            PlayerPrefs::SetString(ANALYTICS_KEY, SAVED_FORM + StringUtil::Join("\n", lines));
            PlayerPrefs::Save();
        });
    } catch (const Exception& error) {
        Log::Info(error);
    }
}

// Each call draws a new id, so two hits from one device carry different ones.
String MakeClientId() {
    std::random_device random;
    const uint32_t a = random(), b = random(), c = random(), d = random();
    // The 128 random bits are laid out as 8-4-4-4-12 digits: b and c are each split in half, and d
    // follows the low half of c.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", a, b >> 16, b & 0xFFFF, c >> 16, c & 0xFFFF, d);
}

String Encode(const String& text) {
    constexpr std::string_view UNRESERVED = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string encoded;
    for (const char byte : text.Utf8()) {
        const bool plain = UNRESERVED.find(byte) != std::string_view::npos;
        // Works on UTF-8 bytes: "/" becomes "%2F" and "é" becomes "%C3%A9". The cast keeps bytes
        // above 127 from being formatted as negative numbers.
        encoded += plain ? std::string(1, byte) : fmt::format("%{:02X}", static_cast<uint8_t>(byte));
    }
    return encoded;
}

String GetApplicationName() {
    const String package = service::PackageName();
    // "com.example.game" gives "game". Without a dot, LastIndexOf gives -1 and the whole name is
    // returned.
    return package.Substring(package.LastIndexOf(u'.') + 1);
}

}  // namespace quorvel::AnalyticsTracker
