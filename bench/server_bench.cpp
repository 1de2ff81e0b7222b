// What building the embedded server costs, what of that the game's start still waits for, and how the server's queries
// grow with the number of players.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "server/database.h"
#include "server/embedded_server.h"
#include "server/http_server.h"
#include "support/wire_client.h"

namespace {

/// A database file that is gone again afterwards.
struct ScratchDatabase {
    ScratchDatabase() { std::filesystem::remove(path); }
    ~ScratchDatabase() { std::filesystem::remove(path); }
    const std::string path = std::filesystem::temp_directory_path() / "torvane_server_bench.db";
};

void ServerFirstStart(benchmark::State& state) {
    for (auto _ : state) {
        const ScratchDatabase file;
        server::Service service(file.path);
        const server::HttpServer http(service);
    }
}
BENCHMARK(ServerFirstStart)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The game builds its server beside the opening of its window and takes it when it makes its main object: what the
/// UI thread pays is beginning the building and taking the server after the rest of that start, here 20 ms.
void ServerStartBesideTheWindow(benchmark::State& state) {
    constexpr std::chrono::milliseconds WINDOW_OPENING{20};
    for (auto _ : state) {
        const ScratchDatabase file;
        server::ServerStart starting(file.path, "key");
        state.PauseTiming();
        std::this_thread::sleep_for(WINDOW_OPENING);
        state.ResumeTiming();
        std::unique_ptr<server::EmbeddedServer> embedded = starting.Take();
        state.PauseTiming();
        embedded.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ServerStartBesideTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void AddPlayers(const std::string& path, int64_t count) {
    server::Database db(path);
    db.Change(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO users (userid, friendid, name, reg_friend) SELECT i, i, 'Team ' || i, 1 FROM n",
        {count});
    db.Execute(
        "INSERT INTO gamedata (friendid, number, v0, is_alive, s_info) "
        "SELECT friendid, 0, friendid * 7919 % 3000, 1, hex(zeroblob(150)) FROM users;"
        "INSERT INTO scores SELECT friendid, 0, friendid * 104729 % 10000000, 0 FROM users");
}

void ServerQuery(benchmark::State& state, const std::string& script, const std::string& query) {
    const ScratchDatabase file;
    server::Service service(file.path);
    AddPlayers(file.path, state.range(0));
    const test::WirePlayer player(service, "Bench");
    player.Set({{"v0", "500"}, {"is_alive", "1"}});
    player.Send("regist_score.php", "m=0&s=5000");
    for (auto _ : state) {
        const std::string reply = player.Send(script, query + "&friendid=" + player.friendId);
        if (!reply.starts_with("OK")) state.SkipWithError("refused");
    }
}

BENCHMARK_CAPTURE(ServerQuery, OpponentSearch, "gamedata.php",
                  "mode=search&get=friendid,v0,t_user.name,s_info&value=v0,500&low=300&high=700&count=3,3&"
                  "where=pid=132,is_alive=1,reg_friend=1,chara_code=0,car_code=0,defensed <= 5,friendid!=1")
    ->Arg(1'000)
    ->Arg(100'000);
BENCHMARK_CAPTURE(ServerQuery, LeagueRanking, "gamedata.php",
                  "mode=rank&get=v0,t_user.name,s_info&where=pid=132,is_alive=1&column=v0&top=30&self=1&order=DESC")
    ->Arg(1'000)
    ->Arg(100'000);
BENCHMARK_CAPTURE(ServerQuery, ScorePage, "ranking.php", "m=0&r=3&p=-1")->Arg(1'000)->Arg(100'000);

}  // namespace
