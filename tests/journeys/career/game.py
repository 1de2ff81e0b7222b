"""The program played a line at a time, what its screen shows, and the time that the career has taken."""

import subprocess
from dataclasses import dataclass, field
from datetime import datetime

from career.rules import FIRST_NOW, FRAMES_PER_SECOND, TEXT_LINE


class Stuck(Exception):
    pass


@dataclass
class Text:
    x: int
    y: int
    text: str
    form: str
    behind: bool


@dataclass
class Screen:
    texts: list

    def front(self):
        return [t for t in self.texts if not t.behind]

    def has(self, wanted, exact=False):
        return any((t.text == wanted) if exact else (wanted in t.text) for t in self.front())

    def find(self, wanted):
        return [t for t in self.front() if wanted in t.text]

    def forms(self):
        return {t.form for t in self.front()}

    def key(self):
        return tuple((t.text, t.form, t.behind) for t in self.texts)


def parse_texts(lines):
    texts = []
    for line in lines:
        match = TEXT_LINE.match(line)
        if match:
            x, y, _, _, text, form, behind = match.groups()
            texts.append(Text(int(x), int(y), text, form or "", behind is not None))
    return texts


class Game:
    """One run of the program, driven a line at a time."""

    def __init__(self, program, data, now, seed, log, raster):
        command = [str(program), "--headless", *([] if raster else ["--no-raster"]), "--data-dir", str(data), "--language", "en",
                   "--now", now.strftime("%Y-%m-%dT%H:%M:%SZ"), "--seed", str(seed), "--script", "-"]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True, errors="replace", bufsize=1)
        self.answers = 0
        self.log = log
        self.frames = 0

    def send(self, *commands):
        """Plays the commands and returns what the program printed meanwhile, ending with the texts on screen."""
        self.answers += 1
        mark = f"@@answer {self.answers}"
        lines = list(commands) + ["texts", f'echo "{mark}"']
        for command in commands:
            if command.startswith("wait "):
                self.frames += int(command.split()[1])
        self.log.write("".join(f"> {line}\n" for line in commands))
        try:
            self.process.stdin.write("\n".join(lines) + "\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            pass
        printed = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                self.process.wait()
                raise Stuck("the program ended:\n" + "".join(printed[-60:]))
            if line.rstrip("\n") == mark:
                return Screen(parse_texts(printed)), printed
            printed.append(line)

    def quit(self):
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        rest = self.process.stdout.read()
        code = self.process.wait()
        if code != 0:
            raise Stuck(f"the program quit with status {code}:\n{rest}")


@dataclass
class Progress:
    races: int = 0
    run_races: int = 0
    won: dict = field(default_factory=dict)
    started: datetime = FIRST_NOW
    now: datetime = FIRST_NOW
    restarts: int = 0
    trainings: int = 0
    # Frames played by the runs before this one.
    frames: int = 0
    game: object = None

    def days(self):
        frames = self.frames + (self.game.frames if self.game else 0)
        return ((self.now - self.started).total_seconds() + frames / FRAMES_PER_SECOND) / 86400
