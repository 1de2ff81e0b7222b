#!/usr/bin/env python3
"""Plays the real program at random, from saves made by the journeys, and kills it at random moments.

    random_play.py play PROGRAM SAVE... [--frames N] [--seed S] [--jobs J] [--work FOLDER]
    random_play.py kill PROGRAM SAVE... [--kills N] [--seed S] [--jobs J] [--work FOLDER]

`play` feeds the program taps, drags, keys, wheel turns and jumps of the clock (also backwards), and quits and starts
it again on the same data folder, until the scripts have played at least N frames. A crash, a hang, a sanitizer's
report or a null, index or divide error fails the run.

`kill` ends the program with SIGKILL at a random moment of play, N times, and after each kill starts it again: the
title must continue the team to its base, without a damaged-save dialog unless both the save and its mirror are
damaged, and never as a new game.

Each SAVE is a data folder to start from; it is copied, never changed. The same seed plays the same commands. A
failure prints the seed, the stream and the commands that the program was playing; `--replay FILE` plays a printed
script file again on the same save.
"""

import argparse
import hashlib
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass, field
from datetime import datetime, timedelta, timezone
from pathlib import Path

FULL_SCREEN = (480, 800)
# The display setting that favours speed draws at half the size, and places are given in its pixels.
SPEED_SCREEN = (240, 400)
OFF_SCREEN = "is off the screen"
KEYS = ["enter", "escape", "up", "down", "left", "right", "soft1", "soft2", "soft3", "soft4", "space", "tab"]
FIRST_NOW = datetime(2026, 6, 2, 9, 0, tzinfo=timezone.utc)

# The title is shown, then continued, before the random commands begin.
TITLE_WAIT_FRAMES = 3000
TITLE_SETTLE_FRAMES = 140
CONTINUE_PATIENCE_FRAMES = 3000

# Frames that each command takes at least, counted towards the total.
POINTER_FRAMES = 5
DRAG_FRAMES = 13
KEY_FRAMES = 4
ADVANCE_FRAMES = 1

# Wall-clock seconds per frame under the sanitizers, with a wide margin: a run that takes longer has hung.
SECONDS_PER_FRAME = 0.05
START_SECONDS = 120

PROGRESS_RUNS = 20

# Long enough that a kill nearly always finds the program still playing.
KILLED_SCRIPT_FRAMES = 100_000

# Step failures that mean the game did not show what a command waited for, or was closed by a random tap on its
# own quit: not faults of the game's code.
UNMET_WAITS = ("touches were not accepted", "could not be tapped", "did not appear", "no text field opened",
               "the program ended before the script did", OFF_SCREEN)
FAILED_MARK = "  failed: "
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer",
                   "WARNING: ThreadSanitizer")

DAMAGED_SAVE_TEXT = "Go back to the previous save?"
NEW_GAME_TEXT = "Accept and start"
BASE_FORM = "GameForm"
CHECK_LOOKS = 6
CHECK_LOOK_FRAMES = 60
TITLE_TEXT = "Quit"


class Fault(Exception):
    pass


@dataclass
class Stream:
    """One line of play: its own random numbers, data folder and clock."""

    seed: str
    folder: Path
    rng: random.Random = field(init=False)
    now: datetime = FIRST_NOW
    screen: tuple = FULL_SCREEN
    frames: int = 0
    runs: int = 0
    unmet: int = 0
    kills: int = 0
    saved: int = 0
    frames_by_save: dict = field(default_factory=dict)

    def __post_init__(self):
        self.rng = random.Random(self.seed)


def random_point(rng, screen):
    return rng.randrange(screen[0]), rng.randrange(screen[1])


def random_duration(rng):
    unit, most = rng.choice([("s", 600), ("m", 600), ("h", 48), ("d", 10)])
    amount = rng.randint(1, most)
    if rng.random() < 0.15:
        amount = -amount
    return f"{amount}{unit}"


def random_command(rng, screen):
    """One random command and the frames that it takes at least."""
    roll = rng.random()
    if roll < 0.40:
        x, y = random_point(rng, screen)
        return f"tap {x} {y}", POINTER_FRAMES
    if roll < 0.50:
        (x1, y1), (x2, y2) = random_point(rng, screen), random_point(rng, screen)
        return f"drag {x1} {y1} {x2} {y2}", DRAG_FRAMES
    if roll < 0.75:
        return f"key {rng.choice(KEYS)}", KEY_FRAMES
    if roll < 0.80:
        return f"wheel {rng.choice([-3, -1, 1, 3])}", POINTER_FRAMES
    if roll < 0.85:
        return f"advance {random_duration(rng)}", ADVANCE_FRAMES
    frames = rng.choice([1, 5, 20, 60, 200])
    return f"wait {frames}", frames


def random_commands(rng, frames, screen):
    """Commands that take at least `frames` frames, each with the total reached after it."""
    commands = []
    total = 0
    while total < frames:
        command, cost = random_command(rng, screen)
        total += cost
        commands.append((command, total))
    return commands


def title_prelude():
    return [f'until "{TITLE_TEXT}" {TITLE_WAIT_FRAMES}', f"wait {TITLE_SETTLE_FRAMES}", "key enter"]


def write_script(path, lines):
    path.write_text("\n".join(lines + ["quit"]) + "\n")


def launch(program, stream, script, rng):
    command = [str(program), "--no-raster", "--data-dir", str(stream.folder / "save"), "--language", "en",
               "--now", stream.now.strftime("%Y-%m-%dT%H:%M:%SZ"), "--seed", str(rng.randrange(1 << 31)),
               "--script", str(script)]
    return subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            errors="replace", start_new_session=True)


def finish(process, timeout):
    try:
        out, err = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        out, err = process.communicate()
        return None, out, err
    return process.returncode, out, err


def failed_line(err):
    """The number of the script line that a step failure names, if any."""
    for line in err.splitlines():
        parts = line.split(":")
        if len(parts) >= 3 and parts[1].isdigit():
            return int(parts[1])
    return None


def describe(stream, script, save, why, err):
    lines = script.read_text()
    return (f"{why}\n  seed {stream.seed}, run {stream.runs}, started from {save}, clock {stream.now}\n"
            f"--- script {script} ---\n{lines}--- standard error (last 80 lines) ---\n"
            + "\n".join(err.splitlines()[-80:]))


def judge(stream, script, save, code, err, prelude_lines, counts):
    """Raises Fault for a crash, hang or error; otherwise counts the frames that were played."""
    if code is None:
        raise Fault(describe(stream, script, save, "the program hung", err))
    if any(mark in err for mark in SANITIZER_MARKS):
        raise Fault(describe(stream, script, save, "a sanitizer reported an error", err))
    if code < 0:
        raise Fault(describe(stream, script, save, f"the program died of signal {-code}", err))
    if code == 0:
        return counts[-1] if counts else 0
    reasons = [line for line in err.splitlines() if line.startswith(FAILED_MARK)]
    if len(reasons) == 1 and any(wait in reasons[0] for wait in UNMET_WAITS):
        stream.unmet += 1
        if OFF_SCREEN in reasons[0]:
            stream.screen = SPEED_SCREEN
        line = failed_line(err)
        played = (line or 0) - prelude_lines - 1
        return counts[played - 1] if 0 < played <= len(counts) else 0
    raise Fault(describe(stream, script, save, f"the program failed with exit status {code}", err))


def fresh_copy(stream, save):
    target = stream.folder / "save"
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(save, target)
    stream.screen = FULL_SCREEN


def play_stream(program, saves, stream, frames_wanted):
    """Plays from a random save, restarting now and then, until the stream has played its share of frames."""
    rng = stream.rng
    save = None
    while stream.frames < frames_wanted:
        if save is None or rng.random() < 0.25:
            save = rng.choice(saves)
            fresh_copy(stream, save)
        stream.runs += 1
        session = min(frames_wanted - stream.frames, rng.choice([300, 1000, 3000]))
        if rng.random() < 0.2:
            stream.screen = FULL_SCREEN
        commands = random_commands(rng, session, stream.screen)
        script = stream.folder / f"run{stream.runs}.txt"
        prelude = title_prelude()
        write_script(script, prelude + [command for command, _ in commands])
        process = launch(program, stream, script, rng)
        code, _, err = finish(process, START_SECONDS + session * SECONDS_PER_FRAME)
        played = judge(stream, script, save, code, err, len(prelude), [total for _, total in commands])
        stream.frames += played
        stream.frames_by_save[save] = stream.frames_by_save.get(save, 0) + played
        stream.now += timedelta(hours=rng.randint(0, 30), minutes=rng.randint(0, 59))
        script.unlink()
        if stream.runs % PROGRESS_RUNS == 0:
            print(f"{stream.seed}: {stream.frames} frames in {stream.runs} runs", flush=True)


def save_files(stream):
    folder = stream.folder / "save" / "rs"
    return {path.name: hashlib.sha256(path.read_bytes()).hexdigest() for path in sorted(folder.glob("*"))}


def check_continues(program, stream, save, killed_script):
    """Starts the program after a kill: it must continue the team to its base, whatever talk the base opens with."""
    script = stream.folder / "check.txt"
    looks = [line for _ in range(CHECK_LOOKS) for line in (f"wait {CHECK_LOOK_FRAMES}", "texts")]
    write_script(script, title_prelude() + looks)
    process = launch(program, stream, script, stream.rng)
    code, out, err = finish(process, START_SECONDS)
    if code == 0 and BASE_FORM in out and DAMAGED_SAVE_TEXT not in out:
        return
    seen = "\n".join((out + err).splitlines()[-80:])
    if DAMAGED_SAVE_TEXT in out + err:
        why = "after a kill, the game offered to go back to the previous save"
    elif NEW_GAME_TEXT in out + err:
        why = "after a kill, the game began a new team: the save was lost"
    else:
        why = f"after a kill, the game did not reach its base (exit status {code})"
    raise Fault(f"{why}\n  seed {stream.seed}, kill {stream.runs}, started from {save}\n"
                f"--- killed script ---\n{killed_script}--- what the check saw ---\n{seen}")


def kill_stream(program, saves, stream, kills, shortest, longest):
    rng = stream.rng
    save = rng.choice(saves)
    fresh_copy(stream, save)
    while stream.kills < kills:
        stream.runs += 1
        if rng.random() < 0.2:
            stream.screen = FULL_SCREEN
        commands = random_commands(rng, KILLED_SCRIPT_FRAMES, stream.screen)
        script = stream.folder / "killed.txt"
        write_script(script, title_prelude() + [command for command, _ in commands])
        killed_script = script.read_text()
        before = save_files(stream)
        process = launch(program, stream, script, rng)
        delay = rng.uniform(shortest, longest)
        time.sleep(delay)
        killed = process.poll() is None
        if killed:
            os.killpg(process.pid, signal.SIGKILL)
            stream.kills += 1
        code, _, err = finish(process, START_SECONDS)
        if not killed:
            judge(stream, script, save, code, err, 0, [])
        saved = save_files(stream) != before
        stream.saved += saved
        stream.now += timedelta(minutes=rng.randint(1, 600))
        check_continues(program, stream, save, killed_script)
        outcome = "killed" if killed else "had ended"
        print(f"{stream.seed}: run {stream.runs} {outcome} after {delay:.1f}s{', having saved' if saved else ''}; "
              "the next start continued", flush=True)


def run_streams(args, work, body):
    streams = [Stream(f"{args.seed}-{index}", work / f"stream{index}") for index in range(args.jobs)]
    failures = []

    def run(stream):
        stream.folder.mkdir(parents=True, exist_ok=True)
        try:
            body(stream)
        except Fault as fault:
            failures.append(str(fault))
            print(f"FAILED (seed {stream.seed})\n{fault}", file=sys.stderr, flush=True)

    threads = [threading.Thread(target=run, args=(stream,)) for stream in streams]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return streams, failures


def replay(args, work):
    stream = Stream(str(args.seed), work / "replay")
    stream.folder.mkdir(parents=True, exist_ok=True)
    fresh_copy(stream, args.saves[0])
    process = launch(args.program, stream, args.replay, stream.rng)
    code, out, err = finish(process, None)
    print(out + err + f"replayed {args.replay}: exit status {code}")
    return 0 if code == 0 else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["play", "kill"])
    parser.add_argument("program", type=Path)
    parser.add_argument("saves", type=Path, nargs="+")
    parser.add_argument("--frames", type=int, default=3000, help="frames to play in all (play)")
    parser.add_argument("--kills", type=int, default=10, help="kills in all (kill)")
    parser.add_argument("--seed", default=None, help="the seed; by default one is drawn and printed")
    parser.add_argument("--jobs", type=int, default=1, help="programs run side by side")
    parser.add_argument("--work", type=Path, default=None, help="where the data folders go")
    parser.add_argument("--shortest", type=float, default=0.5, help="the shortest delay before a kill, in seconds")
    parser.add_argument("--longest", type=float, default=10.0, help="the longest delay before a kill, in seconds")
    parser.add_argument("--replay", type=Path, default=None, help="plays this script on the first save")
    args = parser.parse_args()
    if args.seed is None:
        args.seed = str(random.SystemRandom().randrange(1 << 32))
    args.program = args.program.resolve()
    args.saves = [save.resolve() for save in args.saves]
    for save in args.saves:
        if not (save / "rs").is_dir():
            sys.exit(f"{save} is not a data folder with a save")
    work = (args.work or Path(tempfile.mkdtemp(prefix="random_play."))).resolve()
    if args.replay:
        return replay(args, work)
    print(f"{args.mode}: seed {args.seed}, {args.jobs} side by side, in {work}", flush=True)
    started = time.monotonic()
    if args.mode == "play":
        share = -(-args.frames // args.jobs)
        streams, failures = run_streams(args, work, lambda stream: play_stream(args.program, args.saves, stream,
                                                                               share))
        frames = sum(stream.frames for stream in streams)
        unmet = sum(stream.unmet for stream in streams)
        runs = sum(stream.runs for stream in streams)
        print(f"played {frames} frames in {runs} runs ({unmet} ended waiting for a screen) "
              f"in {time.monotonic() - started:.0f}s")
        for save in args.saves:
            print(f"  {sum(stream.frames_by_save.get(save, 0) for stream in streams)} frames from {save}")
    else:
        share = -(-args.kills // args.jobs)
        streams, failures = run_streams(args, work, lambda stream: kill_stream(args.program, args.saves, stream,
                                                                               share, args.shortest, args.longest))
        kills = sum(stream.kills for stream in streams)
        saved = sum(stream.saved for stream in streams)
        print(f"{kills} kills in {sum(stream.runs for stream in streams)} runs, {saved} of which saved first, "
              f"in {time.monotonic() - started:.0f}s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
