"""The race list, the entries, the licences and what to do without fuel or a car."""

import re

from career.rules import (
    BROKEN_CAR,
    EMPTY_TANKS_BEFORE_SWEEP,
    FAME_CAR_PAGE,
    FAME_ENTRY_ICON,
    FUEL_STOCK,
    FUEL_USE,
    FUEL_WAIT,
    FUEL_WAITS,
    IDLE_ADVANCE,
    RACES_BETWEEN_LICENCE_TRIES,
    RACES_BETWEEN_MODEL_LOOKS,
    REPAIR_WAIT,
    ROADS,
    ROW_TAP_DROP,
    WAITS_FOR_CLASS,
)


class Races:
    """Mixed into the player, whose state its methods keep."""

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
        # The hall of fame's window is entered by its challenge.
        button = "Challenge" if self.screen.has("Challenge", exact=True) else "Enter the grand prix"
        if self.screen.has(button):
            # The window names its grand prix: where it does not show the name of the row or question that the player
            # last chose, the name is the text below its rounds (of which a long grand prix shows only the first few,
            # and its own name elsewhere).
            shown = [t.text for t in self.screen.front() if t.form == "SubForm"]
            last_road = max((index for index, text in enumerate(shown) if text in ROADS), default=len(shown))
            if self.chosen not in shown and last_road + 1 < len(shown):
                self.note(f"the entry window is that of {shown[last_road + 1]}, not {self.chosen}")
                self.chosen = shown[last_road + 1]
            self.series_name = self.chosen
            roads = [t.text for t in self.screen.front() if t.form == "SubForm" and t.text in ROADS]
            if roads and self.chosen not in self.progress.won:
                self.roads[self.chosen] = roads
                if self.target != self.chosen:
                    self.target = self.chosen
                    self.note(f"setting sights on {self.chosen}: {', '.join(roads)}")
                    self.model_look_due = True
            return self.tap(button)
        return self.back()

    def enter_fame(self):
        """The hall of fame takes the car that its page shows, by the enter icon. A wreck, or a car that the crew is
        still building, it does not take: the player turns to the next car's page, and where no car will do, it leaves
        and waits for the crew."""
        self.shot("car to enter")
        if not self.screen.has("Wrecked", exact=True):
            shown = self.screen.key()
            self.look(f"tap {FAME_ENTRY_ICON[0]} {FAME_ENTRY_ICON[1]}")
            if self.screen.key() != shown:
                return
        page = next((FAME_CAR_PAGE.search(t.text) for t in self.screen.front() if FAME_CAR_PAGE.search(t.text)), None)
        if page and int(page.group(1)) < int(page.group(2)):
            return self.look("key right")
        self.note(f"no car of ours can enter the Hall of Fame: waiting {REPAIR_WAIT} for the crew")
        self.need_repair = True
        self.leave_to_base()
        self.advance(REPAIR_WAIT)

    def set_off(self):
        # A round of a grand prix is called as such; its result counts for the grand prix last entered.
        rounds = self.screen.find("Off to Round") + self.screen.find("Off to Final round")
        self.racing = self.series_name if rounds and self.series_name else self.chosen
        self.race_place = None
        self.race_round = None
        self.results_seen = set()
        self.read_fuel()
        self.tap("Set off")
        if not self.screen.has(BROKEN_CAR):
            self.broken_seen = False

    def car_broken(self):
        """The Hall of Fame takes no broken car, and its round will not let the player go but by setting off or
        withdrawing: the player withdraws, stops a tuning that would keep the crew from mending the car, and waits for
        the crew before it enters again."""
        self.tap("OK")
        if self.screen.has("Withdraw", exact=True):
            self.tap("Withdraw")
            if self.screen.has("Yes", exact=True):
                self.tap("Yes")
        self.leave_to_base()
        if self.broken_seen:
            self.note(f"waiting {REPAIR_WAIT} for the crew to mend the car")
            self.advance(REPAIR_WAIT)
            return
        self.note("the car is too broken for the Hall of Fame: withdrawing until the crew has mended it")
        self.broken_seen = True
        self.stop_tuning = True
        self.need_repair = True

    def read_fuel(self):
        """The fuel that the race takes and the fuel in stock, which the window shows as "5.4 oz. / 33.8"."""
        front = [t.text for t in self.screen.front()]
        for index, text in enumerate(front[:-2]):
            use, stock = FUEL_USE.fullmatch(text), FUEL_STOCK.fullmatch(front[index + 2])
            if use and front[index + 1] == "/" and stock:
                self.fuel_use = float(use.group(1).replace(",", ""))
                self.fuel_stock = float(stock.group(0).replace(",", ""))
                return

    def race_without_fuel(self):
        """With the tank low the car races slower, but it races; the player puts up a pump for next time, and wants
        the pump upgraded."""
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

    def enter_race(self):
        self.tap("Enter")
