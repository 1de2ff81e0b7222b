#!/usr/bin/env python3
"""Damages a saved data folder and the packaged files as a careless disk or a hostile file would, and plays each.

    damage_play.py saves PROGRAM SAVE [--cases N] [--seed S] [--jobs J] [--budget SECONDS] [--work FOLDER]
    damage_play.py packages PROGRAM [--kinds K,...] [--files F,...] [--jobs J] [--budget SECONDS] [--work FOLDER]
    damage_play.py files PROGRAM SAVE [--cases N,...] [--languages L,...] [--jobs J] [--budget SECONDS] [--work FOLDER]
    damage_play.py replies PROGRAM --server SERVER [--debug-program DEBUG] [--walks W,...] [--kinds K,...]
                   [--languages L,...] [--share S] [--seed S] [--jobs J] [--budget SECONDS] [--work FOLDER]

`saves` makes N copies of the data folder SAVE and damages the records of each (bits flipped, cut short, bytes added,
a block zeroed, two records swapped, one copied over another, one removed), one to three records a copy. Then it starts
the program on each, continues the game, and answers yes if it offers the previous save. Each run counts as one of:

    continued      the team reached its base from the save or its mirror
    older copy     the game offered the previous save, and continued from it
    message        the game said that the save cannot be loaded, with no good copy left to load
    new team       with no copy of the game left, it offered to begin a new team
    lost           it began a new team, or would not continue, while a good copy of the save was on disk
    error          a generic error dialog, a null, index or divide error, or a script step that failed otherwise
    crash / hang / sanitizer

and, when a good copy of the game save was on disk, whether one still is afterwards (or the game continued).

`packages` gives the program a copy of its "Data/" folder in which one packaged file is damaged in one way at a time
(emptied, cut in half, bits flipped, a block zeroed, removed), and plays from the title into a new team's base. A run
counts as `played` (the damage did not matter), `message` (the game met the damage in play and asked, in the player's
language, whether it may send the error's details, as it does for any error; or the title's loading said, in the
player's language, that it failed, and went back to the menu; or it did not start and showed the error dialog, titled
in the player's language, with the error's full text), `part lost` (it went on without some pictures or sounds, which a
package may lose one by one, though never all), `wrong language` (it showed a text of the other language), `error`,
`crash`, `hang` or `sanitizer`.

`files` makes a full disk, folders that cannot be written and entries that are no files where the saves and the
settings belong, at start, at the first save and during play; tests/journeys/damage_files.py says how each run counts.

`replies` puts a stand-in between the program and a real server SERVER that damages a share of the replies, or plays
a broken server, while the program walks each online screen; the developers' program DEBUG walks the match races, which
are left out without it. tests/journeys/damage_replies.py says how each run counts.

Runs end by `--budget` seconds, whatever is left. The exit status is 1 when any run fell into a failing class (lost,
error, wrong language, crash, hang, sanitizer, or a good copy lost), and each such run is kept in the work folder under
failures/, with its damaged folder, its script and what the program printed.
"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback
from collections import Counter
from dataclasses import dataclass, field
from pathlib import Path

import damage_files
import damage_replies

RECORDS = [f"{record:04d}" for record in range(6)]
SYSTEM_RECORDS = RECORDS[0::2]
GAME_RECORDS = RECORDS[1::2]
NOW = "2026-06-03T09:00:00Z"
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")

# What the program shows, in English.
TITLE_TEXT = "Quit"
BASE_FORM = "GameForm"
OFFER_TEXT = "Go back to the previous save?"
LOAD_FAILED_TEXT = "The game could not be loaded."
TERMS_TEXT = "Accept and start"
TERMS_TEXT_JA = "同意してスタート"
NEW_TEAM_TEXT = "Team name"
GENERIC_ERROR_TEXT = "Something went wrong"
# The question that an error in play asks, whose dialog has the start's error title.
SEND_QUESTION_TEXT = {"en": "Would you send us the details", "ja": "エラー情報を送信して頂けませんか"}
# What the title says when its loading fails; it then goes back to its menu.
LOADING_FAILED_TEXTS = {"en": ("Loading failed.", "Failed to load."), "ja": ("読み込みに失敗しました。",)}
# The title of the dialog that shows an error's full text when the game cannot start.
START_ERROR_TITLE = {"en": '"Error"  MessageDialog', "ja": '"ｴﾗｰ"  MessageDialog'}
FAULT_MARK = "  failed: "
LOST_FAULTS = ("a missing picture was drawn", "a missing sound was played")
LANGUAGE_FAULT = "kana or kanji"

SECONDS_PER_RUN = 400

SAVE_CLASSES = ["continued", "older copy", "message", "new team", "lost", "error", "crash", "hang", "sanitizer"]
SAVE_FAILURES = {"lost", "error", "crash", "hang", "sanitizer"}
PACKAGE_CLASSES = ["played", "message", "part lost", "wrong language", "error", "crash", "hang", "sanitizer"]
PACKAGE_FAILURES = {"wrong language", "error", "crash", "hang", "sanitizer"}
PACKAGE_KINDS = ["empty", "half", "flip", "zero", "missing"]


def looks(count=6, frames=60):
    return [line for _ in range(count) for line in (f"wait {frames}", "texts")]


def title_lines(patience=3000):
    return [f'until "{TITLE_TEXT}" {patience}', "wait 140", "key enter"]


def run_program(program, data_dir, script_lines, folder, language="en"):
    """The exit status (None for a hang) and all that the program printed."""
    script = folder / "script.txt"
    script.write_text("\n".join(script_lines + ["quit"]) + "\n")
    command = [str(program), "--no-raster", "--data-dir", str(data_dir), "--language", language, "--now", NOW,
               "--seed", "1", "--script", str(script)]
    environment = dict(os.environ, LP_NUM_THREADS="2")
    # As the test preset runs every sanitized program (cmake/tests.cmake says why).
    environment.setdefault("ASAN_OPTIONS", "intercept_tls_get_addr=0")
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace",
                               start_new_session=True, env=environment)
    try:
        out, _ = process.communicate(timeout=SECONDS_PER_RUN)
        code = process.returncode
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        out, _ = process.communicate()
        code = None
    (folder / "output.txt").write_text(out)
    return code, out


def broken(code, out):
    """The class of a run that crashed, hung or made a sanitizer speak; None otherwise."""
    if code is None:
        return "hang"
    if any(mark in out for mark in SANITIZER_MARKS):
        return "sanitizer"
    if code < 0:
        return f"crash"
    return None


# ---- Saves ----

@dataclass
class Damage:
    kind: str
    record: str
    other: str = ""
    at: int = 0
    size: int = 0
    data: bytes = b""

    def __str__(self):
        if self.kind in ("swap", "copy"):
            return f"{self.kind} {self.record} {self.other}"
        if self.kind == "remove":
            return f"remove {self.record}"
        return f"{self.kind} {self.record} at {self.at} size {self.size}"


def plan_damage(rng, sizes):
    """One to three damages to the records, drawn so that every kind and record comes up often."""
    damages = []
    for _ in range(rng.choice([1, 1, 2, 3])):
        record = rng.choice(RECORDS)
        kind = rng.choice(["flip", "truncate", "append", "zero", "swap", "copy", "remove"])
        size = sizes.get(record, 0)
        if kind in ("swap", "copy"):
            damages.append(Damage(kind, record, rng.choice([r for r in RECORDS if r != record])))
        elif kind == "remove" or size == 0:
            damages.append(Damage("remove", record))
        elif kind == "flip":
            damages.append(Damage(kind, record, at=rng.randrange(size), size=rng.randint(1, 8)))
        elif kind == "truncate":
            damages.append(Damage(kind, record, at=rng.randrange(size)))
        elif kind == "append":
            count = rng.randint(1, 64)
            damages.append(Damage(kind, record, size=count, data=bytes(rng.randrange(256) for _ in range(count))))
        else:
            damages.append(Damage(kind, record, at=rng.randrange(size), size=rng.choice([16, 64, 512, 4096])))
    return damages


def apply_damage(folder, damage, rng):
    path = folder / damage.record
    other = folder / damage.other if damage.other else None
    if damage.kind == "remove" or damage.kind not in ("swap", "copy") and not path.exists():
        path.unlink(missing_ok=True)
        return
    if damage.kind == "swap":
        first = path.read_bytes() if path.exists() else None
        second = other.read_bytes() if other.exists() else None
        for target, data in ((path, second), (other, first)):
            target.unlink(missing_ok=True)
            if data is not None:
                target.write_bytes(data)
        return
    if damage.kind == "copy":
        if path.exists():
            shutil.copyfile(path, other)
        else:
            other.unlink(missing_ok=True)
        return
    data = bytearray(path.read_bytes())
    # An earlier damage may have cut the record short.
    at = min(damage.at, len(data))
    if damage.kind == "flip" and data:
        for _ in range(damage.size):
            spot = min(at + rng.randrange(64), len(data) - 1)
            data[spot] ^= 1 << rng.randrange(8)
    elif damage.kind == "truncate":
        del data[at:]
    elif damage.kind == "append":
        data += damage.data
    elif damage.kind == "zero":
        end = min(at + damage.size, len(data))
        data[at:end] = bytes(end - at)
    path.write_bytes(bytes(data))


def good_copies(folder, originals, records):
    """The records among `records` that still hold one of the original copies of their save, unchanged."""
    return [r for r in records if (folder / r).exists() and (folder / r).read_bytes() in originals]


def play_save_case(program, save, work, index, rng):
    folder = work / f"save{index}"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    data_dir = folder / "save"
    shutil.copytree(save, data_dir)
    rs = data_dir / "rs"
    sizes = {r: (rs / r).stat().st_size for r in RECORDS if (rs / r).exists()}
    originals_game = {(rs / r).read_bytes() for r in GAME_RECORDS if (rs / r).exists()}
    damages = plan_damage(rng, sizes)
    for damage in damages:
        apply_damage(rs, damage, rng)
    (folder / "damage.txt").write_text("\n".join(map(str, damages)) + "\n")
    had_good_game = bool(good_copies(rs, originals_game, GAME_RECORDS))

    code, out = run_program(program, data_dir, title_lines() + looks(), folder)
    if TERMS_TEXT in out and BASE_FORM not in out and broken(code, out) is None:
        # A system save that is lost with its copies asks for the terms again, before the title.
        code, out = run_program(program, data_dir, [f'tap "{TERMS_TEXT}"'] + title_lines() + looks(), folder)
    offered = OFFER_TEXT in out and broken(code, out) is None
    if offered:
        lines = title_lines() + [f'until "{OFFER_TEXT}" 3000', 'tap "Yes"'] + looks()
        code, out = run_program(program, data_dir, lines, folder)
    verdict = broken(code, out)
    if verdict is None:
        faults = [line for line in out.splitlines() if line.startswith(FAULT_MARK)]
        if code == 0 and BASE_FORM in out:
            verdict = "older copy" if offered else "continued"
        elif GENERIC_ERROR_TEXT in out or faults:
            verdict = "error"
        elif had_good_game:
            verdict = "lost"
        elif NEW_TEAM_TEXT in out:
            verdict = "new team"
        elif LOAD_FAILED_TEXT in out:
            verdict = "message"
        else:
            verdict = "error"
    survived = not had_good_game or verdict in ("continued", "older copy") or bool(
        good_copies(rs, originals_game, GAME_RECORDS))
    return verdict, had_good_game, survived, ", ".join(map(str, damages)), folder


# ---- Packages ----

def packaged_files(data):
    """Every file at the top of "Data/", and a few of each folder's."""
    files = sorted(p.relative_to(data) for p in data.iterdir() if p.is_file() and not p.name.startswith("."))
    for folder in sorted(p for p in data.iterdir() if p.is_dir()):
        inside = sorted(p.relative_to(data) for p in folder.rglob("*") if p.is_file())
        files += inside[:: max(1, len(inside) // 3)][:3]
    return [str(f) for f in files]


def damage_package(path, kind, rng):
    data = bytearray(path.read_bytes())
    if kind == "missing":
        path.unlink()
    elif kind == "empty":
        path.write_bytes(b"")
    elif kind == "half":
        path.write_bytes(bytes(data[: len(data) // 2]))
    elif kind == "flip":
        for _ in range(16):
            if data:
                data[rng.randrange(len(data))] ^= 1 << rng.randrange(8)
        path.write_bytes(bytes(data))
    elif kind == "zero":
        start = len(data) // 3
        data[start: start + 4096] = bytes(len(data[start: start + 4096]))
        path.write_bytes(bytes(data))


def play_package_case(program, data, work, index, file, kind, language):
    folder = work / f"package{index}"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    # The program finds "Data/" beside itself, so it is linked into the folder, where a copy of the data lies.
    os.link(program, folder / program.name)
    shutil.copytree(data, folder / "Data", symlinks=True)
    damage_package(folder / "Data" / file, kind, random.Random(f"{file} {kind}"))
    (folder / "damage.txt").write_text(f"{kind} {file}\n")
    if language == "en":
        new_team = (Path(__file__).parent / "steps" / "new_team.txt").read_text().splitlines()
        lines = [f'until "{TERMS_TEXT}" 3000'] + new_team + looks(3)
    else:
        # Through the terms to the title, and on to the making of a team.
        lines = [f'until "{TERMS_TEXT_JA}" 3000', f'tap "{TERMS_TEXT_JA}"', "wait 300", "key enter"] + looks(3)
    code, out = run_program(folder / program.name, folder / "save", lines, folder, language)
    (folder / program.name).unlink()
    verdict = broken(code, out)
    other = "ja" if language == "en" else "en"
    if verdict is None:
        if SEND_QUESTION_TEXT[language] in out:
            verdict = "message"
        elif SEND_QUESTION_TEXT[other] in out:
            verdict = "wrong language"
        elif START_ERROR_TITLE[language] in out:
            verdict = "message"
        elif START_ERROR_TITLE[other] in out:
            verdict = "wrong language"
        elif any(text in out for text in LOADING_FAILED_TEXTS[language]):
            verdict = "message"
        elif LANGUAGE_FAULT in out or any(
                text in out for text in LOADING_FAILED_TEXTS[other]):
            verdict = "wrong language"
        elif any(fault in out for fault in LOST_FAULTS):
            verdict = "part lost"
        elif code == 0:
            verdict = "played"
        else:
            verdict = "error"
    if verdict not in PACKAGE_FAILURES:
        shutil.rmtree(folder / "Data", ignore_errors=True)
    return verdict, f"{kind} {file} ({language})", folder


# ---- Running and counting ----

@dataclass
class Tally:
    classes: list
    failing: set
    counts: Counter = field(default_factory=Counter)
    failures: list = field(default_factory=list)
    lock: threading.Lock = field(default_factory=threading.Lock)


def run_cases(cases, jobs, budget, tally, keep):
    """Runs `cases` (callables that return a verdict, a description and a folder) until they or the budget end."""
    deadline = time.monotonic() + budget
    queue = list(reversed(cases))
    lock = threading.Lock()

    def worker():
        while time.monotonic() < deadline:
            with lock:
                if not queue:
                    return
                case = queue.pop()
            try:
                verdict, description, folder, extra = case()
            except Exception:  # A fault of this program, not of the game: it must not pass unseen.
                traceback.print_exc()
                with tally.lock:
                    tally.failures.append("the campaign itself failed (see above)")
                continue
            with tally.lock:
                tally.counts[verdict] += 1
                for mark in extra:
                    tally.counts[mark] += 1
                failed = verdict in tally.failing or "good copy lost" in extra
                print(f"{verdict:>10}: {description}", flush=True)
                if failed:
                    tally.failures.append(f"{verdict}: {description} ({folder})")
            if failed:
                target = keep / folder.name
                shutil.rmtree(target, ignore_errors=True)
                shutil.move(str(folder), target)
            else:
                shutil.rmtree(folder, ignore_errors=True)

    threads = [threading.Thread(target=worker) for _ in range(jobs)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return len(cases) - len(queue)


def print_table(title, tally, extra_rows=()):
    print(f"\n{title}")
    for name in tally.classes + list(extra_rows):
        print(f"  {name:<22}{tally.counts.get(name, 0):>6}")
    for failure in tally.failures:
        print(f"  FAILED {failure}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["saves", "packages", "files", "replies"])
    parser.add_argument("program", type=Path)
    parser.add_argument("save", type=Path, nargs="?", help="the data folder to damage (saves)")
    parser.add_argument("--cases", default=None,
                        help="damaged copies of the save (saves: a count, 320 by default); the cases to play, by "
                             "number or by words of their names, comma-separated (files: all by default)")
    parser.add_argument("--seed", default="1")
    parser.add_argument("--kinds", default=None,
                        help="ways to damage each packaged file, or the replies (all by default)")
    parser.add_argument("--files", default=None, help="the packaged files to damage, relative to Data/; all by default")
    parser.add_argument("--languages", default="en,ja", help="played in turn, one damaged file after another")
    parser.add_argument("--server", type=Path, default=None, help="the server program (replies)")
    parser.add_argument("--debug-program", type=Path, default=None,
                        help="the developers' program, which walks the match races (replies)")
    parser.add_argument("--walks", default=",".join(damage_replies.WALKS), help="the online screens to walk (replies)")
    parser.add_argument("--share", type=float, default=0.4, help="of the replies damaged in a run (replies)")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--budget", type=float, default=3600, help="seconds; the runs left then are not played")
    parser.add_argument("--work", type=Path, default=None)
    args = parser.parse_args()

    program = args.program.resolve()
    work = (args.work or Path(tempfile.mkdtemp(prefix="damage_play."))).resolve()
    shutil.rmtree(work, ignore_errors=True)
    keep = work / "failures"
    keep.mkdir(parents=True)
    started = time.monotonic()

    if args.mode == "replies":
        if not args.server:
            sys.exit("replies: give the server program with --server")
        languages = args.languages.split(",")
        kinds = args.kinds.split(",") if args.kinds else damage_replies.KINDS
        walks = args.walks.split(",")
        debug_program = args.debug_program.resolve() if args.debug_program else None
        if not debug_program and damage_replies.MATCH in walks:
            print("replies: the match races are left out, as no developers' program was given")
            walks.remove(damage_replies.MATCH)
        setup = damage_replies.prepare(program, args.server.resolve(), work, languages, debug_program)
        tally = Tally(damage_replies.CLASSES, damage_replies.FAILURES)
        plan = damage_replies.build_plan(walks, kinds, languages)

        def reply_case(index, name, kind, language):
            return lambda: (*damage_replies.play_case(setup, index, name, kind, language, args.share, args.seed), [])

        try:
            played = run_cases([reply_case(i, *c) for i, c in enumerate(plan)], args.jobs, args.budget, tally, keep)
        finally:
            setup.server.stop()
        print_table(f"{played} of {len(plan)} walks against a misbehaving server played in "
                    f"{time.monotonic() - started:.0f}s", tally)
        for (name, language), (peak, verdict) in sorted(setup.baseline.items()):
            print(f"  clean {name} ({language}): {verdict}, {peak // 1024} MiB")
    elif args.mode == "files":
        if not args.save or not (args.save / "rs").is_dir():
            sys.exit("files: give a data folder with a save")
        save = args.save.resolve()
        cases = list(enumerate(damage_files.build_cases()))
        if not damage_files.can_mount():
            print("files: mounting is not allowed here, so the cases of a full disk are left out")
            cases = [(number, case) for number, case in cases if not case.mounts]
        if not damage_files.can_drop_override():
            print("files: the program would pass over the modes of files, so the cases of modes are left out")
            cases = [(number, case) for number, case in cases if "mode" not in case.name]
        if args.cases:
            wanted = args.cases.split(",")
            cases = [(number, case) for number, case in cases
                     if str(number) in wanted or any(not word.isdigit() and word in str(case) for word in wanted)]
        languages = args.languages.split(",")
        tally = Tally(damage_files.CLASSES, damage_files.FAILURES)

        def files_case(index, case):
            def play():
                language = languages[index % len(languages)]
                verdict, kept, description, folder = damage_files.play_case(program, save, work, index, case,
                                                                            language)
                return verdict, f"case {index}: {description}", folder, [] if kept else ["good copy lost"]
            return play

        played = run_cases([files_case(i, c) for i, c in cases], args.jobs, args.budget, tally, keep)
        print_table(f"{played} of {len(cases)} file-system conditions played in {time.monotonic() - started:.0f}s",
                    tally, ["good copy lost"])
    elif args.mode == "saves":
        if not args.save or not (args.save / "rs").is_dir():
            sys.exit("saves: give a data folder with a save")
        save = args.save.resolve()
        tally = Tally(SAVE_CLASSES, SAVE_FAILURES)

        def case(index):
            def play():
                verdict, had_good, survived, description, folder = play_save_case(
                    program, save, work, index, random.Random(f"{args.seed}-{index}"))
                extra = []
                if had_good:
                    extra.append("good copy on disk")
                    extra.append("good copy kept" if survived else "good copy lost")
                return verdict, f"case {index}: {description}", folder, extra
            return play

        count = int(args.cases or 320)
        played = run_cases([case(i) for i in range(count)], args.jobs, args.budget, tally, keep)
        print_table(f"{played} of {count} damaged saves played in {time.monotonic() - started:.0f}s", tally,
                    ["good copy on disk", "good copy kept", "good copy lost"])
    else:
        data = program.parent / "Data"
        files = args.files.split(",") if args.files else packaged_files(data)
        kinds = args.kinds.split(",") if args.kinds else PACKAGE_KINDS
        languages = args.languages.split(",")
        tally = Tally(PACKAGE_CLASSES, PACKAGE_FAILURES)
        plan = [(file, kind) for file in files for kind in kinds]

        def case(index, file, kind):
            language = languages[index % len(languages)]
            return lambda: (*play_package_case(program, data, work, index, file, kind, language), [])

        played = run_cases([case(i, f, k) for i, (f, k) in enumerate(plan)], args.jobs, args.budget, tally, keep)
        print_table(f"{played} of {len(plan)} damaged packaged files played in {time.monotonic() - started:.0f}s",
                    tally)
    return 1 if tally.failures else 0


if __name__ == "__main__":
    sys.exit(main())
