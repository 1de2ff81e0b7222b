#!/usr/bin/env python3
"""Plays a whole career through the real program, as a patient player would, and measures its pacing.

    career_play.py PROGRAM [--goal first|master|fame] [--work FOLDER] [--seed S] [--log FILE] [--resume FOLDER]

The program runs with `--script -`: the player sends a few commands, then `texts` and an `echo` that marks the end of
the answer, reads what is on screen and decides. It starts a new team, builds a car, enters the races and
championships that are open, passes the licences as they come, and waits on the virtual clock where the game asks
for it. Now and then it quits and starts the game again from its save. Nothing comes from the debug menu.

It stops with status 0 once the goal is won (the first championship, the master championship, or the hall of fame),
and prints the races run and the in-game days at each championship won. It fails when the game shows a fault, ends
unexpectedly, or stands still on a screen that the player cannot leave.

Each time that it quits, the player leaves in its work folder, beside the save, what it remembers of the career so far
and a copy of the save as the game left it (`memory/`). `--resume FOLDER` goes on from the save and the memory that an earlier run left in FOLDER, as that
player would have gone on after starting the game again: it knows nothing that the earlier run did not.
"""

import argparse
import pickle
import re
import shutil
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from datetime import datetime, timedelta, timezone
from pathlib import Path

FIRST_NOW = datetime(2026, 6, 1, 9, 0, tzinfo=timezone.utc)
TEAM_NAME = "Ryu"
GOALS = {"first": "Village Cup", "master": "Master Championship", "fame": "Hall of Fame"}

# The garage stands here on the map of a new base.
GARAGE_PLACE = (240, 683)

# The garage list's texts that are not cars.
# The part slots of the car page, left to right, and the first row of the parts window.
FIRST_SLOT = (65, 440)
SLOT_STEP = 49
PART_SLOTS = 8
PART_ROW_Y = 292
# The store's rows of parts, so far apart, of which so many show; part names lie left of this.
PART_ROW_STEP = 40
PART_ROWS = 4
PART_NAME_RIGHT = 200
# The crews button of the base, the exercises that the player takes in turn, and how many at one visit.
CREWS_PLACE = (400, 684)
TRAININGS = ["Practice Laps", "Weights", "Reading"]
MOST_TRAININGS = 3
# The driver trains while the money left after an exercise (beyond a licence fee that it saves for) would still pay for
# so many more: the new bodies, parts and upgrades of each stage cost about that much. Else the driver does odd jobs,
# which pay.
TRAINING_RESERVE = 4
ODD_JOBS = "Odd Jobs"
RACES_BETWEEN_TRAININGS = 2
# The player has its crew tune the body of its car, a step at a time, after so many races: speed, acceleration and
# turning in turn, in the last subject of the research list.
RACES_BETWEEN_TUNINGS = 3
TUNED_SPECS = ["Speed", "Accel.", "Turn"]
TUNE_LABEL_LEFT = 150
# The player looks over its cars' parts after so many races.
RACES_BETWEEN_FITTINGS = 5
GARAGE_LABELS = {"Garage", "Build a new car", "Models", "Up", "Back"}
# The player looks at the models that it could build after so many races, and builds one whose body beats that of its
# car by so much in speed, acceleration and turning together, each model weighed by how it suits the roads of the
# championship that the player is after.
RACES_BETWEEN_MODEL_LOOKS = 10
BETTER_MODEL_MARGIN = 8
ROADS = ["Tarmac", "Dirt", "Wet", "Ice"]
# What a model's mark for a road is worth: a car that suits the road badly loses its acceleration and grip there, and
# one round on a road that it cannot take costs the championship.
ROAD_MARKS = {"×": 0.3, "△": 0.65, "○": 1.0, "◎": 1.15, "☆": 1.3}
MODELS_TO_BROWSE = 40
# Models that the player tries to decide on, best first, when the game will not build the first: it costs too much.
MODELS_TO_TRY = 3
# Windows and talks that the player passes through to start a tuning.
TUNE_STEPS = 8
# What is said when the crew is already at work.
CREW_BUSY = "has its hands full"
# The list of models runs along the bottom of the window below this line; it is dragged sideways to show the rest.
MODEL_LIST_TOP = 400
MODEL_LIST_DRAGS = [(240, 490, 240, 490)] + [(420, 490, 60, 490)] * 4 + [(60, 490, 420, 490)] * 8
ESCAPES_TO_BASE = 6
# In the base's first view, a new facility is held at the workshop's desk, and the lawn behind the workshop is free.
PUMP_HELD = (270, 365)
PUMP_LAWN_COLUMNS = range(300, 480, 30)
PUMP_LAWN_ROWS = range(150, 345, 15)
# A pump works only where a path leads to it: the rows of plots along the base's path.
PLOT = re.compile(r"Plot \((\d+),(\d+)\)")
PUMP_GOALS = [(25, 35), (27, 35), (29, 35), (30, 35)]
# A laboratory reaches two rows further: it stands beside the path a row further up.
LAB_GOALS = [(column, 34) for column in (28, 29, 30, 31, 32, 24, 26, 27, 23, 33)]
FACILITY_PLOTS = [(x, y) for y in range(120, 640, 30) for x in range(30, 460, 40)]
PUMP_STEERS = 6
# A map cell's half size on screen: one column to the right is half a cell right and down, one row half left and down.
CELL_HALF_WIDTH = 30
CELL_HALF_HEIGHT = 15
# Left, top, right and bottom of the screen's map, between the status bars and the buttons.
MAP_AREA = (10, 110, 470, 650)
# The fuel balloon floats this far above the middle of the pump.
PUMP_BALLOON_RISE = 67
# Taps that found the pump: the pump's own card, or what is said when its fuel is collected.
TANK_FULL = "The fuel tank is full"
PUMP_SIGNS = ["fills up again", TANK_FULL]
# A touch on the base moves its cursor, and the base's view is centred on the cursor whenever the base opens again,
# after a race or at a start. A short press each way on the arrow keys after the touch puts the cursor back in the
# middle of the view, which then stays where it is.
HOLD_VIEW = ["key left", "wait 2", "key right", "wait 2"]
# Questions that would spend GP medals: the player buys nothing, so it answers No to each of them.
MEDAL_QUESTIONS = ["Buy the rest with GP medals?", "Spend medals", "GP Medals?", "to run the race again?", "medals?"]
# The offer of a bigger base elsewhere: the player stays, since it knows where its pump is only on this one.
MOVE_OFFER = "Accept the offer?"
# Tries with an empty tank before the player looks for the pump's balloon again.
EMPTY_TANKS_BEFORE_SWEEP = 2
FACILITIES_TO_BROWSE = 12
# The pump holds one filling of its own; waiting for fuel, the player comes back to collect it so often, until the
# tank could be full.
FUEL_WAIT = "10m"
FUEL_WAITS = 6
# Drags of the view, each followed by a sweep, when the balloon is not where the view opened: towards the yard, and a
# little further up the path (a drag glides on); back, and the other way; and across the path.
VIEW_SEARCH_DRAGS = [(300, 250, 100, 500), (300, 400, 200, 300), (200, 300, 300, 400), (100, 500, 300, 250),
                     (100, 500, 300, 250), (300, 250, 100, 500), (200, 300, 300, 400)]
FUEL_SWEEP = [(x, y) for y in range(120, 640, 40) for x in range(20, 470, 40)]
REPAIR_WAIT = "30m"
# An upgrade keeps the builders busy for a quarter of an hour, in days.
UPGRADE_DAYS = 16 / 1440
# The shops open from the tab at the right edge of the base: the car shop sells parts, the item shop supplies and
# buildings, the treasure shop takes GP medals only. Each lists its goods a row at a time.
SHOP_TAB = (465, 320)
SHOPS = {"Car Shop": (410, 150), "Item Shop": (410, 240), "Treasure Shop": (410, 325)}
GOODS_TOP, GOODS_BOTTOM = 250, 470
GOODS_NAME_RIGHT = 250
GOODS_SCROLLS = 45
# Presses that change nothing, after which the list has ended: two goods in a row may share a description.
GOODS_END_PRESSES = 3
MEDALS_SHORT = ["Not enough GP medals", "Not enough GP Medals", "Medals short"]
# The player sees to its science after so many races: once it has so much money it buys a Laboratory, then it buys
# bananas with its GP medals, so many at a visit, and has the laboratory raise the technology of its car's style. Once
# the laboratory stands, it looks after every race whether it is idle, and then has it research at once.
RACES_BETWEEN_SCIENCE = 4
LABORATORY_MONEY = 20000
FUEL_UPGRADE_MONEY = 60000
# Research data pays for the tuning, and a Data Shed makes it: the player buys one (on sale from team rank 6) once it has
# so much money, and builds it beside the path (it makes nothing without one), a few plots along from the pump: a
# touch collects from the nearest balloon, and the shed's must not take the touches meant for the pump's. It collects
# from the shed after every race, where its card last opened (the touches that look for the pump's balloon find it
# too); a facility takes another touch after so many frames.
DATA_SHED_MONEY = 8000
SHED_GOALS = [(column, 35) for column in (30, 31, 29, 32, 28)]
CROP_FRAMES = 70
# A shed that is being upgraded makes nothing, and an upgrade adds two data to a filling of eight or more: it is
# upgraded while that takes at most so long, two fillings.
SHED_UPGRADE_MINUTES = 60
UPGRADE_TIME = re.compile(r"(?:(\d+)d ?)?(?:(\d+)h ?)?(?:(\d+)m)?")
# The base's word of the next round, and how long before it the player starts nothing that a round would interrupt.
ROUND_DUE = {"Race in", "Final in"}
QUIET_MINUTES = 6
BANANAS_PER_VISIT = 12
BANANAS_SHORT = "Not enough Banana"
LAB_BUSY = ["No laboratory is free", BANANAS_SHORT]
# A facility's upgrade may cost at most this share of the money; a laboratory's all of it, since the technology that
# its level holds back brings the bigger bodies.
UPGRADE_SHARE = 2
LAB_UPGRADE_SHARE = 1
# The player looks in the car shop after so many races, and buys the dearest parts that the team has none of, so many
# at a visit, each costing at most a tenth of the money.
RACES_BETWEEN_PART_BUYS = 10
PARTS_PER_VISIT = 4
PART_SHARE = 10
CHEAPEST_PART = 500
# A talk writes its text out a letter at a time: a picture waits for the whole of it.
SHOT_SETTLE_FRAMES = 90

# Frames the player lets pass between looks, and how long it waits for the game before it gives up.
LOOK_FRAMES = 30
TITLE_FRAMES = 3000
# Looks at an unchanged screen before the player presses enter, and before it decides that it is stuck.
STILL_LOOKS_BEFORE_ENTER = 2
STILL_LOOKS_BEFORE_ESCAPE = 8
STILL_LOOKS_BEFORE_STUCK = 40
# A player that has run no race in this many looks is going round in circles.
LOOKS_BETWEEN_RACES = 1500
# A patient player comes back after this much time when nothing is open to do.
IDLE_ADVANCE = "10m"
# Waits with only such races in sight, after which the player tries them again.
WAITS_FOR_CLASS = 3
# The player quits and comes back after every so many races.
RACES_PER_RUN = 3
# What the player remembers of the career, beside the save; and what it does not keep there.
MEMORY = "memory"
FORGOTTEN = {"args", "data", "game", "log", "screen", "still", "last_key"}

# A licence exam that was failed is tried again after so many races.
RACES_BETWEEN_LICENCE_TRIES = 5
# How far below its name the player taps a row of a list.
ROW_TAP_DROP = 8
# What the crew's card says that it is doing.
CREW_AT_WORK = re.compile(r"^\w+ .+: \d+%$")
PLACED = re.compile(r"We finished in place (\d+)")
ROUND_OFFER = re.compile(r"Enter the (.+)\? Yes No")
CHAMPIONS = re.compile(r"(?:the champions of|we've won) (.+?)!")
# The game's frames a second on the base and in races, by which frames played become in-game time.
FRAMES_PER_SECOND = 20

TEXT_LINE = re.compile(r'^\s*(-?\d+)\s+(-?\d+)\s+(\d+)x(\d+)\s+"(.*)"(?:\s\s(\S+))?( \(behind\))?$')


def on_map(x, y):
    """A place kept inside the part of the screen that shows the base."""
    return (min(max(x, MAP_AREA[0]), MAP_AREA[2]), min(max(y, MAP_AREA[1]), MAP_AREA[3]))


def pump_plots():
    """Places on the lawn behind the workshop, row by row, to which the held pump is dragged until one is free."""
    return [(x, y) for y in PUMP_LAWN_ROWS for x in PUMP_LAWN_COLUMNS]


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


class Player:
    def __init__(self, args, work):
        self.args = args
        self.data = work / "save"
        self.progress = Progress()
        self.log = open(args.log or work / "career.log", "w")
        self.game = None
        self.screen = None
        self.still = 0
        self.last_key = None
        self.cars = 0
        self.building = False
        self.need_repair = False
        self.fitting_due = False
        self.training_due = False
        self.trainings = 0
        self.repair_tried = False
        self.pump_due = False
        self.pump_interrupted = False
        self.pump_built = None
        self.built_plot = None
        self.fuel_due = False
        # Where a touch collected the pump's fuel, in the base's view.
        self.fuel_place = None
        self.empty_tanks = 0
        self.sweep_due = False
        # The fuel care: where touches opened the pump's and the tank's cards, whether the tank was full when the pump
        # was collected from, and whether the fuel has run short since the last upgrade.
        self.pump_body = None
        self.tank_place = None
        self.tank_full = False
        self.upgrade_due = False
        self.upgrade_wanted = None
        self.upgraded = False
        self.card_seen = False
        # The builders take one upgrade at a time; the in-game day on which they are free again.
        self.builders_free_on = 0
        # Races run and won, by name.
        self.record = {}
        self.chosen = None
        self.racing = None
        self.series_name = None
        self.series_open = 0
        self.licence_tried_at = -RACES_BETWEEN_LICENCE_TRIES
        # The body of the car that the player races: its name and its speed, acceleration and turning together.
        self.model = None
        self.model_specs = 0
        self.model_marks = {}
        self.previous_model = (None, 0, {})
        # The roads of each championship's rounds, as its entry window lists them, and the championship that the
        # player has set its sights on: the last one that it entered and has not won.
        self.roads = {}
        self.target = None
        self.model_look_due = False
        self.replacing = False
        self.previous_style = None
        self.tune_due = False
        self.tunings = 0
        # Races that no car of the team could enter, by the race count from which the player tries them again.
        self.no_car_for = {}
        self.waits_for_class = 0
        # The cars in the garage when a new one was begun, sold once it is finished, and the money last seen.
        self.old_cars = []
        self.selling = False
        self.money = 0
        # The style of the car's body, and the laboratory: bought, built, and when the player next sees to it.
        self.model_style = None
        self.lab_bought = False
        self.lab_built = None
        self.science_due = False
        self.research_due = False
        self.bananas_short_at = -RACES_BETWEEN_SCIENCE
        # Where a touch opened the laboratory's card, and whether its level holds a technology back.
        self.lab_place = None
        self.lab_upgrade_due = False
        # The Data Shed: bought, the plot where it stands, where a touch opens its card, and whether it is due for a
        # visit (after every race).
        self.shed_bought = False
        self.shed_built = None
        self.shed_place = None
        self.data_due = False
        # Where the held facility stood when it was built, in the base's view.
        self.built_held = None
        # Each style's marks for the roads, as its models show them.
        self.style_marks = {}
        # The fee of a licence that the player is saving up for.
        self.licence_fee = 0
        # Parts bought in the car shop, and when the player next looks there.
        self.parts_bought = set()
        self.parts_due = False

    # Talking to the game.

    def start(self, title_text="Quit"):
        now = self.progress.now + timedelta(seconds=(self.progress.frames) / FRAMES_PER_SECOND)
        self.game = Game(self.args.program, self.data, now, self.args.seed, self.log, self.args.shots is not None)
        self.progress.game = self.game
        self.look(f'until "{title_text}" {TITLE_FRAMES}', "wait 140")
        if title_text == "Quit":
            self.enter()

    def restart(self):
        self.hold_view()
        self.game.quit()
        self.progress.frames += self.game.frames
        self.progress.restarts += 1
        self.progress.run_races = 0
        self.remember()
        self.start()
        self.note(f"quit and started again ({self.progress.restarts})")

    def remember(self):
        """Keeps what the player knows beside the save, between two runs of the game, for --resume."""
        memory = {name: value for name, value in vars(self).items() if name not in FORGOTTEN}
        memory["progress"] = {**vars(self.progress), "game": None}
        kept = self.data.parent / MEMORY
        shutil.rmtree(kept, ignore_errors=True)
        shutil.copytree(self.data, kept / "save")
        with open(kept / "player.pickle", "wb") as file:
            pickle.dump(memory, file)

    def recall(self, folder):
        """Takes up the save and the memory that an earlier run left in its work folder."""
        with open(folder / MEMORY / "player.pickle", "rb") as file:
            memory = pickle.load(file)
        vars(self).update({**memory, "progress": Progress(**memory["progress"])})
        shutil.copytree(folder / MEMORY / "save", self.data)
        self.note(f"resuming from {folder}: won {', '.join(self.progress.won) or 'nothing'}")

    def look(self, *commands):
        self.screen, printed = self.game.send(*commands, f"wait {LOOK_FRAMES}")
        for line in printed:
            if "failed:" in line or line.startswith("torvane:"):
                raise Stuck("".join(printed))
        key = self.screen.key()
        if key != self.last_key:
            self.log.write("  | " + " | ".join(t.text for t in self.screen.front()) + "\n")
            if self.screen.has("Licence Granted"):
                self.note("a licence is granted")
            if self.screen.has("Technology Advanced"):
                # Bigger bodies of the style may be on sale now.
                self.note("the laboratory has raised a technology")
                self.model_look_due = True
        self.still = self.still + 1 if key == self.last_key else 0
        self.last_key = key
        return self.screen

    def tap(self, text):
        """Taps a text where the last look saw it. Something may have opened meanwhile, such as a talk: the tap then
        lands on that, as a player's finger would."""
        shown = [t for t in self.screen.front() if t.text == text] or self.screen.find(text)
        if not shown:
            return self.look()
        return self.look(f"tap {shown[0].x} {shown[0].y}")

    def enter(self):
        return self.look("key enter")

    def advance(self, amount):
        units = {"s": "seconds", "m": "minutes", "h": "hours", "d": "days"}
        number, unit = int(amount[:-1]), amount[-1]
        self.progress.now += timedelta(**{units[unit]: number})
        return self.look(f"advance {amount}")

    def hold_view(self):
        """The base opens where the last save left its cursor: the player collects the fuel, puts the cursor back in
        the middle of the view and saves, so that the pump's balloon is where it was at the next start."""
        if not self.pump_built:
            return
        for _ in range(ESCAPES_TO_BASE):
            while self.talking():
                self.enter()
            if not self.at_base():
                return
            self.touch_for_fuel(self.fuel_place or self.pump_built)
            if self.at_base():
                self.tap("Menu")
            if self.screen.has("Save", exact=True) and self.screen.has("Research", exact=True):
                self.tap("Save")
                self.look(f"wait {LOOK_FRAMES}")
                saved = self.screen.has("Game saved")
                while self.screen.has("OK", exact=True):
                    self.tap("OK")
                self.leave_to_base()
                if saved:
                    return
            else:
                self.leave_to_base()

    def note(self, text):
        days = self.progress.days()
        print(f"[race {self.progress.races:4}, day {days:6.2f}] {text}", flush=True)
        self.log.write(f"# {text}\n")

    # What is on screen.

    def talking(self):
        return self.screen.has("Talk", exact=True)

    def at_base(self):
        front = self.screen.front()
        return any(t.form == "GameForm" for t in front) and self.screen.has("Menu", exact=True) and \
            not any(t.form == "SubForm" for t in front)

    # Playing.

    def play(self):
        goal = GOALS[self.args.goal]
        if self.args.resume:
            self.recall(self.args.resume)
            self.start()
        else:
            self.start("Accept and start")
            self.new_team()
        looks_since_race = 0
        races = self.progress.races
        while goal not in self.progress.won:
            if self.progress.races > self.args.most_races:
                raise Stuck(f"no {goal} after {self.progress.races} races; won {', '.join(self.progress.won)}")
            looks_since_race = 0 if self.progress.races != races else looks_since_race + 1
            races = self.progress.races
            if looks_since_race > LOOKS_BETWEEN_RACES:
                raise Stuck("no race was run for a long while:\n" + "\n".join(t.text for t in self.screen.texts))
            self.step()
        self.game.quit()
        self.report()

    def new_team(self):
        self.tap("Accept and start")
        self.look("wait 140", "key enter")
        self.tap("Team name")
        self.look(f'type "{TEAM_NAME}"', "key enter")
        self.tap("Next")
        self.tap("Start the game")
        self.until_shown(f"Welcome to {TEAM_NAME}")

    def until_shown(self, text):
        self.look(f'until "{text}" {TITLE_FRAMES}')

    def step(self):
        if self.talking():
            self.hear()
            self.enter()
        elif self.at_base():
            self.at_base_step()
        elif not self.decide():
            self.wait_or_press()

    def hear(self):
        """Keeps track of what the team's people say."""
        placed = next((PLACED.search(t.text) for t in self.screen.front() if PLACED.search(t.text)), None)
        if placed and self.racing:
            place = int(placed.group(1))
            runs, wins, best = self.record.get(self.racing, (0, 0, 99))
            self.record[self.racing] = (runs + 1, wins + (place == 1), min(best, place))
            self.progress.races += 1
            self.progress.run_races += 1
            self.repair_tried = False
            self.empty_tanks = 0
            self.fuel_due = True
            self.data_due = True
            if self.progress.races % RACES_BETWEEN_FITTINGS == 0:
                self.fitting_due = True
            if self.progress.races % RACES_BETWEEN_TRAININGS == 0:
                self.training_due = True
            if self.progress.races % RACES_BETWEEN_MODEL_LOOKS == 0:
                self.model_look_due = True
            if self.progress.races % RACES_BETWEEN_TUNINGS == 0:
                self.tune_due = True
            if self.progress.races % RACES_BETWEEN_SCIENCE == 0:
                self.science_due = True
            self.research_due = bool(self.lab_built)
            if self.progress.races % RACES_BETWEEN_PART_BUYS == RACES_BETWEEN_PART_BUYS // 2:
                self.parts_due = True
            self.note(f"{self.racing}: place {place}")
            self.racing = None
        champions = next((CHAMPIONS.search(t.text) for t in self.screen.front() if CHAMPIONS.search(t.text)), None)
        if champions:
            self.won(champions.group(1))
        if self.screen.has("put it by the path"):
            self.pump_due = True
        if self.screen.has("No path leads to that Fuel Pump"):
            self.note("the fuel pump has no path to it")
        if self.screen.has("is finished!") and self.building:
            self.cars += 1
            self.building = False
            self.note("a car is finished")
            self.car_finished()

    def car_finished(self):
        if self.old_cars:
            self.selling = True
            self.fitting_due = True

    def won(self, name):
        days = self.progress.days()
        self.progress.won[name] = (self.progress.races, days)
        self.note(f"CHAMPIONS of {name}: {self.progress.races} races, day {days:.2f}")
        self.look(f"wait {SHOT_SETTLE_FRAMES}")
        self.shot(name)

    def shot(self, name):
        """With --shots, a picture of the screen, named after what it shows."""
        if self.args.shots is None:
            return
        self.args.shots.mkdir(parents=True, exist_ok=True)
        file = self.args.shots / (re.sub(r"[^a-z0-9]+", "_", name.lower()).strip("_") + ".png")
        self.look(f"shot {file}")

    def wait_or_press(self):
        if self.still >= STILL_LOOKS_BEFORE_STUCK:
            raise Stuck("the screen stood still:\n" + "\n".join(t.text for t in self.screen.texts))
        if self.still >= STILL_LOOKS_BEFORE_ENTER and self.screen.has("Close", exact=True):
            self.tap("Close")
        elif self.still >= STILL_LOOKS_BEFORE_ESCAPE and self.still % 2:
            self.look("key escape")
        elif self.still >= STILL_LOOKS_BEFORE_ENTER:
            self.enter()
        else:
            self.look()

    def decide(self):
        """Acts on a screen that asks for a choice; False when there is nothing to choose."""
        for title, act in self.choices():
            if self.screen.has(title):
                return act() is not False
        return False

    def choices(self):
        return [
            *((question, self.decline_medals) for question in MEDAL_QUESTIONS),
            ("Choose a Model", self.choose_model),
            ("Crew to build", self.give_to_crew),
            ("Who designs the body", lambda: self.tap("Start design")),
            ("No car has been chosen", self.no_car),
            ("Medals short", self.short_of_medals),
            *((shop, self.leave_shop) for shop in SHOPS),
            ("Sell belongings", self.leave_shop),
            ("Potential", self.car_page),
            ("Crew - ", self.crew_page),
            ("Training 1/", self.train),
            ("Build a new car", self.in_garage),
            ("Race Entry", self.enter_race),
            ("Grand Prix Entry", self.enter_series),
            ("Set off", self.set_off),
            ("Races (", self.choose_race),
            ("New Licence", self.licence),
            ("With too little fuel", self.race_without_fuel),
            ("You have no fuel", self.out_of_fuel),
            ("Message", self.answer),
        ]

    def at_base_step(self):
        money = next((t.text for t in self.screen.front() if t.form == "GameForm" and t.text.endswith("Ｇ")), None)
        if money:
            self.money = int(re.sub(r"\D", "", money) or 0)
        if self.progress.run_races >= RACES_PER_RUN:
            self.restart()
            self.collect_fuel()
        elif self.pump_due and not self.pump_built:
            self.build_pump()
        elif self.sweep_due and self.pump_built:
            self.sweep_due = False
            self.collect_fuel(sweep=True)
        elif self.fuel_due and self.fuel_place:
            self.fuel_due = False
            self.collect_fuel()
        elif self.upgrade_due and (self.pump_body or self.fuel_place):
            self.upgrade_fuel()
        elif self.need_repair or self.fitting_due or self.selling or (not self.cars and not self.building) or \
                (self.model_look_due and not self.building):
            self.look(f"tap {GARAGE_PLACE[0]} {GARAGE_PLACE[1]}")
        elif self.training_due:
            self.look(f"tap {CREWS_PLACE[0]} {CREWS_PLACE[1]}")
        elif self.science_due and not self.building:
            self.science()
        elif self.research_due and not self.building:
            self.research_style()
        elif self.data_due and self.shed_place:
            self.see_to_data()
        elif self.parts_due and self.cars and not self.building:
            self.shop_parts()
        elif self.tune_due and self.cars and self.model and not self.building and not self.model_look_due:
            self.tune()
        elif self.cars:
            self.tap("Race")
        else:
            self.advance(IDLE_ADVANCE)

    # The garage.

    def garage_cars(self):
        return [t for t in self.screen.front() if t.form == "SubForm" and t.text not in GARAGE_LABELS
                and "/" not in t.text and "%" not in t.text]

    def in_garage(self):
        cars = self.garage_cars()
        if self.selling:
            old = [t for t in cars if t.text in self.old_cars]
            if old:
                return self.sell_car(old[0].text)
            self.selling = False
            self.old_cars = []
        if self.replacing and not self.building:
            self.model_look_due = False
            self.old_cars = [t.text for t in cars]
            return self.build_car()
        if self.need_repair or self.fitting_due:
            # A car that is still being built stands in the list after the one that races.
            new = cars if self.building else [t for t in cars if t.text not in self.old_cars] + cars
            if new:
                self.tap(new[0].text)
                return self.tap(new[0].text)
            self.note("no car to look after in the garage: " + " | ".join(t.text for t in self.screen.front()))
            self.need_repair = self.fitting_due = False
        if self.model_look_due and self.cars and not self.building:
            self.model_look_due = False
            self.old_cars = [t.text for t in cars]
            return self.build_car()
        if self.cars or self.building:
            return self.back()
        self.build_car()

    def build_car(self):
        self.tap("Build a new car")
        if self.screen.has("Build a new car"):
            self.tap("Build a new car")

    def sell_car(self, name):
        """Opens the old car's page and sells it for the price that the page shows; its parts go back to the store."""
        self.tap(name)
        self.tap(name)
        price = [t for t in self.screen.front() if t.form == "SubForm" and t.text.endswith("Ｇ")]
        if not self.screen.has("Potential") or not price:
            self.selling = False
            return self.leave_to_base()
        self.tap(price[-1].text)
        if self.screen.has("sell it for") or self.screen.has("Sell "):
            self.note(f"selling the {name}")
            self.tap("Yes")
            while self.talking():
                self.enter()
            self.old_cars.remove(name)
        else:
            self.selling = False
        return self.leave_to_base()

    # The crew.

    def crew_page(self):
        work = [t.text for t in self.screen.front() if CREW_AT_WORK.match(t.text)]
        if self.building and self.cars and not any(w.startswith(("Building", "Designing")) for w in work):
            # The word that the car was finished may come while a race plays; the crew's card tells all the same.
            self.cars += 1
            self.building = False
            self.note("the crew has finished the new car")
            self.car_finished()
        if self.training_due and self.screen.has("Train", exact=True):
            self.trainings = 0
            return self.tap("Train")
        self.training_due = False
        return self.back()

    def train(self):
        """Trains while there is energy for it, taking the exercises in turn, as the coach advises."""
        energy, cost = self.energy()
        if not self.training_due or self.trainings >= MOST_TRAININGS or energy < cost:
            self.training_due = False
            self.back()
            return self.leave_to_base()
        exercise = TRAININGS[self.progress.trainings % len(TRAININGS)]
        if not self.screen.has(exercise, exact=True):
            self.training_due = False
            return self.back()
        price = self.exercise_price(exercise)
        if price * (1 + TRAINING_RESERVE) > self.spare():
            # Training costs more each time, and a team that wins little cannot keep it up: the driver earns instead,
            # with the energy that the exercises would have taken.
            if self.screen.has(ODD_JOBS, exact=True):
                self.trainings += 1
                self.note(f"too dear to train: {ODD_JOBS} (energy {energy}, {self.money:,} G)")
                return self.tap(ODD_JOBS)
            self.training_due = False
            self.back()
            return self.leave_to_base()
        self.progress.trainings += 1
        self.trainings += 1
        self.note(f"training: {exercise} (energy {energy}, {self.money:,} G)")
        # The money that the base shows again only once the player is back there.
        self.money -= price
        return self.tap(exercise)

    def spare(self):
        """The money that the player may spend on the team: what it has beyond a licence fee that it saves for."""
        return max(self.money - self.licence_fee, 0)

    def exercise_price(self, exercise):
        """What the exercise costs, as its row of the training window shows it."""
        front = self.screen.front()
        row = next((t for t in front if t.text == exercise), None)
        price = row and next((t for t in front if abs(t.y - row.y) <= 2 and t.x > row.x and t.text.endswith("Ｇ")), None)
        return int(re.sub(r"\D", "", price.text) or 0) if price else 0

    def energy(self):
        """The crew member's energy, and what one exercise costs of it."""
        front = self.screen.front()
        label = next((t for t in front if t.text == "Energy"), None)
        same_row = [t for t in front if label and abs(t.y - label.y) <= 2 and t.x > label.x]
        energy = next((int(t.text) for t in same_row if t.text.isdigit()), 0)
        cost = next((-int(t.text) for t in same_row if re.fullmatch(r"-\d+", t.text)), 1)
        return energy, cost

    def leave_to_base(self):
        for _ in range(ESCAPES_TO_BASE):
            if self.at_base() or self.screen.has("Quit the game?") or "RaceForm" in self.screen.forms():
                return
            if self.screen.has("Close", exact=True):
                self.tap("Close")
            else:
                # A window without a way back, such as a present, closes with enter.
                self.look("key enter" if self.talking() or self.still else "key escape")

    def no_car(self):
        """Every car is wrecked or in the crew's hands: the player builds another in the garage in place of a wreck, or
        else waits while the crew mends the car. A round of a grand prix cannot wait for that: it withdraws."""
        self.tap("OK")
        if self.screen.has("Choose Racers") and self.chosen and not self.screen.has("Withdraw", exact=True):
            # A race of a class that the car is not in, or the car is a wreck: the player leaves the race until it
            # has run a few others, and looks at its car in the garage.
            self.note(f"no car of ours may enter {self.chosen}")
            self.no_car_for[self.chosen] = self.progress.races + RACES_BETWEEN_MODEL_LOOKS
            self.need_repair = True
            return self.leave_to_base()
        if self.screen.has("Withdraw", exact=True):
            self.note("withdrawing from the round, which has no car")
            self.tap("Withdraw")
            if self.screen.has("Yes", exact=True):
                self.tap("Yes")
            self.repair_tried = False
        self.leave_to_base()
        if self.repair_tried:
            self.note(f"waiting {REPAIR_WAIT} for the crew to mend the car")
            self.advance(REPAIR_WAIT)
        else:
            self.note("the car is wrecked")
            self.need_repair = True
            self.repair_tried = True

    def decline_medals(self):
        """A question that would spend medals is answered No, or left with escape where it has no such button."""
        if self.screen.has("You have no fuel"):
            return self.out_of_fuel()
        question = " ".join(t.text for t in self.screen.front() if t.form == "SubForm")
        self.note(f"declining: {question}")
        if self.screen.has("Not enough money"):
            # Short of money: the driver goes to the crews' room, where odd jobs pay when training is too dear.
            self.training_due = True
            self.trainings = 0
        if self.screen.has("No", exact=True):
            return self.tap("No")
        return self.look("key escape")

    def short_of_medals(self):
        """The player buys nothing: it goes without, and tries again after more races."""
        self.note("short of medals")
        self.training_due = False
        self.tap("Back")
        self.leave_to_base()

    def car_page(self):
        self.need_repair = False
        if self.screen.has("Wrecked"):
            # Only medals restore a wreck: the player builds another car instead, and sells the wreck.
            self.fitting_due = False
            if not self.building:
                self.note("the car is a wreck: building another")
                self.replacing = True
                return self.back()
            self.back()
            return self.leave_to_base()
        if self.fitting_due:
            self.fitting_due = False
            self.fit_parts()
        return self.back()

    def fit_parts(self):
        """Tries the parts in the store for each slot, and fits the one that makes the car fastest, where it beats the
        part that the slot holds."""
        for slot in range(PART_SLOTS):
            self.look(f"tap {FIRST_SLOT[0] + slot * SLOT_STEP} {FIRST_SLOT[1]}")
            if not self.screen.has("Change Parts"):
                self.leave_to("Potential")
                continue
            self.try_parts()
            self.leave_to("Potential")

    def try_parts(self):
        """A tap on a part shows the car with it; a second tap on the same part fits it. A slot that holds a part lists
        a row to remove it first, and the store's parts below."""
        front = [t for t in self.screen.front() if t.form == "SubForm"]
        rows = [t for t in front if t.x < PART_NAME_RIGHT and
                PART_ROW_Y - 2 <= t.y <= PART_ROW_Y + PART_ROW_STEP * (PART_ROWS - 1) + 2 and
                abs((t.y - PART_ROW_Y + 2) % PART_ROW_STEP - 2) <= 2 and t.text != "[Remove part]"]
        # The list holds only the parts that fit the slot: those of its type, or in a free slot those of any type but
        # the main ones. A free slot takes no type that the car has already, which the game says when it is fitted.
        before = self.car_specs()
        tried = []
        for row in rows:
            self.look(f"tap {row.x} {row.y}")
            tried.append((sum(self.car_specs()), -row.y, row))
        if not tried:
            return
        best, _, row = max(tried)
        # Tyres, brakes and the like lift what the parts window does not show: an empty slot takes the best part
        # that costs the car nothing, a full one only a part that makes the car faster.
        empty = not any(t.text == "[Remove part]" for t in front)
        if best < sum(before) or (best == sum(before) and not empty):
            return
        if row is not tried[-1][2]:
            self.look(f"tap {row.x} {row.y}")
        after = self.car_specs()
        self.look(f"tap {row.x} {row.y}")
        if self.screen.has("already fitted") or self.screen.has("is fitted already"):
            while self.screen.has("OK", exact=True):
                self.tap("OK")
            return
        self.note(f"fitting {row.text}: {before} to {after}")

    def car_specs(self):
        """Speed, acceleration and turning as the parts window shows them."""
        front = self.screen.front()
        specs = []
        for label in ("Speed", "Accel.", "Turn"):
            name = next((t for t in front if t.text == label and t.y < PART_ROW_Y), None)
            value = name and next((t for t in front if abs(t.y - name.y) <= 2 and t.x > name.x and
                                   t.text.isdigit()), None)
            specs.append(int(value.text) if value else 0)
        return specs

    def leave_to(self, text):
        """Goes back until the screen shows `text`."""
        for _ in range(ESCAPES_TO_BASE):
            if self.screen.has(text):
                return
            self.look("key escape")

    def shown_model(self):
        """The model that the list shows: its name, its body's speed, acceleration and turning together, its price."""
        front = [t for t in self.screen.front() if t.form == "SubForm"]
        names = [i for i, t in enumerate(front) if t.text == "Difficulty"]
        name = front[names[0] - 1].text if names and names[0] > 0 else None
        style = front[names[0] - 2].text if names and names[0] > 1 else None
        specs = 0
        for label in ("Speed", "Accel.", "Turn"):
            shown = next((t for t in front if t.text == label), None)
            value = shown and next((t for t in front if abs(t.y - shown.y) <= 2 and t.x > shown.x and
                                    t.text.isdigit()), None)
            specs += int(value.text) if value else 0
        item = self.model_item(name)
        price = int(re.sub(r"\D", "", item.text) or 0) if item else None
        return name, specs, price, self.road_marks(front), style

    @staticmethod
    def road_marks(front):
        """The model's mark for each road, as the window shows it beside the road's name."""
        marks = {}
        for road in ROADS:
            shown = next((t for t in front if t.text == road), None)
            mark = shown and next((t for t in front if abs(t.y - shown.y) <= 2 and t.x > shown.x and
                                   t.text in ROAD_MARKS), None)
            marks[road] = mark.text if mark else "○"
        return marks

    def suited(self, specs, marks):
        """A model's speed, acceleration and turning, weighed by its marks for the roads of the championship that the
        player is after, half by the average and half by the worst; on tarmac alone until it has one."""
        worth = [ROAD_MARKS[marks.get(road, "○")] for road in self.roads.get(self.target) or ["Tarmac"]]
        return round(specs * (sum(worth) / len(worth) + min(worth)) / 2)

    def model_item(self, name):
        """The price under a model's name in the list along the bottom, when the list shows that model."""
        front = [t for t in self.screen.front() if t.form == "SubForm"]
        for index, text in enumerate(front[:-1]):
            after = front[index + 1]
            if text.text == name and text.y > MODEL_LIST_TOP and after.text.endswith("Ｇ"):
                return after
        return None

    def decide_model(self, name):
        """Brings the model into the list along the bottom, marks it with one tap and decides on it with another."""
        for drag in MODEL_LIST_DRAGS:
            item = self.model_item(name)
            if item:
                if int(re.sub(r"\D", "", item.text) or 0) > self.money:
                    return False
                self.look(f"tap {item.x} {item.y}")
                if self.screen.has("Choose a Model") and self.model_item(name):
                    self.look(f"tap {item.x} {item.y}")
                return not self.screen.has("Choose a Model")
            self.look(f"drag {drag[0]} {drag[1]} {drag[2]} {drag[3]}")
        return False

    def choose_model(self):
        """Steps through the models and builds the best one that it can pay for, when it beats the car's body."""
        seen = []
        for _ in range(MODELS_TO_BROWSE):
            model = self.shown_model()
            if model in seen:
                break
            seen.append(model)
            self.look("key right")
        # The list along the bottom shows the prices of only the first few models; the rest are priced once the list
        # is dragged to them.
        styles = {name: style for name, _, _, _, style in seen}
        self.style_marks.update({style: marks for _, _, _, marks, style in seen if style})
        affordable = sorted(((self.suited(specs, marks), -index, name, specs, marks)
                             for index, (name, specs, price, marks, _) in enumerate(seen)
                             if price is None or price <= self.money), reverse=True)
        replacing, self.replacing = self.replacing, False
        # The car's own model shows its body as tuned so far, and its style.
        self.model_specs = next((specs for name, specs, _, _, _ in seen if name == self.model), self.model_specs)
        self.model_style = styles.get(self.model, self.model_style)
        ours = self.suited(self.model_specs, self.model_marks)
        if self.cars and not replacing:
            affordable = [model for model in affordable if model[0] >= ours + BETTER_MODEL_MARGIN]
        if not affordable and (not self.cars or replacing):
            name, specs, _, marks, _ = seen[-1]
            affordable = [(self.suited(specs, marks), -(len(seen) - 1), name, specs, marks)]
        chosen = next((model for model in affordable[:MODELS_TO_TRY] if self.decide_model(model[2])), None)
        if not chosen:
            if affordable:
                self.note(f"could not choose the {affordable[0][2]}")
            self.old_cars = []
            self.back()
            return self.leave_to_base()
        self.previous_model = (self.model, self.model_specs, self.model_marks)
        self.model, self.model_specs, self.model_marks = chosen[2], chosen[3], chosen[4]
        self.previous_style, self.model_style = self.model_style, styles.get(self.model)
        self.building = True
        roads = ", ".join(self.roads.get(self.target) or ["Tarmac"])
        self.note(f"building a car: {self.model} ({self.model_specs}, {chosen[0]} on {roads})")

    def back(self):
        return self.tap("Back")

    def give_to_crew(self):
        """The crew builds the chosen model, unless it is busy, tuning a body: the player then keeps its car, and looks
        at the models again at the next look."""
        self.tap("Give it to this crew")
        if not self.screen.has(CREW_BUSY):
            return
        self.note(f"the crew is busy: not building the {self.model}")
        self.model, self.model_specs, self.model_marks = self.previous_model
        self.model_style = self.previous_style
        self.building = False
        self.old_cars = []
        while self.talking():
            self.enter()
        self.leave_to_base()

    def tune(self):
        """Menu, Research, and the last subject of the list, Improve a Model: the crew tunes the body of the car a step
        further, for research data. What it cannot pay for, or a crew that is busy, it leaves for next time."""
        self.tune_due = False
        self.tap("Menu")
        if self.screen.has("Research", exact=True):
            self.tap("Research")
            self.look("key up")
        if not self.screen.has("Improve a model"):
            return self.leave_to_base()
        self.look("key enter")
        spec = TUNED_SPECS[self.tunings % len(TUNED_SPECS)]
        for _ in range(TUNE_STEPS):
            if self.screen.has(CREW_BUSY):
                break
            if self.talking():
                self.enter()
            elif self.screen.has("is improving it"):
                break
            elif self.screen.has("Start tuning", exact=True):
                self.tap("Start tuning")
                if self.screen.has(CREW_BUSY):
                    break
                self.tunings += 1
                self.note(f"tuning the {self.model}: {spec}")
                break
            elif self.screen.has("Tap to start the work"):
                label = min((t for t in self.screen.front() if t.text == spec and t.x < TUNE_LABEL_LEFT),
                            key=lambda t: t.y, default=None)
                if not label:
                    break
                self.look(f"tap {label.x} {label.y}")
                if self.screen.has("Tap to start the work") and not self.talking():
                    # Tuned all the way, or short of data: the next spec's turn comes next time.
                    self.tunings += 1
                    break
            elif self.screen.has("Improve a Model"):
                row = next((t for t in self.screen.front() if t.form == "SubForm" and
                            (t.text == self.model or self.model.startswith(t.text + " "))), None)
                if not row:
                    break
                self.look(f"tap {row.x} {row.y}")
            else:
                break
        while self.talking():
            self.enter()
        self.leave_to_base()

    # Races.

    def choose_race(self):
        licence = self.screen.find("Take a new licence")
        if licence and self.progress.races >= self.licence_tried_at + RACES_BETWEEN_LICENCE_TRIES:
            self.licence_tried_at = self.progress.races
            self.note("trying for a licence")
            self.chosen = "licence"
            return self.open_row(licence[0])
        series = [t for t in self.screen.find("GP (") if t.text != "GP (0)"]
        if series and not self.screen.has("Purse") and self.series_open < 1:
            self.series_open += 1
            self.tap(series[0].text)
            return
        rows = self.race_rows()
        if self.screen.has("Purse"):
            self.series_open = 0
            unwon = [row for row in rows if row.text not in self.progress.won]
            if unwon:
                return self.open_row(unwon[0])
            return self.tap(self.screen.find("Races (")[0].text)
        self.series_open = 0
        # While its grand prix is under way, its tab bears its name: the player keeps the fuel for the next round, and
        # waits for it.
        under_way = self.series_name and self.series_name not in self.progress.won and \
            any(t.text == self.series_name and t.form == "SubForm" for t in self.screen.front())
        if not rows or under_way:
            self.advance(IDLE_ADVANCE)
            return self.back()
        open_to_car = [row for row in rows if self.progress.races >= self.no_car_for.get(row.text, -1)]
        if not open_to_car:
            # Only races that its car may not enter show: the player comes back later, when a round of its grand prix
            # may be due, and after a few such waits it tries them all again.
            self.waits_for_class += 1
            if self.waits_for_class > WAITS_FOR_CLASS:
                self.waits_for_class = 0
                self.no_car_for.clear()
            self.advance(IDLE_ADVANCE)
            return self.back()
        self.open_row(min(open_to_car, key=self.race_interest))

    def licence(self):
        """Takes the exam when the team can pay the fee; else it goes back and saves up, and tries again later."""
        front = [t for t in self.screen.front() if t.form == "SubForm"]
        label = next((index for index, t in enumerate(front) if t.text == "Fee"), None)
        fee = next((t.text for t in front[label + 1:] if t.text.endswith("Ｇ")), None) if label is not None else None
        fee = int(re.sub(r"\D", "", fee) or 0) if fee else 0
        if fee > self.money:
            name = front[1].text if len(front) > 1 else "licence"
            if fee != self.licence_fee:
                self.note(f"saving up for the {name}: {fee:,} G")
            self.licence_fee = fee
            self.licence_tried_at = self.progress.races
            self.back()
            return self.leave_to_base()
        self.licence_fee = 0
        if self.screen.has("Take the exam", exact=True):
            return self.tap("Take the exam")
        return self.enter()

    def race_interest(self, row):
        """Smaller is keener: untried races first, then those not yet won, then the least run."""
        runs, wins, best = self.record.get(row.text, (0, 0, 99))
        return (runs > 0, wins > 0, best, runs, row.y)

    def open_row(self, row):
        """A row's name lies at its top; the middle of the row is a little lower."""
        self.chosen = row.text
        self.look(f"tap {row.x} {row.y + ROW_TAP_DROP}")

    def race_rows(self):
        """The rows of the list: a name at the left with its purse on the right at about the same height."""
        front = [t for t in self.screen.front() if t.form == "SubForm"]
        purses = [t for t in front if t.text.endswith("Ｇ") and t.x > 300]
        labels = {"Purse", "Prize", "Record"}
        return [t for t in front if t.x < 250 and t.text not in labels and any(0 <= p.y - t.y <= 14 for p in purses)]

    def enter_series(self):
        if self.screen.has("Enter the grand prix"):
            self.series_name = self.chosen
            roads = [t.text for t in self.screen.front() if t.form == "SubForm" and t.text in ROADS]
            if roads and self.chosen not in self.progress.won:
                self.roads[self.chosen] = roads
                if self.target != self.chosen:
                    self.target = self.chosen
                    self.note(f"setting sights on {self.chosen}: {', '.join(roads)}")
                    self.model_look_due = True
            return self.tap("Enter the grand prix")
        return self.back()

    def set_off(self):
        # A round of a grand prix is called as such; its result counts for the grand prix last entered.
        rounds = self.screen.find("Off to Round") + self.screen.find("Off to Final round")
        self.racing = self.series_name if rounds and self.series_name else self.chosen
        self.tap("Set off")

    def race_without_fuel(self):
        """With the tank low the car races slower, but it races; the player puts up a pump for next time."""
        self.note("racing with too little fuel")
        self.pump_due = True
        self.fuel_due = True
        self.upgrade_due = True
        return self.tap("Race anyway")

    def out_of_fuel(self):
        """The player buys nothing: it goes back to the base to put up a pump or collect from it, and waits."""
        self.note("out of fuel")
        self.pump_due = True
        self.upgrade_due = True
        self.tap("No")
        if self.screen.has("Withdraw", exact=True):
            self.note("withdrawing from the round, which cannot wait for fuel")
            self.tap("Withdraw")
            if self.screen.has("Yes", exact=True):
                self.tap("Yes")
        self.leave_to_base()
        self.empty_tanks += 1
        if self.empty_tanks >= EMPTY_TANKS_BEFORE_SWEEP:
            self.empty_tanks = 0
            self.advance(FUEL_WAIT)
            self.collect_fuel(sweep=True)
        for _ in range(FUEL_WAITS):
            self.advance(FUEL_WAIT)
            self.collect_fuel()

    # The shops.

    def open_shop(self, shop):
        """Opens one of the shops from the base, past its keeper's greeting. The panel of shops holds fewer buttons
        early on, so each of its places is tried until the window bears the shop's name."""
        for place in [SHOPS[shop]] + [other for other in SHOPS.values() if other != SHOPS[shop]]:
            self.leave_shop()
            if not self.at_base():
                return False
            self.look(f"tap {SHOP_TAB[0]} {SHOP_TAB[1]}")
            self.look(f"tap {place[0]} {place[1]}")
            while self.talking():
                self.enter()
            if self.screen.has(shop, exact=True):
                return True
        self.leave_shop()
        return False

    def goods(self):
        """The rows that the shop's list shows: each name with its price in money, or None where it is in medals."""
        front = [t for t in self.screen.front() if t.form == "SubForm"]
        rows = []
        for name in front:
            if name.x >= GOODS_NAME_RIGHT or not GOODS_TOP <= name.y <= GOODS_BOTTOM or name.text == "Sell belongings":
                continue
            price = next((t for t in front if t.text.endswith("Ｇ") and abs(t.y - name.y) <= 2 and t.x > 300), None)
            rows.append((name, int(re.sub(r"\D", "", price.text) or 0) if price else None))
        return rows

    def shop_key(self):
        return tuple(t.text for t in self.screen.front() if t.form == "SubForm")

    def find_goods(self, name):
        """Steps down the shop's list, and then up, until it shows the goods; their row and price, or None."""
        for key in ("down", "up"):
            ended = self.list_end()
            for _ in range(GOODS_SCROLLS):
                row = next(((t, price) for t, price in self.goods() if t.text == name), None)
                if row:
                    return row
                self.look(f"key {key}")
                if ended():
                    break
        return None

    def list_end(self):
        """A test for the end of the shop's list, called after each press: the list stands still for a few presses,
        or comes round to what it showed before (the selection wraps round). Two goods in a row may look alike."""
        seen, last, unchanged = {self.shop_key()}, [self.shop_key(), 0], [0]

        def ended():
            shown = self.shop_key()
            unchanged[0] = unchanged[0] + 1 if shown == last[0] else 0
            came_round = shown in seen and shown != last[0]
            seen.add(shown)
            last[0] = shown
            return came_round or unchanged[0] >= GOODS_END_PRESSES
        return ended

    def all_goods(self):
        """Steps through the whole list: each of the goods' price, and how many the team owns."""
        seen = {}
        ended = self.list_end()
        for _ in range(GOODS_SCROLLS * 2):
            front = self.screen.front()
            for row, price in self.goods():
                owned = next((t.text for t in front if abs(t.y - row.y) <= 2 and t.x > row.x and t.text.isdigit()), "0")
                seen[row.text] = (price, int(owned))
            self.look("key down")
            if ended():
                break
        return seen

    def shop_parts(self):
        """Buys the dearest parts that the team has none of, while each costs a small share of the money, and has the
        car's parts looked over: those that make it faster are fitted."""
        self.parts_due = False
        if self.spare() < PART_SHARE * CHEAPEST_PART or not self.open_shop("Car Shop"):
            return self.leave_shop()
        wanted = sorted(((price, name) for name, (price, owned) in self.all_goods().items()
                         if price and not owned and name not in self.parts_bought and
                         price * PART_SHARE <= self.spare()), reverse=True)[:PARTS_PER_VISIT]
        for price, name in wanted:
            if not self.buy(name, self.spare() // PART_SHARE):
                break
            self.parts_bought.add(name)
            self.money -= price
            self.fitting_due = True
            self.note(f"bought a {name} for {price:,} G")
        self.leave_shop()

    def leave_shop(self):
        """Goes back to the base with the shop's Back button: enter would buy what the list has marked."""
        for _ in range(ESCAPES_TO_BASE):
            if self.at_base():
                return
            if self.talking():
                self.enter()
            elif self.screen.has("Quit the game?"):
                self.tap("No")
            elif self.screen.has("OK", exact=True):
                self.tap("OK")
            elif self.screen.has("Close", exact=True):
                # The panel of shops, open over the base.
                self.tap("Close")
            elif self.screen.has("Back", exact=True):
                self.tap("Back")
            else:
                self.look("key escape")

    def buy(self, name, most=None):
        """Buys one of the goods where the shop has it and it costs at most `most`: a tap marks the row and another
        buys it. True when it was bought."""
        found = self.find_goods(name)
        if not found or (most is not None and found[1] is not None and found[1] > most):
            return False
        row = found[0]
        self.look(f"tap {row.x} {row.y}")
        found = next(((t, price) for t, price in self.goods() if t.text == name), None)
        if not found:
            return False
        shown = self.shop_key()
        self.look(f"tap {found[0].x} {found[0].y}")
        if any(self.screen.has(short) for short in MEDALS_SHORT) or self.screen.has("can't afford"):
            for _ in range(ESCAPES_TO_BASE):
                if self.screen.has(name):
                    break
                self.tap("OK") if self.screen.has("OK", exact=True) else self.tap("Back")
            return False
        bought = self.shop_key() != shown or self.talking()
        while self.talking() or self.screen.has("New Facility"):
            self.enter()
        return bought

    # The laboratory.

    def science(self):
        """Buys and builds a Laboratory once it has the money, then feeds it bananas bought with medals and has it
        raise the technology of its car's style, which makes the style's cars better and brings its bigger bodies."""
        self.science_due = False
        if self.spare() >= FUEL_UPGRADE_MONEY and self.pump_built:
            # A rich team does not wait for the fuel to run short before it upgrades the tank or the pump.
            self.upgrade_due = True
        if not self.shed_built and self.spare() >= DATA_SHED_MONEY:
            self.build_data_shed()
        if not self.lab_built:
            if self.spare() < LABORATORY_MONEY:
                return
            if not self.lab_bought and self.open_shop("Item Shop"):
                self.lab_bought = self.buy("Laboratory", self.money // 2)
                if self.lab_bought:
                    self.note("bought a Laboratory")
                self.leave_shop()
            if self.lab_bought and self.minutes_to_round() < QUIET_MINUTES:
                # Word of the round would interrupt the placing: the player waits for a quiet moment.
                return
            if self.lab_bought:
                self.lab_built = self.build_facility("Laboratory", LAB_GOALS)
                if self.lab_built:
                    self.note(f"the Laboratory stands at {self.lab_built}")
            return
        self.research_style()

    def research_style(self):
        """When the laboratory is idle: upgrades it where its level holds the technology back, or else buys bananas
        and has it raise the technology of the style that suits the championship."""
        self.research_due = False
        if self.lab_busy() or self.progress.races < self.bananas_short_at + RACES_BETWEEN_SCIENCE:
            # Busy, or short of bananas: it waits for more medals.
            return
        if self.lab_upgrade_due:
            if self.progress.days() >= self.builders_free_on:
                self.upgrade_lab()
            if self.lab_upgrade_due:
                return
        style = self.style_for_target()
        if not style:
            return
        if self.open_shop("Treasure Shop"):
            bought = 0
            while bought < BANANAS_PER_VISIT and self.buy("Banana"):
                bought += 1
            if bought:
                self.note(f"bought {bought} bananas")
        self.leave_shop()
        self.research(f"{style} Tech")

    def build_data_shed(self):
        """Buys a Data Shed in the item shop, and builds it beside the path in a quiet moment."""
        if not self.shed_bought and self.open_shop("Item Shop"):
            self.shed_bought = self.buy("Data Shed", self.spare() // 2)
            if self.shed_bought:
                self.note("bought a Data Shed")
            self.leave_shop()
        if not self.shed_bought or self.minutes_to_round() < QUIET_MINUTES:
            return
        self.built_held = None
        self.shed_built = self.build_facility("Data Shed", SHED_GOALS)
        if self.shed_built:
            self.note(f"the Data Shed stands at {self.shed_built}")
            # The facility is at the place where it was let go, while the view stays as it is.
            self.shed_place = self.built_held
            self.data_due = True

    def see_to_data(self):
        """Touches the Data Shed where its card last opened: collects its research data, and upgrades it when the
        builders are free. The base's view moves between the starts of the game: where the touch finds no shed, the
        player waits until the touches that look for the pump's balloon open its card again."""
        self.data_due = False
        place = self.shed_place
        self.leave_to_base()
        if not place or not self.at_base():
            return
        self.look(f"tap {place[0]} {place[1]}")
        if not self.card_of("Data Shed") and self.at_base():
            # A touch on a facility that holds something collects it, and only a touch on an empty one opens its
            # card: a second touch, once the game takes one again, tells whether the first collected from the shed.
            self.look(f"wait {CROP_FRAMES}", f"tap {place[0]} {place[1]}")
        if self.card_of("Data Shed"):
            self.collect_data()
        else:
            self.note("the Data Shed was not where its card last opened")
            self.shed_place = None
        while self.talking():
            self.enter()
        self.leave_to_base()
        if self.at_base():
            self.look(*HOLD_VIEW)

    def collect_data(self):
        """On the Data Shed's card: collects what it holds, and upgrades it when the builders are free."""
        if self.screen.has("Collect", exact=True):
            self.tap("Collect")
        if self.progress.days() >= self.builders_free_on and self.card_of("Data Shed") and \
                self.upgrade_minutes() <= SHED_UPGRADE_MINUTES:
            self.upgrade_wanted, self.upgraded = "Data Shed", False
            self.upgrade_shown()
            if self.upgraded:
                self.builders_free_on = self.progress.days() + UPGRADE_DAYS
            self.upgrade_wanted = None

    def upgrade_minutes(self):
        """How long the upgrade that a facility's card offers takes, in minutes; many when the card shows none."""
        front = [t for t in self.screen.front() if t.form == "SubForm"]
        upgrade = next((index for index, t in enumerate(front) if t.text == "Upgrade!"), None)
        shown = front[upgrade + 1].text if upgrade is not None and upgrade + 1 < len(front) else ""
        taken = UPGRADE_TIME.fullmatch(shown)
        if not taken or not any(taken.groups()):
            return 24 * 60
        days, hours, minutes = (int(part or 0) for part in taken.groups())
        return (days * 24 + hours) * 60 + minutes

    def lab_busy(self):
        """True while the base shows the laboratory's research running: the technology list's rows then stand still."""
        shown = [t for t in self.screen.texts if t.form == "GameForm"]
        # A present's timer stands under its word "Lost in"; the laboratory's alone.
        return any(re.fullmatch(r"\d+d( \d+h)?|\d+h( \d+m)?", t.text) and
                   not any(u.text == "Lost in" and abs(u.x - t.x) <= 4 and 0 < t.y - u.y <= 20 for u in shown)
                   for t in shown)

    def upgrade_lab(self):
        """Touches the laboratory where its card last opened, or else the base all over, and upgrades it."""
        self.upgrade_wanted, self.upgraded = "laboratory", False
        for place in ([self.lab_place] if self.lab_place else []) + FUEL_SWEEP:
            self.leave_to_base()
            if not self.at_base():
                break
            self.look(f"tap {place[0]} {place[1]}")
            if self.card_of("Laboratory"):
                self.lab_place = place
                self.upgrade_shown()
                break
        if self.upgraded:
            self.lab_upgrade_due = False
            self.builders_free_on = self.progress.days() + UPGRADE_DAYS
        self.upgrade_wanted = None
        while self.talking():
            self.enter()
        self.leave_to_base()
        if self.at_base():
            self.look(*HOLD_VIEW)

    def minutes_to_round(self):
        """The minutes until the next round of a grand prix, as the base shows them; many when none is due."""
        front = self.screen.front()
        for index, text in enumerate(front[:-1]):
            if text.text in ROUND_DUE:
                due = re.fullmatch(r"(?:(\d+)h ?)?(?:(\d+)m)?(?: ?(\d+)s)?", front[index + 1].text)
                if due and any(due.groups()):
                    hours, minutes, seconds = (int(part or 0) for part in due.groups())
                    return hours * 60 + minutes + seconds / 60
        return 24 * 60

    def style_for_target(self):
        """The style whose marks best suit the roads of the championship that the player is after; its car's style
        while it knows no better."""
        if not self.style_marks or not self.roads.get(self.target):
            return self.model_style
        return max(sorted(self.style_marks), key=lambda style: (self.suited(100, self.style_marks[style]),
                                                                 style == self.model_style))

    def research(self, technology):
        """Menu, Office, Technology: the technology's row, its next level, and Start."""
        self.tap("Menu")
        self.tap("Office")
        self.tap("Technology")
        row = next((t for t in self.screen.front() if t.text == technology), None)
        if not self.screen.has("Advance which one?") or not row:
            return self.leave_to_base()
        self.look(f"tap {row.x} {row.y}")
        if not self.screen.has("Next Level"):
            self.look(f"tap {row.x} {row.y}")
        if not self.screen.has("Next Level") and not self.lab_busy():
            # The technology stands at the most that the laboratory's level allows: the laboratory is upgraded.
            self.lab_upgrade_due = True
        if self.screen.has("Next Level"):
            self.tap("Start")
            said = next((busy for busy in LAB_BUSY if self.screen.has(busy)), None)
            if said == BANANAS_SHORT:
                self.bananas_short_at = self.progress.races
            if not said and not self.screen.has("Next Level"):
                self.note(f"researching {technology}")
        while self.talking():
            self.enter()
        self.leave_to_base()

    # The fuel pump.

    def build_facility(self, name, goals=None):
        """Menu, Build, Works: the facility is dragged out of the workshop onto the lawn behind it, and beside the
        path where it must have one; the plot where it stands, or None."""
        self.tap("Menu")
        self.tap("Build")
        self.tap("Works")
        for _ in range(FACILITIES_TO_BROWSE):
            if self.screen.has(name, exact=True):
                break
            self.look("key right")
        if not self.screen.has(name, exact=True):
            self.leave_to_base()
            return None
        self.look("key enter")
        if self.screen.has("None left in stock"):
            # It stands already, though the last placing seemed to fail.
            self.note(f"the {name} stands already")
            self.leave_to_base()
            return "standing"
        if self.screen.has("Hut is busy"):
            self.note(f"the builders are busy: the {name} waits")
            self.leave_to_base()
            return None
        while self.talking():
            self.enter()
        self.pump_interrupted = False
        # A bigger facility may find no room on the lawn: it is tried all over the view.
        held = self.steer_pump_to_lawn(pump_plots() + FACILITY_PLOTS)
        if held and goals:
            held = self.steer_pump_to_path(held, goals)
        elif held:
            self.built_plot = self.plot_under()
            self.look("key enter")
        self.built_held = held
        self.leave_to_base()
        return held and self.built_plot

    def build_pump(self):
        """Menu, Build, Works; the pump is dragged out of the workshop onto the lawn behind it, and built."""
        self.note("putting up the fuel pump")
        self.tap("Menu")
        self.tap("Build")
        self.tap("Works")
        for _ in range(FACILITIES_TO_BROWSE):
            if self.screen.has("Fuel Pump", exact=True):
                break
            self.look("key right")
        if not self.screen.has("Fuel Pump", exact=True):
            self.pump_due = False
            return self.leave_to_base()
        self.look("key enter")
        while self.talking():
            self.enter()
        self.pump_interrupted = False
        held = self.steer_pump_to_lawn()
        if held:
            held = self.steer_pump_to_path(held)
        if held:
            self.pump_built = held
            self.note(f"the fuel pump stands at {self.built_plot}")
        # An interrupted placing is tried again at the next visit to the base.
        self.pump_due = self.pump_interrupted
        self.leave_to_base()
        # The base opens in the same view at every start: the player starts again to learn where the balloon shows.
        self.progress.run_races = RACES_PER_RUN

    def steer_pump_to_lawn(self, places=None):
        """Drags the held pump over the lawn, or the places given, until the game names a free plot under it."""
        held = PUMP_HELD
        if self.plot_under():
            # It is held over a free plot already: dragging it off would lose that.
            return held
        for place in places or pump_plots():
            self.look(f"drag {held[0]} {held[1]} {place[0]} {place[1]}")
            held = place
            if self.plot_under():
                return held
            if not self.placing():
                return None
        return None

    def placing(self):
        """False once something has interrupted the placing of the pump, such as word that a car is finished: further
        drags would move the base's view instead, and the pump would be looked for in the wrong place."""
        if self.screen.has("Rotate", exact=True) and not self.talking():
            return True
        self.note("the placing of the pump was interrupted")
        self.pump_interrupted = True
        return False

    def steer_pump_to_path(self, held, goals=PUMP_GOALS):
        """From a plot that the game named, steps the pump towards each plot beside the path in turn, going back to
        the last free plot whenever something is in the way, and builds on the first one that it reaches."""
        free = (held, self.plot_under())
        for goal in goals:
            held, plot = free
            for _ in range(PUMP_STEERS):
                if plot == goal:
                    self.look("key enter")
                    self.built_plot = plot
                    return held
                columns, rows = goal[0] - plot[0], goal[1] - plot[1]
                wanted = (held[0] + CELL_HALF_WIDTH * (columns - rows), held[1] + CELL_HALF_HEIGHT * (columns + rows))
                target = on_map(*wanted)
                if target != wanted and abs(target[0] - held[0]) + abs(target[1] - held[1]) < CELL_HALF_WIDTH:
                    # The goal lies beyond the view; a drag that hardly moves would be a tap, which builds here.
                    break
                self.look(f"drag {held[0]} {held[1]} {target[0]} {target[1]}")
                held, plot = target, self.plot_under()
                if not plot and not self.placing():
                    return None
                if not plot:
                    self.look(f"drag {held[0]} {held[1]} {free[0][0]} {free[0][1]}")
                    break
                free = (held, plot)
        return None

    def plot_under(self):
        """The plot that the game names for the held facility, when it is free."""
        shown = next((PLOT.search(t.text) for t in self.screen.find("Plot (")), None)
        return (int(shown.group(1)), int(shown.group(2))) if shown else None

    def collect_fuel(self, sweep=False):
        """Touches the pump's balloon where it was last found. Otherwise the player touches the base all over: the
        balloon shows no text, but the pump's card names it, and the balloon floats above it. A window that a touch
        opens is closed again."""
        if not self.pump_built:
            return
        if self.fuel_place and not sweep:
            self.leave_to_base()
            if self.at_base():
                self.touch_for_fuel(self.fuel_place)
            return self.leave_to_base()
        if sweep:
            self.note("looking for the pump's balloon")
        for drag in [None] + VIEW_SEARCH_DRAGS:
            if drag:
                # The base may have opened where the pump is out of sight: the view is dragged about the base.
                self.look(f"drag {drag[0]} {drag[1]} {drag[2]} {drag[3]}")
            for place in FUEL_SWEEP:
                if not self.at_base():
                    self.leave_to_base()
                if not self.at_base():
                    return
                found = self.touch_for_fuel(place, twice=True)
                if found:
                    self.fuel_place = found
                    self.note(f"the pump's balloon was at {found}")
                    self.touch_for_fuel(found)
                    return self.leave_to_base()
        self.leave_to_base()

    def touch_for_fuel(self, place, twice=False):
        """Touches a place, and returns where the balloon is when the touch found the pump; `twice` touches again where
        the first touch opened nothing."""
        # A toast stays a while: what an earlier touch made the game say is no sign that this one found the pump.
        said = [sign for sign in PUMP_SIGNS if self.screen.has(sign)]
        self.look(f"tap {place[0]} {place[1]}")
        if twice and self.at_base() and not self.screen.has(TANK_FULL):
            # A touch on a pump that holds fuel collects it without a word while the tank has room, and only a touch
            # on an empty one opens its card: a second touch tells whether the first found the pump.
            self.look(f"wait {CROP_FRAMES}", f"tap {place[0]} {place[1]}")
        found = None
        if TANK_FULL not in said and self.screen.has(TANK_FULL):
            self.tank_full = True
        if any(self.screen.has(sign) and sign not in said for sign in PUMP_SIGNS):
            found = place
        elif self.card_of("Fuel Pump"):
            # The pump's card collects what the pump holds, though it has not filled up enough to show its balloon.
            self.pump_body = place
            if self.screen.has("Collect", exact=True):
                self.tap("Collect")
                found = place
            else:
                found = (place[0], max(place[1] - PUMP_BALLOON_RISE, MAP_AREA[1]))
            if self.upgrade_wanted == "fuel pump" and self.card_of("Fuel Pump"):
                self.card_seen = True
                self.upgrade_shown()
        elif self.card_of("Data Shed") and place != self.fuel_place:
            # Where the Data Shed stands in this view, for its next visit.
            self.shed_place = place
        elif (self.card_of("Laboratory") or self.card_of("Data Shed")) and place == self.fuel_place:
            # A building stands where the balloon was touched: the balloon is looked for again.
            self.note("a building covers the pump's balloon")
            self.fuel_place = None
            self.sweep_due = True
        elif self.card_of("Fuel Tank"):
            self.tank_place = place
            if self.upgrade_wanted == "fuel tank":
                self.card_seen = True
                self.upgrade_shown()
        while self.talking():
            self.enter()
        if not self.at_base():
            self.leave_to_base()
        if self.at_base():
            self.look(*HOLD_VIEW)
        return found

    def card_of(self, facility):
        """True when the card of that facility is open."""
        return any(t.form == "SubForm" and re.fullmatch(facility + r"( #\d+)?", t.text) for t in self.screen.front())

    def upgrade_fuel(self):
        """Upgrades the fuel tank when the pump has filled it, else the pump, one upgrade for each time that the fuel
        ran short. It touches them where their cards last opened, and else touches the base all over."""
        self.upgrade_due = False
        if self.progress.days() < self.builders_free_on:
            return
        order = ["fuel tank", "fuel pump"]
        for what in order if self.tank_full else reversed(order):
            self.upgrade_wanted, self.upgraded, self.card_seen = what, False, False
            known = self.tank_place if what == "fuel tank" else self.pump_body
            for place in ([known] if known else []) + FUEL_SWEEP:
                self.leave_to_base()
                if not self.at_base():
                    break
                self.touch_for_fuel(place)
                if self.card_seen:
                    break
            if self.upgraded:
                self.builders_free_on = self.progress.days() + UPGRADE_DAYS
                break
        self.upgrade_wanted = None
        self.leave_to_base()

    def upgrade_shown(self):
        """On a facility's card: starts its upgrade when the builders are free and it costs at most its share of the
        money."""
        front = [t for t in self.screen.front() if t.form == "SubForm"]
        upgrade = next((t for t in front if t.text == "Upgrade!"), None)
        price = upgrade and next((t for t in front if t.text.endswith("Ｇ") and 0 < t.y - upgrade.y <= 40), None)
        if not price or self.screen.has("is busy"):
            return
        cost = int(re.sub(r"\D", "", price.text) or 0)
        share = LAB_UPGRADE_SHARE if self.upgrade_wanted == "laboratory" else UPGRADE_SHARE
        if share * cost > self.spare():
            return
        self.tap("Upgrade!")
        if not self.screen.has("Start", exact=True):
            return
        self.tap("Start")
        self.note(f"upgrading the {self.upgrade_wanted} for {price.text}")
        self.money -= cost
        self.upgraded = True
        if self.upgrade_wanted == "fuel tank":
            self.tank_full = False

    def answer(self):
        if self.screen.has("Quit the game?"):
            return self.tap("No")
        question = " ".join(t.text for t in self.screen.front() if t.form == "SubForm")
        if not self.screen.has("Yes", exact=True):
            return False
        if self.screen.has(MOVE_OFFER) and self.screen.has("No", exact=True):
            self.note(f"declining: {question}")
            return self.tap("No")
        self.note(f"answering yes: {question}")
        next_round = ROUND_OFFER.search(question)
        if next_round:
            # The next round of a grand prix that is under way: its result counts for that grand prix.
            self.chosen = next_round.group(1)
        return self.tap("Yes")

    def dump(self):
        self.log.write("".join(f"  {t.x} {t.y} {t.text!r} {t.form}{' behind' if t.behind else ''}\n"
                               for t in self.screen.texts))

    def enter_race(self):
        self.tap("Enter")

    def report(self):
        for name, (races, days) in self.progress.won.items():
            print(f"{name}: won after {races} races, on day {days:.2f}")
        print(f"{self.progress.races} races, {self.progress.trainings} trainings, {self.progress.restarts} restarts, "
              f"{self.progress.days():.2f} days")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", type=Path)
    parser.add_argument("--goal", choices=sorted(GOALS), default="master")
    parser.add_argument("--work", type=Path, default=None, help="where the data folder and the log go")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--log", type=Path, default=None, help="the commands played, with notes")
    parser.add_argument("--shots", type=Path, default=None,
                        help="draws the screens and takes a picture at each championship won")
    parser.add_argument("--most-races", type=int, default=3000, help="a longer grind fails the run")
    parser.add_argument("--resume", type=Path, default=None,
                        help="goes on from the save and memory that an earlier run left in this work folder")
    args = parser.parse_args()
    args.program = args.program.resolve()
    args.shots = args.shots.resolve() if args.shots else None
    args.resume = args.resume.resolve() if args.resume else None
    work = (args.work or Path(tempfile.mkdtemp(prefix="career_play."))).resolve()
    if args.resume == work:
        parser.error("--resume needs another work folder than its own")
    shutil.rmtree(work / "save", ignore_errors=True)
    work.mkdir(parents=True, exist_ok=True)
    player = Player(args, work)
    started = time.monotonic()
    try:
        player.play()
    except Stuck as stuck:
        print(f"STUCK: {stuck}", file=sys.stderr)
        player.report()
        return 1
    print(f"played in {time.monotonic() - started:.0f}s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
