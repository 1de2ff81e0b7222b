"""The `files` campaign of damage_play.py: the file system itself goes wrong under a saved data folder.

Each case makes one condition: a full disk (a small tmpfs as the data folder) or a file-size limit; a folder that cannot
be read or written (modes 000, 500 and 400, a read-only bind mount); or an entry that is no regular file where a record,
the preferences or the server's database belongs (a folder, a FIFO, a link to /dev/null or /dev/zero, a symbolic-link
loop); or a system clock outside the calendar. It makes the condition before the start, before the first save (the one
made on entering the base) or during play, just before a save from the menu. Then it lifts the condition, as a player
who has made room would, and plays again. Each run counts as one of:

    played         the team reached its base (a message on the way is allowed)
    older copy     the game offered the previous save, and continued from it
    message        the game said in a window what is wrong and named the file or folder, and could not go on
    loading failed the title said in a window that its loading failed, as it says of any failure there without naming
                   what failed, and went back to its menu
    abort          the program died of an error that nothing caught
    error          a generic error dialog
    fault          a null, index or divide error, caught or not, or a script step that failed otherwise
    silent         the program stopped without saying why in a window
    lost           a new team was begun, or the team did not continue once the condition was lifted
    crash / hang / sanitizer

and whether the newest copy of the game save was kept: the base shows the money that it shows from the save as it is,
unless the player chose the previous save, and a game that could not go on left the newest copy on disk.
Conditions are made as root is able to: the program runs without the power to override the modes of files, and the
cases that mount a file system are skipped where that is not allowed.
"""

import functools
import os
import re
import shutil
import signal
import stat
import subprocess
import tempfile
import threading
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable, Optional

NOW = "2026-06-03T09:00:00Z"
SECONDS_PER_RUN = 400
GAME_RECORDS = ["0001", "0003", "0005"]
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")
ABORT_MARKS = ("terminate called", "uncaught error")
FAULT_MARK = "  failed: "
ENDED_EARLY = "the program ended before the script did"

# What the program shows, in each language.
TEXTS = {
    "en": {"title": "Quit", "offer": "Go back to the previous save?", "yes": "Yes", "menu": "Menu", "save": "Save",
           "ok": "OK", "no": "No", "saved": "Game saved.", "error": "Something went wrong", "new team": "Team name",
           "terms": "Accept and start", "loading failed": ("Loading failed.", "Failed to load.")},
    "ja": {"title": "終了", "offer": "１つ前のデータへ戻しますか？", "yes": "はい", "menu": "メニュー", "save": "セーブ",
           "ok": "了解", "no": "いいえ", "saved": "ゲームセーブ完了", "error": "エラーが発生しました。", "new team": "チーム名",
           "terms": "同意してスタート", "loading failed": ("読み込みに失敗しました。",)},
}
BASE_FORM = "GameForm"
CLASSES = ["played", "older copy", "message", "loading failed", "abort", "error", "fault", "silent", "lost", "crash", "hang",
           "sanitizer"]
FAILURES = {"abort", "error", "fault", "silent", "lost", "crash", "hang", "sanitizer"}

# Drops the power to pass over the modes of files, which root has.
WITHOUT_OVERRIDE = ["setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--inh-caps",
                    "-dac_override,-dac_read_search"]


def can_mount():
    """Whether a small file system can be mounted and taken away again here, as a container may forbid."""
    if os.geteuid() != 0 or shutil.which("mount") is None:
        return False
    trial = Path(tempfile.mkdtemp(prefix="damage_files."))
    try:
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", str(trial)],
                                 capture_output=True).returncode == 0
        return mounted and subprocess.run(["umount", str(trial)], capture_output=True).returncode == 0
    finally:
        trial.rmdir()


def can_drop_override():
    """Whether the program can run without passing over the modes of files: always for another user than root, and
    for root where setpriv may drop that power, as a container may forbid."""
    return os.geteuid() != 0 or dropping_override()


@functools.cache
def dropping_override():
    return (os.geteuid() == 0 and shutil.which("setpriv") is not None and
            subprocess.run(WITHOUT_OVERRIDE + ["true"], capture_output=True).returncode == 0)


@dataclass
class Place:
    """The data folder of one run, and what was mounted there."""
    data: Path
    mounts: list = field(default_factory=list)
    limit: int = 0  # the file-size limit in bytes; 0 for none
    now: str = NOW

    @property
    def rs(self):
        return self.data / "rs"


@dataclass
class Case:
    name: str
    when: str  # "start", "first save" or "play"
    make: Callable[[Place], None]
    lift: Callable[[Place], None]
    names: tuple  # what a message about it must name, any of them
    mounts: bool = False

    def __str__(self):
        return f"{self.name} at {self.when}"


# ---- Conditions ----

def odd_entry(kind):
    """Puts an entry of `kind` in place of a file."""
    def make(path):
        if path.is_symlink() or path.is_file():
            path.unlink()
        elif path.is_dir():
            shutil.rmtree(path)
        if kind == "folder":
            path.mkdir()
            (path / "inside").write_text("x")
        elif kind == "fifo":
            os.mkfifo(path)
        elif kind == "null":
            path.symlink_to("/dev/null")
        elif kind == "zero":
            path.symlink_to("/dev/zero")
        elif kind == "loop":
            path.symlink_to(path.name)
    return make


def clear_odd(path):
    if path.is_symlink() or path.is_fifo():
        path.unlink()
    elif path.is_dir():
        shutil.rmtree(path)


def mount_tmpfs(place, kib):
    """Moves the data folder onto a tmpfs of `kib` KiB."""
    held = place.data.with_name(place.data.name + ".held")
    place.data.rename(held)
    place.data.mkdir()
    subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={kib}k,mode=0755", "tmpfs", str(place.data)], check=True)
    place.mounts.append(place.data)
    shutil.copytree(held, place.data, dirs_exist_ok=True, symlinks=True)
    shutil.rmtree(held)


def fill(place, leave_kib):
    """Fills the disk of the data folder until `leave_kib` KiB are free."""
    free = os.statvfs(place.data)
    room = free.f_bavail * free.f_frsize - leave_kib * 1024
    with open(place.data / "filler", "ab") as filler:
        while room > 0:
            piece = min(room, 1 << 20)
            try:
                filler.write(bytes(piece))
                filler.flush()
            except OSError:
                break
            room -= piece


def make_room(place):
    (place.data / "filler").unlink(missing_ok=True)


def remount(place, read_only):
    if read_only:
        subprocess.run(["mount", "--bind", str(place.data), str(place.data)], check=True)
        place.mounts.append(place.data)
    options = "remount,bind," + ("ro" if read_only else "rw")
    subprocess.run(["mount", "-o", options, str(place.data)], check=True)
    if not read_only:
        subprocess.run(["umount", str(place.data)], check=True)
        place.mounts.remove(place.data)


def unmount_all(place):
    for target in reversed(place.mounts):
        subprocess.run(["umount", "-l", str(target)], check=False)
    place.mounts.clear()


def chmod(relative, mode):
    return lambda place: os.chmod(place.data / relative if relative else place.data, mode)


def set_preference(key, value):
    def make(place):
        prefs = place.data / "preferences.toml"
        lines = [line for line in prefs.read_text().splitlines() if not line.startswith(f"{key} =")]
        prefs.write_text("\n".join(lines + [f'{key} = "{value}"']) + "\n")
    return make


def nothing(place):
    pass


def older_mirror(place):
    """The mirror holds the save before the backup's, and the save itself is damaged: only the backup is newest."""
    rs = place.rs
    backup, mirror = (rs / "0003").read_bytes(), (rs / "0005").read_bytes()
    (rs / "0003").write_bytes(mirror)
    (rs / "0005").write_bytes(backup)
    save = bytearray((rs / "0001").read_bytes())
    save[len(save) // 2] ^= 0x40
    (rs / "0001").write_bytes(bytes(save))


def build_cases():
    cases = []
    prefs = "preferences.toml"
    for kind in ("folder", "fifo", "zero", "loop"):
        cases.append(Case(f"{prefs} is a {kind}", "start", lambda p, k=kind: odd_entry(k)(p.data / prefs),
                          lambda p: clear_odd(p.data / prefs), (prefs,)))

    def damaged_prefs_aside(place):
        (place.data / prefs).write_text("this is = = not [settings\n")
        (place.data / (prefs + ".damaged")).mkdir()
    cases.append(Case(f"{prefs}.damaged is a folder", "start", damaged_prefs_aside,
                      lambda p: shutil.rmtree(p.data / (prefs + ".damaged")), (prefs,)))
    cases.append(Case("a preference kept in base64 is not base64", "start",
                      set_preference("BATCH_CONNECTION", "*not base64*"), nothing, (prefs,)))
    for record in ("0000", "0001", "0005"):
        for kind in ("folder", "fifo", "null", "loop"):
            cases.append(Case(f"record {record} is a {kind}", "start",
                              lambda p, r=record, k=kind: odd_entry(k)(p.rs / r), nothing, (record,)))
    cases.append(Case("the mirror is older than the backup", "start", older_mirror, nothing, ("0001",)))
    for kib in (32, 64, 102):
        cases.append(Case(f"{kib} KB free", "start", lambda p, k=kib: fill(p, k), make_room, ("",), mounts=True))
    cases.append(Case("room for the preferences only", "first save", lambda p: fill(p, 150), make_room, ("",),
                      mounts=True))
    cases.append(Case("a file-size limit of 64 KB", "first save", lambda p: setattr(p, "limit", 64 * 1024),
                      lambda p: setattr(p, "limit", 0), ("0001", "rs")))
    for mode in (0o500, 0o400, 0o000):
        cases.append(Case(f"the records folder has mode {mode:03o}", "start", chmod("rs", mode), chmod("rs", 0o755),
                          ("rs",)))
    cases.append(Case("the data folder has mode 500", "start", chmod("", 0o500), chmod("", 0o755), ("",)))
    cases.append(Case("the data folder is mounted read-only", "start", lambda p: remount(p, True),
                      lambda p: remount(p, False), ("",), mounts=True))
    cases.append(Case("server.db has mode 000", "start", chmod("server.db", 0o000), chmod("server.db", 0o600),
                      ("server.db",)))
    cases.append(Case("server.db is a folder", "start", lambda p: odd_entry("folder")(p.data / "server.db"),
                      lambda p: clear_odd(p.data / "server.db"), ("server.db",)))
    for year, now in (("9999", "9999-12-31T12:00:00Z"), ("0", "0000-01-01T09:00:00Z")):
        cases.append(Case(f"the clock at year {year}", "start", lambda p, n=now: setattr(p, "now", n),
                          lambda p: setattr(p, "now", NOW), ("",)))
    # During play, just before a save from the menu.
    cases.append(Case("the disk fills", "play", lambda p: fill(p, 16), make_room, ("",), mounts=True))
    cases.append(Case("the records folder becomes mode 500", "play", chmod("rs", 0o500), chmod("rs", 0o755),
                      ("rs",)))
    cases.append(Case("record 0001 becomes a folder", "play", lambda p: odd_entry("folder")(p.rs / "0001"),
                      nothing, ("0001",)))
    cases.append(Case("the data folder becomes read-only", "play", lambda p: remount(p, True),
                      lambda p: remount(p, False), ("",), mounts=True))
    return cases


# ---- Playing ----

LOOK = "@look"
LOOKS_MAX = 80  # a second of frames each, after which the run counts as stuck where it is
MONEY = re.compile(r"^[\d,]+Ｇ$")
TEXT_ROW = re.compile(r'^\s+-?\d+\s+-?\d+\s+\d+x\d+\s+"(.*)"\s*(.*)$')


@dataclass
class Seen:
    """What one run showed and came to."""
    code: Optional[int] = None
    out: str = ""
    messages: list = field(default_factory=list)  # the texts of each message window
    offered: bool = False
    base: bool = False
    saved: bool = False
    money: str = ""  # as the base shows it


class Program:
    """The program, played a few commands at a time through its standard input."""

    def __init__(self, program, place, folder, language):
        command = [str(program), "--no-raster", "--data-dir", str(place.data), "--language", language, "--now",
                   place.now, "--seed", "1", "--script", "-"]
        if dropping_override():
            command = WITHOUT_OVERRIDE + command
        environment = dict(os.environ, LP_NUM_THREADS="2")
        environment.setdefault("ASAN_OPTIONS", "intercept_tls_get_addr=0")
        limit = place.limit

        def start_child():
            # A write beyond the limit then fails with EFBIG rather than ending the program.
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            if limit:
                import resource
                resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

        self.script = open(folder / "script.txt", "a")
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True, errors="replace",
                                        start_new_session=True, env=environment, preexec_fn=start_child)
        self.lines = []
        self.looked = threading.Semaphore(0)
        self.reader = threading.Thread(target=self.read)
        self.reader.start()
        self.ended = False

    def read(self):
        for line in self.process.stdout:
            self.lines.append(line)
            if line.strip() == LOOK:
                self.looked.release()
        self.ended = True
        self.looked.release()

    def send(self, *commands):
        self.script.write("\n".join(commands) + "\n")
        try:
            self.process.stdin.write("\n".join(commands) + "\n")
            self.process.stdin.flush()
        except (BrokenPipeError, OSError):
            self.ended = True

    def look(self, frames=20):
        """The rows of texts drawn after `frames` frames: text and form; None once the program has ended."""
        if self.ended:
            return None
        mark = len(self.lines)
        self.send(f"wait {frames}", "texts", f'echo "{LOOK}"')
        if not self.looked.acquire(timeout=SECONDS_PER_RUN) or self.ended:
            return None
        return [(m.group(1), m.group(2)) for line in self.lines[mark:] if (m := TEXT_ROW.match(line))]

    def finish(self):
        if not self.ended:
            self.send("quit")
        try:
            self.process.stdin.close()
        except OSError:
            pass
        try:
            code = self.process.wait(timeout=SECONDS_PER_RUN)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            code = None
        self.reader.join()
        self.script.close()
        return code, "".join(self.lines)


def dialog_button(rows, texts):
    """The button that closes the message window on top, if one is open: the device's, or before the base the game's
    own."""
    dialog = [text for text, form in rows if form == "MessageDialog"]
    if not dialog and not any(form.startswith(BASE_FORM) for _, form in rows):
        dialog = [text for text, form in rows if form == "SubForm"]
    for button in (texts["ok"], "OK", texts["no"], texts["yes"]):
        if button in dialog:
            return button
    return None


def play(program, place, folder, language, condition=None):
    """Continues the game into its base, answering yes to the offer of the previous save and closing each message;
    with `condition`, then makes it and saves from the menu."""
    texts = TEXTS[language]
    seen = Seen()
    game = Program(program, place, folder, language)
    entered = False
    settled = 0
    for _ in range(LOOKS_MAX):
        rows = game.look()
        if rows is None:
            break
        shown = [text for text, form in rows if "(behind)" not in form]
        button = dialog_button(rows, texts)
        if button:
            seen.messages.append(" ".join(text for text, form in rows if form in ("MessageDialog", "SubForm")))
            game.send(f'tap "{button}"')
        elif any(texts["offer"] in text for text in shown):
            seen.offered = True
            game.send(f'tap "{texts["yes"]}"')
        elif any(form.startswith(BASE_FORM) for _, form in rows):
            seen.base = True
            seen.money = seen.money or next((t for t, f in rows if f.startswith(BASE_FORM) and MONEY.match(t)), "")
            settled += 1
            if condition and not seen.saved:
                condition(place)
                seen.saved = True
                game.send(f'tap "{texts["menu"]}"', f'tap "{texts["save"]}"', "wait 60")
            elif settled >= 4:
                break
            elif seen.saved and settled == 2:
                game.send("advance 30m")
        elif texts["title"] in shown and not entered:
            entered = True
            game.send("wait 140", "key enter")
        elif any(text.startswith(texts["saved"][:4]) or "(" in text for text in shown) and seen.saved:
            # The notice of the save from the menu, which closes with its button.
            game.send("key enter")
    seen.code, seen.out = game.finish()
    with open(folder / "output.txt", "a") as log:
        log.write(seen.out + f"\n==== exit {seen.code}\n")
    return seen


def classify(seen, texts, names, data):
    """The class of one run."""
    out = seen.out
    if seen.code is None:
        return "hang"
    if any(mark in out for mark in SANITIZER_MARKS):
        return "sanitizer"
    if any(mark in out for mark in ABORT_MARKS):
        return "abort"
    if seen.code < 0:
        return "crash"
    if any(texts["error"] in message for message in seen.messages):
        return "error"
    # The program may end while commands meant for a game that went on are still coming.
    if any(line.startswith(FAULT_MARK) and ENDED_EARLY not in line for line in out.splitlines()):
        return "fault"
    if texts["new team"] in out:
        return "lost"
    if seen.base:
        return "older copy" if seen.offered else "played"
    wanted = [str(data / name) if name in ("", "rs") else name for name in names]
    if any(any(name and name in message for name in wanted) for message in seen.messages):
        return "message"
    if any(text in message for text in texts["loading failed"] for message in seen.messages):
        return "loading failed"
    return "silent"


def game_copies(rs):
    copies = set()
    for record in GAME_RECORDS:
        path = rs / record
        if path.is_file() and not path.is_symlink():
            copies.add(path.read_bytes())
    return copies


references = {}
references_lock = threading.Lock()


def reference_money(program, save, work, language):
    """The money that the base shows when the save is continued as it is."""
    with references_lock:
        if language not in references:
            folder = work / f"reference-{language}"
            shutil.rmtree(folder, ignore_errors=True)
            folder.mkdir(parents=True)
            place = Place(folder / "save")
            shutil.copytree(save, place.data)
            references[language] = play(program, place, folder, language).money
            shutil.rmtree(folder)
        return references[language]


def play_case(program, save, work, index, case, language):
    folder = work / f"files{index}"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    place = Place(folder / "save")
    shutil.copytree(save, place.data)
    texts = TEXTS[language]
    (folder / "damage.txt").write_text(f"{case} ({language})\n")
    try:
        if case.mounts:
            mount_tmpfs(place, 2048)
        # The original save is the newest whole copy: its mirror holds the same, its backup the one before.
        newest = (place.rs / "0001").read_bytes()
        money = reference_money(program, save, work, language)
        if case.when == "play":
            seen = play(program, place, folder, language, case.make)
        else:
            case.make(place)
            seen = play(program, place, folder, language)
        verdict = classify(seen, texts, case.names, place.data)
        # A team that continues from the save shows what it showed before; one that cannot continue leaves the save.
        if seen.base:
            kept = seen.offered or seen.money == money
        else:
            kept = case.when == "play" or newest in game_copies(place.rs)
        # Once the condition is lifted, the team goes on.
        case.lift(place)
        later = classify(play(program, place, folder, language), texts, (), place.data)
        if verdict not in FAILURES and later not in ("played", "older copy"):
            verdict = later if later in FAILURES else "lost"
    finally:
        unmount_all(place)
    return verdict, kept, f"{case} ({language})", folder
