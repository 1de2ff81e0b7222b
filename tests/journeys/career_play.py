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

What the player does in each place is in the modules of `career/` beside this file, and the rules by which it plays,
each with its reason, in `career/rules.py`.
"""

import argparse
import pickle
import re
import shutil
import sys
import tempfile
import time
from datetime import timedelta
from pathlib import Path

from career.garage import Garage
from career.crew import Crew
from career.races import Races
from career.science import Science
from career.fuel import Fuel
from career.game import Game, Progress, Stuck
from career.rules import (
    BROKEN_CAR,
    CHAMPIONS,
    CREWS_PLACE,
    ESCAPES_TO_BASE,
    FORGOTTEN,
    FRAMES_PER_SECOND,
    GARAGE_PLACE,
    GOALS,
    IDLE_ADVANCE,
    LOOKS_BETWEEN_RACES,
    LOOK_FRAMES,
    MEDAL_QUESTIONS,
    MEMORY,
    MOVE_OFFER,
    PLACED,
    RACES_BETWEEN_FITTINGS,
    RACES_BETWEEN_LICENCE_TRIES,
    RACES_BETWEEN_MODEL_LOOKS,
    RACES_BETWEEN_PART_BUYS,
    RACES_BETWEEN_SCIENCE,
    RACES_BETWEEN_TRAININGS,
    RACES_BETWEEN_TUNINGS,
    RACES_FOR_PACE,
    RACES_PER_RUN,
    RESULTS,
    ROUND_OFFER,
    ROUND_RESULTS,
    SERIES_ENDED,
    SHOPS,
    SHOT_SETTLE_FRAMES,
    STILL_LOOKS_BEFORE_ENTER,
    STILL_LOOKS_BEFORE_ESCAPE,
    STILL_LOOKS_BEFORE_STUCK,
    TEAM_NAME,
    TITLE_FRAMES,
)





class Player(Garage, Crew, Races, Science, Fuel):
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
        # Where a touch collected the pump's fuel, in the home view of the base or (by its index) one of the views
        # about it that the search pans to; and the view that a search is touching now.
        self.fuel_place = None
        self.fuel_view = None
        self.search_view = None
        self.empty_tanks = 0
        self.sweep_due = False
        # The fuel care: where touches opened the pump's and the tank's cards, whether the tank was full when the pump
        # was collected from, whether the fuel has run short since the last fuel upgrade, and whether a rich team wants
        # a short one.
        self.pump_body = None
        self.pump_view = None
        self.tank_place = None
        self.tank_view = None
        self.tank_full = False
        self.upgrade_due = False
        self.spare_fuel_upgrade = False
        self.upgrade_wanted = None
        self.upgraded = False
        # The fuel that the last race took and the fuel in stock before it, as the team set off; the in-game days of the
        # last races, for the team's pace; the day on which the last fuel upgrade ends; how long the pump's next upgrade
        # takes, in minutes, as its card last said; and the race from which the player looks at the fuel upgrades again.
        self.fuel_use = None
        self.fuel_stock = None
        self.race_days = []
        self.fuel_upgrade_ends = 0
        self.pump_upgrade_minutes = None
        self.fuel_look_after = 0
        # The builders take one upgrade at a time; the in-game day on which they are free again.
        self.builders_free_on = 0
        # Races run and won, by name.
        self.record = {}
        self.chosen = None
        self.racing = None
        # The team's place in the table of results of the race that it is running, once the table has shown.
        self.race_place = None
        # The number of the round of a grand prix that the team is running, once its results have shown, and the
        # team's last places on each road of the championship that the player is after, by the mark of its car there.
        self.race_round = None
        self.road_places = {}
        # The results tables shown of the race that the team is running, and those of the race last counted, which a
        # second look at the same table does not count again.
        self.results_seen = set()
        self.counted_results = set()
        self.series_name = None
        self.series_open = 0
        self.licence_tried_at = -RACES_BETWEEN_LICENCE_TRIES
        # The body of the car that the player races: its name and its speed, acceleration and turning together.
        self.model = None
        self.model_specs = 0
        self.model_marks = {}
        # The price of each model that the list along the bottom of the model window has shown.
        self.model_prices = {}
        self.previous_model = (None, 0, {})
        # The roads of each championship's rounds, as its entry window lists them, and the championship that the
        # player has set its sights on: the last one that it entered and has not won.
        self.roads = {}
        self.target = None
        self.model_look_due = False
        # A model that the crew was too busy to build: the player looks at the models again after every race until
        # the crew has built one, and tunes nothing meanwhile, which would keep the crew busy and the old car ahead.
        self.model_waits_for_crew = False
        self.replacing = False
        self.previous_style = None
        self.tune_due = False
        self.tunings = 0
        # The specs of a model whose next step of tuning takes too long; and a tuning that the crew is to stop, since
        # its car is a wreck that the crew cannot replace meanwhile, or too broken to race.
        self.long_tunings = set()
        self.stop_tuning = False
        self.wreck_replaced = False
        # The car was too broken to set off in the last round that the player tried.
        self.broken_seen = False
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
        # Where a touch opened the laboratory's card, in the home view or (by its index) one of the views about it, and
        # whether its level holds a technology back.
        self.lab_place = None
        self.lab_view = None
        self.lab_upgrade_due = False
        # The Data Shed: bought, the plot where it stands, where a touch opens its card, and whether it is due for a
        # visit (after every race).
        self.shed_bought = False
        self.shed_built = None
        self.shed_place = None
        self.shed_view = None
        self.data_due = False
        # Where the held facility stood when it was built, in the base's view.
        self.built_held = None
        # Each style's marks for the roads, as its models show them.
        self.style_marks = {}
        # The fee of a licence that the player is saving up for.
        self.licence_fee = 0
        # The price of a model or kit that beats the car's body and that the player is saving up for.
        self.model_fund = 0
        # Parts bought in the car shop, and when the player next looks there.
        self.parts_bought = set()
        # Parts bought a second time, having been lost; and the parts on the car that races, as its slots last showed
        # them (None until the player has looked).
        self.parts_bought_again = set()
        self.car_parts = None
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
            if self.screen.has("Entrant", exact=True) and self.screen.find(RESULTS):
                self.see_results()
            self.count_talk()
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
        """Before it quits, the player collects the fuel and saves, so that the pump fills up again while the game is
        closed."""
        if not self.pump_built:
            return
        place, view = (self.fuel_place, self.fuel_view) if self.fuel_place else (self.pump_built, None)
        for _ in range(ESCAPES_TO_BASE):
            while self.talking():
                self.enter()
            if not self.home_view(view):
                return
            self.search_view = view
            self.touch_for_fuel(place)
            self.search_view = None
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

    def results_place(self):
        """The team's place in the table of a race's results: the entrants and their times follow the heading "Time"."""
        texts = [t.text for t in self.screen.front()]
        if "Time" not in texts:
            return None
        entrants = texts[texts.index("Time") + 1::2]
        return entrants.index(TEAM_NAME) + 1 if TEAM_NAME in entrants else None

    def hear(self):
        """Keeps track of what the team's people say."""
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

    def see_results(self):
        """The table of a race's results: the team's place in it, and the number of its round. A round of a grand prix
        may set off while the player is busy on the base, its keys passing the set-off window by: its results count for
        the grand prix under way all the same, unless the table is one that the player has counted already."""
        shown = tuple(t.text for t in self.screen.front())
        heading = next((ROUND_RESULTS.match(text) for text in shown if ROUND_RESULTS.match(text)), None)
        if shown in self.counted_results:
            return
        if heading and self.series_name and self.racing != self.series_name:
            self.racing = self.series_name
            self.race_place = None
            self.race_round = None
            self.results_seen = set()
            self.note(f"round {heading.group(1)} of {self.series_name} set off while we were busy")
        elif not self.racing:
            return
        self.results_seen.add(shown)
        self.race_place = self.results_place() or self.race_place
        self.race_round = int(heading.group(1)) if heading else self.race_round

    def count_talk(self):
        """The team's people tell the place once the results have shown: "We finished Nth", or at the end of a
        grand prix where it ended, with its place read from the table of results."""
        if not self.racing or not self.talking():
            return
        texts = [t.text for t in self.screen.front()]
        placed = next((PLACED.search(text) for text in texts if PLACED.search(text)), None)
        ended = any(SERIES_ENDED.search(text) or CHAMPIONS.search(text) for text in texts)
        if placed:
            self.count_race(int(placed.group(1)))
        elif ended:
            # The last round of a grand prix: it counts once its results have shown, else the team withdrew.
            if self.race_place:
                self.count_race(self.race_place)
            self.racing = None
            self.race_place = None
            self.race_round = None

    def count_race(self, place):
        """A race or a round is over: the player notes its place, and what falls due after so many races."""
        if self.racing:
            runs, wins, best = self.record.get(self.racing, (0, 0, 99))
            self.record[self.racing] = (runs + 1, wins + (place == 1), min(best, place))
            self.progress.races += 1
            self.progress.run_races += 1
            self.repair_tried = False
            self.empty_tanks = 0
            self.fuel_due = True
            self.race_days = (self.race_days + [self.progress.days()])[-RACES_FOR_PACE - 1:]
            self.data_due = True
            if self.progress.races % RACES_BETWEEN_FITTINGS == 0:
                self.fitting_due = True
            if self.progress.races % RACES_BETWEEN_TRAININGS == 0:
                self.training_due = True
            if self.progress.races % RACES_BETWEEN_MODEL_LOOKS == 0 or self.model_waits_for_crew:
                self.model_look_due = True
            if self.progress.races % RACES_BETWEEN_TUNINGS == 0:
                self.tune_due = True
            if self.progress.races % RACES_BETWEEN_SCIENCE == 0:
                self.science_due = True
            self.research_due = bool(self.lab_built)
            if self.progress.races % RACES_BETWEEN_PART_BUYS == RACES_BETWEEN_PART_BUYS // 2:
                self.parts_due = True
            self.note(f"{self.racing}: place {place}")
            self.count_round(place)
            self.counted_results = self.results_seen
            self.results_seen = set()
            self.racing = None
            self.race_place = None
            self.race_round = None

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
            ("Car to Enter", self.enter_fame),
            ("Potential", self.car_page),
            ("Crew - ", self.crew_page),
            ("Training 1/", self.train),
            ("Build a new car", self.in_garage),
            ("Race Entry", self.enter_race),
            ("Grand Prix Entry", self.enter_series),
            (BROKEN_CAR, self.car_broken),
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
        elif (self.pump_body or self.fuel_place) and self.fuel_upgrade_wanted():
            self.upgrade_fuel()
        elif self.stop_tuning:
            self.look(f"tap {CREWS_PLACE[0]} {CREWS_PLACE[1]}")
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
        elif self.tune_due and self.cars and self.model and not self.building and not self.model_look_due and \
                not self.model_waits_for_crew:
            self.tune()
        elif self.cars:
            self.tap("Race")
        else:
            self.advance(IDLE_ADVANCE)

    def leave_to_base(self):
        for _ in range(ESCAPES_TO_BASE):
            if self.at_base() or self.screen.has("Quit the game?") or "RaceForm" in self.screen.forms():
                return
            if self.screen.has("Close", exact=True):
                self.tap("Close")
            else:
                # A window without a way back, such as a present, closes with enter.
                self.look("key enter" if self.talking() or self.still else "key escape")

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
