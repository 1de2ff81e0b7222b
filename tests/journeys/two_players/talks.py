#!/usr/bin/env python3
"""talks.py GAME FOLDER URL SCRIPT [SERVER_PID] [--language L]: plays SCRIPT on the save in FOLDER through `--script -`,
in English unless L is given, and reads on through the talks that come between its steps, whose number and order depend
on what the team has reached. A game that dies of a signal ends this one by the same signal. Besides the game's own
commands, the script may say:

    answer "TEXT"   reads on, one talk at a time, until TEXT is shown
    settle          reads on until the base has shown with no window over it for a few seconds
    server stop     freezes the server at SERVER_PID, which then takes requests but never answers them
    server kill     ends it
"""
import os
import pathlib
import re
import signal
import subprocess
import sys

FRAMES_PER_TALK = 60
TALKS_LIMIT = 150
# Some talks come a while after the one before, so the base must stay clear this many looks in a row.
QUIET_LOOKS = 4


class Game:
    def __init__(self, program, folder, url, shots, language):
        display = "--headless" if shots else "--no-raster"
        self.process = subprocess.Popen(
            [program, display, "--data-dir", folder, "--server", url, "--language", language,
             "--now", "2026-06-01T09:00:00Z", "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, *commands):
        self.process.stdin.write("\n".join(commands) + '\necho "END"\n')
        self.process.stdin.flush()
        answer = []
        for line in self.process.stdout:
            if line.strip() == "END":
                return "".join(answer)
            answer.append(line)
        sys.stdout.write("".join(answer))
        end_like(self.process.wait())
        raise SystemExit(f"the game stopped at: {' / '.join(commands)}")

    def read_on(self, done, what):
        for _ in range(TALKS_LIMIT):
            screen = self.ask(f"wait {FRAMES_PER_TALK}", "texts")
            if done(screen):
                return
            self.ask("key enter")
        raise SystemExit(f"never came: {what}")

    def finish(self):
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass  # The game has gone already.
        return end_like(self.process.wait())


def end_like(code):
    """`code`, or for a game that died of a signal, the same end."""
    if code < 0:
        sys.stdout.flush()
        signal.signal(-code, signal.SIG_DFL)
        os.kill(os.getpid(), -code)
    return code


# The base's button in each language.
MENU = {"en": '"Menu"', "ja": '"メニュー"'}


def at_base(screen, language):
    forms = [line for line in screen.splitlines() if re.search(r'"  \w*Form', line) or "Dialog" in line]
    return MENU[language] in screen and all("GameForm" in line for line in forms)


class Quiet:
    """Tells when the base has been clear for `QUIET_LOOKS` looks in a row."""

    def __init__(self, language):
        self.language = language
        self.looks = 0

    def __call__(self, screen):
        self.looks = self.looks + 1 if at_base(screen, self.language) else 0
        return self.looks >= QUIET_LOOKS


def commands(script):
    """The script's lines, with its includes, which are named relative to the including script, played in place."""
    path = pathlib.Path(script).resolve()
    for line in path.read_text().splitlines():
        if line.startswith("include "):
            yield from commands(path.parent / line.split(" ", 1)[1])
        elif line and not line.startswith("#"):
            yield line


SERVER_SIGNALS = {"server stop": signal.SIGSTOP, "server kill": signal.SIGKILL}


def main():
    arguments = sys.argv[1:]
    language = "en"
    if "--language" in arguments:
        at = arguments.index("--language")
        language = arguments[at + 1]
        del arguments[at:at + 2]
    program, folder, url, script = arguments[:4]
    server = int(arguments[4]) if len(arguments) > 4 else None
    lines = list(commands(script))
    game = Game(program, folder, url, any(line.startswith("shot ") for line in lines), language)
    try:
        for line in lines:
            if line.startswith("answer "):
                text = line.split('"')[1]
                game.read_on(lambda screen: text in screen, text)
            elif line == "settle":
                game.read_on(Quiet(language), "the base")
            elif line in SERVER_SIGNALS:
                os.kill(server, SERVER_SIGNALS[line])
            else:
                sys.stdout.write(game.ask(line))
    except SystemExit:
        # The game ends with its input, and is waited for: what it took and how it ended count as this run's.
        game.finish()
        raise
    sys.exit(game.finish())


if __name__ == "__main__":
    main()
