"""The `replies` campaign of damage_play.py: a server that a player points the game at misbehaves.

A stand-in listens between the game and a real torvane-server. It passes each request on and damages a share of the
replies in one way a run: cut short, bits flipped, the first length word made huge or negative, a line emptied or
repeated, or the body emptied. Or it plays a broken server for a share of the requests: one that announces 4 GiB and
sends fast, one whose chunked body never ends (each sends 256 MiB at most, far past what the game may keep), one that
stays silent, one that drips a byte every 2 s, one that resets the connection. Meanwhile the program walks one online
screen: the registration of a new team, the friends and the friend search, the rankings, a gift code, the backup and
the restore of the game, the support upload, and a match race. The match race is played by the developers' program,
whose teams reach the match races at once, through two_players/talks.py, which reads on through the talks that come on
the way. Each run counts as one of:

    played         the walk came to its end
    message        the game said in its own words that the connection failed, or the title that its loading failed
                   and went back to its menu, or the shop that a gift code failed ("An error occurred", its word for
                   any failure but the code's own), and the walk stopped there
    went on        the walk stopped without a message, the game playing on (a damaged reply read as another one)
    error          the game showed an internal error: "An error occurred"
    save lost      afterwards, the team no longer continued from its save
    memory         the program took more than 64 MiB more than the same walk without damage
    crash / hang / sanitizer

Null, index and divide errors that the game catches are allowed here: reading a damaged reply may raise one, and what
counts is what the player sees. The walks alternate between English and Japanese.
"""

import http.client
import os
import random
import re
import shutil
import signal
import socket
import socketserver
import subprocess
import threading
from dataclasses import dataclass, field
from http.server import BaseHTTPRequestHandler
from pathlib import Path

NOW = "2026-06-01T09:00:00Z"
SECONDS_PER_RUN = 400
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")
MOST_EXTRA_KIB = 64 * 1024
JOURNEYS = Path(__file__).parent
TALKS = JOURNEYS / "two_players" / "talks.py"

REPLY_KINDS = ["cut", "flip", "huge length", "negative length", "empty line", "repeated line", "empty"]
SERVER_KINDS = ["4 GiB", "endless", "silent", "drip", "reset"]
KINDS = REPLY_KINDS + SERVER_KINDS
# A broken server costs the game its time limit; so many of them a run are enough to see it.
MOST_BROKEN_PER_RUN = 2

CLASSES = ["played", "message", "went on", "error", "save lost", "memory", "crash", "hang", "sanitizer"]
FAILURES = {"error", "save lost", "memory", "crash", "hang", "sanitizer"}

TEXTS = {
    "en": {"title": "Quit", "terms": "Accept and start", "new team": "Team name",
           "error": ['"An error occurred"'],
           "loading failed": ["Loading failed.", "Failed to load."],
           # The support form's own word for an upload that did not go through.
           "messages": ["The connection failed.", "Make sure to allow connection", "Failure to network connection",
                        "The search failed.", '"An error occurred. Try again?"']},
    "ja": {"title": "終了", "terms": "同意してスタート", "new team": "ﾁｰﾑ名",
           "error": ['"エラーが発生しました"'],
           "loading failed": ["読み込みに失敗しました。"],
           "messages": ["通信エラーが発生しました", "通信を許可し電波状況", "ネットワーク接続に失敗しました",
                        "検索に失敗しました", '"エラーが発生しました リトライしますか？"']},
}
BASE_FORM = "GameForm"


# ---- The stand-in ----

def damage(body, kind, rng):
    """`body` damaged in the way `kind` names."""
    data = bytearray(body)
    if kind == "empty" or not data:
        return b""
    if kind == "cut":
        return bytes(data[:rng.randrange(len(data))])
    if kind in ("huge length", "negative length"):
        # The first length word follows the status line of a reply in parts; elsewhere, the first four bytes.
        at = 3 if data.startswith(b"OK\n") and len(data) >= 7 else 0
        word = b"\x7f\xff\xff\xf0" if kind == "huge length" else b"\xff\xff\xff\xf0"
        data[at:at + 4] = word
        return bytes(data)
    lines = bytes(data).split(b"\n")
    if kind in ("empty line", "repeated line") and len(lines) > 1:
        line = rng.randrange(len(lines))
        if kind == "empty line":
            lines[line] = b""
        else:
            lines.insert(line, lines[line])
        return b"\n".join(lines)
    for _ in range(rng.randint(1, 8)):
        data[rng.randrange(len(data))] ^= 1 << rng.randrange(8)
    return bytes(data)


class StandIn(socketserver.ThreadingMixIn, socketserver.TCPServer):
    """Passes requests to `upstream` and damages a share of what comes back, as `kind` says."""

    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, upstream, kind, share, seed, source="127.0.0.1"):
        super().__init__(("127.0.0.1", 0), Handler)
        self.upstream = upstream
        # The address that the server sees the requests come from.
        self.source = source
        self.kind = kind
        self.share = share
        self.rng = random.Random(seed)
        self.lock = threading.Lock()
        self.broken = 0
        self.damaged = 0
        self.log = []  # What was damaged: the kind and the request.
        self.closing = threading.Event()
        # A game that kept every byte would still show it past 64 MiB, without a run that fills the machine.
        self.most_bytes = 256 << 20

    @property
    def url(self):
        return f"http://127.0.0.1:{self.server_address[1]}"

    def choose(self, path):
        """The damage for the reply to `path`, or None."""
        with self.lock:
            if self.kind is None or self.rng.random() >= self.share:
                return None
            if self.kind in SERVER_KINDS:
                if self.broken >= MOST_BROKEN_PER_RUN:
                    return None
                self.broken += 1
            self.damaged += 1
            self.log.append(f"{self.kind}: {path}")
            return self.kind, random.Random(self.rng.random())


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        self.answer()

    def do_POST(self):
        self.answer()

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else None
        chosen = self.server.choose(self.path)
        if chosen and chosen[0] in SERVER_KINDS:
            return self.misbehave(chosen[0])
        host, port = self.server.upstream
        upstream = http.client.HTTPConnection(host, port, timeout=60, source_address=(self.server.source, 0))
        headers = {"Content-Type": self.headers.get("Content-Type", "application/octet-stream")}
        upstream.request(self.command, self.path, body=body, headers=headers)
        reply = upstream.getresponse()
        status, content = reply.status, reply.read()
        upstream.close()
        if chosen:
            content = damage(content, chosen[0], chosen[1])
        self.send_response(status)
        self.send_header("Content-Length", str(len(content)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(content)

    def misbehave(self, kind):
        sock = self.connection
        try:
            if kind == "reset":
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\x01\x00\x00\x00\x00\x00\x00\x00")
                return
            if kind == "silent":
                self.server.closing.wait(90)
                return
            if kind == "drip":
                sock.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nO")
                for _ in range(45):
                    if self.server.closing.wait(2):
                        return
                    sock.sendall(b"K")
                return
            block = bytes(64 * 1024)
            if kind == "4 GiB":
                sock.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 4294967296\r\n\r\nOK\n")
            else:
                sock.sendall(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
                block = b"10000\r\n" + block + b"\r\n"
            for _ in range(self.server.most_bytes // len(block)):
                if self.server.closing.is_set():
                    return
                sock.sendall(block)
        except OSError:
            pass  # The game hung up, as it should.


@dataclass
class Server:
    """A torvane-server on a database of its own in `folder`."""
    program: Path
    folder: Path
    process: subprocess.Popen = None
    address: tuple = None

    def start(self):
        # Every walk comes from one address, which founds and uploads more than a player would.
        self.process = subprocess.Popen([str(self.program), "--listen", "127.0.0.1:0", "--now", NOW,
                                         "--database", str(self.folder / "torvane-server.db"),
                                         "--accounts-per-hour", "1000000", "--uploads-per-hour", "1000000"],
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, cwd=self.folder)
        url = self.process.stdout.readline().split()[-1]
        host, port = url.removeprefix("http://").rstrip("/").split(":")
        self.address = (host, int(port))
        threading.Thread(target=self.process.stdout.read, daemon=True).start()

    def stop(self):
        if self.process:
            self.process.kill()
            self.process.wait()


# ---- The walks ----

def steps(name):
    return (JOURNEYS / "steps" / f"{name}.txt").read_text().splitlines()


# Each walk begins at the title of a team that the server knows, but for the registration, which begins with none.
WALKS = {
    "registration": {
        "en": steps("new_team"),
        "ja": ['until "同意してスタート" 3000', 'tap "同意してスタート"', "wait 140", "key enter", 'tap "ﾁｰﾑ名"',
               'type "Ryu"', "key enter", 'tap "次へ >>"', 'tap "ｹﾞｰﾑをｽﾀｰﾄする"'] + ["wait 30", "key enter"] * 6 + [
               'until "メニュー"']},
    "friends": {
        "en": ['until "Quit" 3000', "wait 140", "key enter"] + steps("friend_list") + [
            'tap "Find a friend" 1', 'tap "Enter an ID"', 'type "123456789"', "key enter",
            'tap "Search"', 'until "No player has that ID."', 'tap "OK"'],
        "ja": ['until "終了" 3000', "wait 140", "key enter", 'tap "メニュー"', 'tap "ｼｽﾃﾑ"', 'tap "フレンド"',
               'tap "フレンドを探す" 1', 'tap "ここに入力"', 'type "123456789"', "key enter", 'tap "検索"',
               'until "プレイヤーが見つかりません。"', 'tap "了解"']},
    "rankings": {
        "en": ['until "Quit" 3000', "wait 140", "key enter"] + steps("rankings"),
        "ja": ['until "終了" 3000', "wait 140", "key enter", 'tap "メニュー"', 'tap "本部"', 'tap "Netﾗﾝｷﾝｸﾞ"',
               'tap "自分の順位"', 'until "最近1週間"']},
    "gift": {
        "en": ['until "Quit" 3000', "wait 140", "key enter", 'until "Menu"', "wait 60",
            "tap 462 315", "wait 30", "tap 410 330", 'until "I am Tollen"', "wait 60", "key enter",
            # The code gives its medals once to each team: later walks are told that it has been used.
            'tap "Password"', 'until "enter a shop code"', 'type "11223344"', 'tap "Confirm"', "wait 120", "texts"],
        "ja": ['until "終了" 3000', "wait 140", "key enter", 'until "メニュー"', "wait 60",
               "tap 462 315", "wait 30", "tap 410 330", 'until "トレンと申します"', "wait 60", "key enter",
               'tap "ﾊﾟｽﾜｰﾄﾞ"', 'until "ｼｮｯﾌﾟｺｰﾄﾞを入力して下さい"', 'type "11223344"', 'tap "決定"', "wait 120",
               "texts"]},
    "backup": {
        "en": ['until "Quit" 3000', "wait 140", 'tap "Backup"', 'tap "Back up now"', 'tap "Yes"',
               'until "Your game is backed up."', 'tap "OK"'],
        "ja": ['until "終了" 3000', "wait 140", 'tap "ﾊﾞｯｸｱｯﾌﾟ"', 'tap "バックアップする"', 'tap "はい"',
               'until "バックアップに成功しました。"', 'tap "OK"']},
    # The code of the team's backup takes the place of RESTORE_CODE. A code restores to one account only.
    "restore": {
        "en": ['until "Quit" 3000', "wait 140", 'tap "Backup"', 'tap "Restore data"', 'type "RESTORE_CODE"',
               'tap "Confirm"', 'until "Your game has arrived."', 'tap "OK"', 'until "Quit" 3000'],
        "ja": ['until "終了" 3000', "wait 140", 'tap "ﾊﾞｯｸｱｯﾌﾟ"', 'tap "データを復旧する"', 'type "RESTORE_CODE"',
               'tap "決定"', 'until "データの移行が完了しました。"', 'tap "OK"', 'until "終了" 3000']},
    "support": {
        "en": ['until "Quit" 3000', "wait 140", "press 78 740", "wait 200", "release", 'until "Send Save Data"',
               "key enter", 'tap "Yes"', 'until "The data has been sent."', 'tap "OK"'],
        "ja": ['until "終了" 3000', "wait 140", "press 78 740", "wait 200", "release", 'until "セーブデータの送信"',
               "key enter", 'tap "はい"', 'until "送信を完了しました。"', 'tap "OK"']},
}

# The team of the developers' program races a team of the promoter's own. Its walk reads on through the talks.
MATCH = "match"
WALKS[MATCH] = {
    "en": ['until "Quit" 3000', "wait 140", "key enter", "settle", 'tap "Race"', 'answer "Races ("', "wait 30",
           "key right", "wait 60", "tap 240 340", 'tap "Race!"', 'answer "Set off"', 'tap "Set off"',
           'answer "Match Result"', "texts"],
    "ja": ['until "終了" 3000', "wait 140", "key enter", "settle", 'tap "ﾚｰｽ"', 'answer "ﾚｰｽ("', "wait 30",
           "key right", "wait 60", "tap 240 340", 'tap "勝負する"', 'answer "出発する"', 'tap "出発する"',
           'answer "対戦結果"', "texts"],
}

# A new team reads about the friends once, and saves, so that every walk finds the same screens.
FOUNDED = {
    "en": steps("friend_list") + ['tap "Close"', 'until "Your ID"', "texts", "key escape", 'tap "Menu"', 'tap "Save"',
                                  'tap "OK"', "wait 60"],
    "ja": ['tap "メニュー"', 'tap "ｼｽﾃﾑ"', 'tap "フレンド"', 'tap "閉じる"', 'until "あなたのID"', "texts", "key escape",
           "wait 30", 'tap "メニュー"', 'tap "ｼｽﾃﾑ"', 'tap "セーブ" 1', 'tap "了解"', "wait 60"],
}

# Afterwards the team must still continue from its save, past the title to its base.
CHECK = {"en": ['until "Quit" 3000', "wait 140", "key enter", "wait 120", "texts"],
         "ja": ['until "終了" 3000', "wait 140", "key enter", "wait 120", "texts"]}


def run(program, data_dir, url, lines, folder, language, name, talks=False):
    """The exit status (None for a hang), the peak memory in KiB and what the program printed. With `talks`, the
    lines are played through talks.py, and may read on through the talks; the peak is then the game's, the larger."""
    script = folder / f"{name}.txt"
    # What is caught is allowed: the player sees what the game makes of it, which is what counts here.
    allowed = ["allow null", "allow index", "allow divide"]
    if talks:
        # The game ends with the script's input.
        script.write_text("\n".join(allowed + lines) + "\n")
        command = ["python3", str(TALKS), str(program), str(data_dir), url, str(script), "--language", language]
    else:
        script.write_text("\n".join(allowed + lines + ["quit"]) + "\n")
        command = [str(program), "--no-raster", "--data-dir", str(data_dir), "--server", url, "--language", language,
                   "--now", NOW, "--seed", "1", "--script", str(script)]
    environment = dict(os.environ, LP_NUM_THREADS="2")
    # The sanitizer keeps what is freed for a while, 256 MiB of it by default: that would pass for memory that the
    # game holds, and differ from one walk to another by more than the margin.
    environment["ASAN_OPTIONS"] = environment.get("ASAN_OPTIONS", "intercept_tls_get_addr=0") + ":quarantine_size_mb=16"
    output = folder / f"{name}.out"
    with open(output, "w") as out:
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, start_new_session=True,
                                   env=environment)
        timer = threading.Timer(SECONDS_PER_RUN, lambda: os.killpg(process.pid, signal.SIGKILL))
        timer.start()
        _, status, usage = os.wait4(process.pid, 0)
        hung = not timer.is_alive()
        timer.cancel()
        process.returncode = os.waitstatus_to_exitcode(status)
    text = output.read_text(errors="replace")
    return None if hung else process.returncode, usage.ru_maxrss, text


def told_by_title(out, language):
    """Whether the title said that its loading failed: it says so in the loading's own words, the error's text
    following in the developers' program, whatever the step that failed, and goes back to its menu."""
    return any(f'"{text}' in out for text in TEXTS[language]["loading failed"])


def told_by_shop(out, language, name):
    """Whether the shop said that a gift code failed: for any failure but the code's own it says "An error occurred",
    the game's internal word elsewhere. Then the text is taken out, so that it does not count as an internal error."""
    if name != "gift":
        return False, out
    told = False
    for text in TEXTS[language]["error"]:
        told = told or text in out
        out = out.replace(text, "")
    return told, out


def classify(code, out, language, name=None):
    if code is None:
        return "hang"
    if any(mark in out for mark in SANITIZER_MARKS):
        return "sanitizer"
    if code < 0:
        return "crash"
    shop, out = told_by_shop(out, language, name)
    if any(text in out for text in TEXTS[language]["error"]):
        return "error"
    if code == 0:
        return "played"
    if shop or told_by_title(out, language) or any(text in out for text in TEXTS[language]["messages"]):
        return "message"
    return "went on"


@dataclass
class Setup:
    """The server, and the saved teams that the walks begin from."""
    program: Path
    server: Server
    work: Path
    teams: dict
    baseline: dict
    debug_program: Path = None
    lock: threading.Lock = field(default_factory=threading.Lock)

    def program_of(self, name):
        """The program that walks `name`, and whether through talks.py."""
        return (self.debug_program, True) if name == MATCH else (self.program, False)


def prepare(program, server_program, work, languages, debug_program=None):
    """Starts the server and founds a team in each language, which each walk then begins from a copy of; with the
    developers' program, also a team of its own that can race the match races."""
    folder = work / "setup"
    folder.mkdir(parents=True, exist_ok=True)
    server = Server(server_program, folder)
    server.start()
    url = f"http://{server.address[0]}:{server.address[1]}"
    teams = {}
    # The walks that have no Japanese begin from the English team.
    for language in ["en"] + [language for language in languages if language != "en"]:
        save = folder / f"team_{language}"
        shutil.rmtree(save, ignore_errors=True)
        code, _, out = run(program, save, url, WALKS["registration"][language] + FOUNDED[language], folder, language,
                           f"team_{language}")
        if code != 0:
            raise RuntimeError(f"no team could be founded in {language}:\n{out[-3000:]}")
        teams[language] = save
    database = ["--database", str(folder / "torvane-server.db")]
    subprocess.run([str(server_program), *database, "add-gift", "11223344", "medal_100"], check=True,
                   stdout=subprocess.DEVNULL)
    # Each team is backed up, and its code restores it.
    for language, team in list(teams.items()):
        found = re.search(r'"([0-9]{3}),([0-9]{3}),([0-9]{3})"', (folder / f"team_{language}.out").read_text())
        code, _, backup = run(program, team, url, WALKS["backup"][language], folder, language, f"backup_{language}")
        if not found or code != 0:
            raise RuntimeError(f"the team could not be backed up in {language}:\n{backup[-3000:]}")
        restore = subprocess.run([str(server_program), *database, "restore-code", "".join(found.groups())],
                                 check=True, capture_output=True, text=True).stdout.split()[-1]
        WALKS["restore"][language] = [line.replace("RESTORE_CODE", restore) for line in WALKS["restore"][language]]
    if debug_program:
        save = folder / "team_match"
        shutil.rmtree(save, ignore_errors=True)
        founding = (JOURNEYS / "two_players" / "match_team.txt").read_text().replace("TEAM_NAME", "Kestrel")
        code, _, out = run(debug_program, save, url, founding.splitlines(), folder, "en", "team_match", talks=True)
        if code != 0:
            raise RuntimeError(f"no team of the developers' program could be founded:\n{out[-3000:]}")
        teams[MATCH] = save
    return Setup(program, server, work, teams, {}, debug_program)


def walk_folder(setup, name, language, folder):
    data_dir = folder / "save"
    shutil.rmtree(data_dir, ignore_errors=True)
    if name != "registration":
        shutil.copytree(setup.teams[MATCH if name == MATCH else language], data_dir)
    return data_dir


def baseline(setup, name, language):
    """The peak memory of the walk with nothing damaged, in KiB: measured once, and the walk must play."""
    key = (name, language)
    with setup.lock:
        return setup.baseline.get(key) or measure_baseline(setup, name, language)


def measure_baseline(setup, name, language):
    folder = setup.work / f"clean_{name}_{language}"
    folder.mkdir(parents=True, exist_ok=True)
    stand_in = StandIn(setup.server.address, None, 0, 0)
    threading.Thread(target=stand_in.serve_forever, daemon=True).start()
    try:
        program, talks = setup.program_of(name)
        code, peak, out = run(program, walk_folder(setup, name, language, folder), stand_in.url, WALKS[name][language],
                              folder, language, "walk", talks)
    finally:
        stand_in.shutdown()
        stand_in.server_close()
    setup.baseline[(name, language)] = (peak, classify(code, out, language, name))
    return setup.baseline[(name, language)]


def loopback(index, network):
    """A loopback address for the run `index`, one for each network."""
    return f"127.{network}.{index // 250 % 250}.{1 + index % 250}"


def play_case(setup, index, name, kind, language, share, seed):
    """One walk against a stand-in that damages replies in the way `kind` says: the verdict, the measures, the
    description and the folder."""
    folder = setup.work / f"reply{index}"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    clean_peak, clean_verdict = baseline(setup, name, language)
    data_dir = walk_folder(setup, name, language, folder)
    stand_in = StandIn(setup.server.address, kind, share, f"{seed}-{index}", loopback(index, 1))
    threading.Thread(target=stand_in.serve_forever, daemon=True).start()
    try:
        program, talks = setup.program_of(name)
        code, peak, out = run(program, data_dir, stand_in.url, WALKS[name][language], folder, language, "walk", talks)
    finally:
        stand_in.closing.set()
        stand_in.shutdown()
        stand_in.server_close()
    (folder / "damaged.txt").write_text("".join(line + "\n" for line in stand_in.log))
    verdict = classify(code, out, language, name)
    if verdict not in ("hang", "crash", "sanitizer", "error"):
        if peak > clean_peak + MOST_EXTRA_KIB:
            verdict = "memory"
        elif name != "registration" or (data_dir / "rs").exists():
            # From an address of its own: the server turns away one that guessed wrong too often, as a damaged
            # reply can make the walk do, and the check is about the save.
            checking = StandIn(setup.server.address, None, 0, 0, loopback(index, 2))
            threading.Thread(target=checking.serve_forever, daemon=True).start()
            try:
                check_code, _, check_out = run(program, data_dir, checking.url, CHECK[language], folder, language,
                                               "check")
            finally:
                checking.shutdown()
                checking.server_close()
            broken = classify(check_code, check_out, language)
            # A registration that did not go through leaves no team, and the game begins a new one.
            founding = any(TEXTS[language][text] in check_out for text in ("terms", "new team"))
            whole = BASE_FORM in check_out or (name == "registration" and founding)
            if broken in ("hang", "crash", "sanitizer", "error"):
                verdict = broken
            elif not whole:
                verdict = "save lost"
    description = (f"{name} ({language}), {kind}: {stand_in.damaged} replies damaged, "
                   f"{peak // 1024} MiB against {clean_peak // 1024} MiB clean ({clean_verdict})")
    return verdict, description, folder


def build_plan(walks, kinds, languages):
    """Every walk with every kind, the languages in turn; the walks that have no Japanese play in English."""
    plan = []
    for name in walks:
        for kind in kinds:
            language = languages[len(plan) % len(languages)]
            plan.append((name, kind, language if language in WALKS[name] else "en"))
    return plan
