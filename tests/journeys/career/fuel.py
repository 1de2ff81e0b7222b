"""Building on the base, and the fuel: the pump, its balloon, the tank and their upgrades."""

import re

from career.rules import (
    CELL_HALF_HEIGHT,
    CELL_HALF_WIDTH,
    CROP_FRAMES,
    FACILITIES_TO_BROWSE,
    FACILITY_PLOTS,
    FUEL_CARD_MISSED_RACES,
    FUEL_RESERVE_RACES,
    FUEL_SWEEP,
    HOLD_VIEW,
    LAB_UPGRADE_SHARE,
    MAP_AREA,
    PLOT,
    PUMP_BALLOON_RISE,
    PUMP_GOALS,
    PUMP_HELD,
    PUMP_SIGNS,
    PUMP_STEERS,
    RACES_PER_RUN,
    RACE_MINUTES,
    SPARE_FUEL_UPGRADE_MINUTES,
    TANK_FULL,
    UPGRADE_DAYS,
    UPGRADE_SHARE,
    VIEW_HOME_PANS,
    VIEW_SEARCH_PANS,
    VIEW_TO_CORNER,
    VIEW_TO_CORNER_DRAGS,
    GLIDE_FRAMES,
    on_map,
    pan,
    pump_plots,
)


class Fuel:
    """Mixed into the player, whose state its methods keep."""

    def home_view(self, search=None):
        """Brings the base's view home, or to one of the views about it that the search for the pump's balloon pans
        to; False when the base is not on screen. Every place that the player keeps on the map is one of that view."""
        self.leave_to_base()
        if not self.at_base():
            return False
        corner = f"drag {VIEW_TO_CORNER[0]} {VIEW_TO_CORNER[1]} {VIEW_TO_CORNER[2]} {VIEW_TO_CORNER[3]}"
        self.look(*[command for _ in range(VIEW_TO_CORNER_DRAGS) for command in (corner, f"wait {GLIDE_FRAMES}")])
        pans = VIEW_HOME_PANS + ([VIEW_SEARCH_PANS[search]] if search is not None else [])
        if self.at_base():
            self.look(*[command for moves in pans for command in pan(*moves)])
        return self.at_base()

    def build_facility(self, name, goals=None, steer=None, view=None):
        """Menu, Build, Works: the facility is dragged out of the workshop onto the lawn behind it, and beside the
        path where it must have one, or `steer` takes it to one of the goals and builds it (in one of the views about
        the home view); the plot where it stands, or None."""
        if not self.home_view(view):
            return None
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
        if steer:
            built = steer(goals)
            self.leave_to_base()
            return built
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
        if not self.home_view():
            return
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
        if self.screen.has("None left in stock"):
            # A placing that seemed to be interrupted built the pump after all: the player looks for its balloon.
            self.note("the fuel pump stands already")
            self.pump_due = False
            self.pump_built = PUMP_HELD
            self.fuel_place = None
            self.sweep_due = True
            return self.leave_to_base()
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
        balloon shows no text, but the pump's card names it, and the balloon floats above it. It looks in the home
        view first, and then in the views about it. A window that a touch opens is closed again."""
        if not self.pump_built:
            return
        if self.fuel_place and not sweep:
            if self.home_view(self.fuel_view):
                self.search_view = self.fuel_view
                self.touch_for_fuel(self.fuel_place)
                self.search_view = None
            return self.leave_to_base()
        if sweep:
            self.note("looking for the pump's balloon")
        for search in [None] + list(range(len(VIEW_SEARCH_PANS))):
            if not self.home_view(search):
                return
            self.search_view = search
            if sweep:
                self.shot(f"pump search race {self.progress.races} view {0 if search is None else search + 1}")
            found = self.sweep_for_fuel()
            self.search_view = None
            if found:
                self.fuel_place, self.fuel_view = found, search
                self.note(f"the pump's balloon was at {found}" + ("" if search is None else f" in view {search + 1}"))
                self.touch_for_fuel(found)
                return self.leave_to_base()
        self.leave_to_base()

    def sweep_for_fuel(self):
        """Touches the whole view, twice each place; where the balloon is once a touch finds the pump."""
        for place in FUEL_SWEEP:
            if not self.at_base():
                return None
            found = self.touch_for_fuel(place, twice=True)
            if found:
                return found
        return None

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
            self.pump_body, self.pump_view = place, self.search_view
            if self.screen.has("Collect", exact=True):
                self.tap("Collect")
                found = place
            else:
                found = (place[0], max(place[1] - PUMP_BALLOON_RISE, MAP_AREA[1]))
        elif self.card_of("Fuel Tank"):
            # Where the tank's card opens, in this view, for its next upgrade.
            self.tank_place, self.tank_view = place, self.search_view
        elif (self.card_of("Laboratory") or self.card_of("Data Shed")) and \
                (place, self.search_view) == (self.fuel_place, self.fuel_view):
            # A building stands where the balloon was touched: the balloon is looked for again.
            self.note("a building covers the pump's balloon")
            self.fuel_place = None
            self.sweep_due = True
        elif self.card_of("Data Shed"):
            # Where the Data Shed's card opens, in this view, for its next visit.
            self.shed_place, self.shed_view = place, self.search_view
        elif self.card_of("Laboratory"):
            # Where the laboratory's card opens, in this view, for its next upgrade.
            self.lab_place, self.lab_view = place, self.search_view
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

    def fuel_upgrade_wanted(self):
        """The fuel upgrade that is due, if any, once the fuel has run short (or for a rich team): the tank's when the
        pump has filled it since the last fuel upgrade (the tank held too little for the rounds in a row), else the
        pump's (it drew too little), while the fuel left would carry the team through its next rounds for as long as
        the pump's upgrade takes when its card last gave that time (a quarter of an hour before it has). One fuel
        upgrade at a time, and one look at a visit after each race."""
        if not (self.upgrade_due or self.spare_fuel_upgrade) or self.progress.races < self.fuel_look_after or \
                self.progress.days() < max(self.builders_free_on, self.fuel_upgrade_ends):
            return None
        if self.tank_full:
            return "fuel tank"
        if self.fuel_lasts(self.pump_upgrade_minutes or 15):
            return "fuel pump"
        return None

    def fuel_lasts(self, minutes):
        """True when the fuel left after the last race would carry the team through the races that it runs at its pace
        while an upgrade of so many minutes lasts, and a few more, with the pump drawing nothing meanwhile."""
        if self.fuel_use is None or self.fuel_stock is None:
            return False
        races = -(-minutes // self.race_minutes()) + FUEL_RESERVE_RACES
        return self.fuel_stock - self.fuel_use >= races * self.fuel_use

    def race_minutes(self):
        """In-game minutes from one race to the next: the middle gap between the last races."""
        gaps = sorted(later - earlier for earlier, later in zip(self.race_days, self.race_days[1:]))
        if not gaps:
            return RACE_MINUTES
        return max(gaps[len(gaps) // 2] * 1440, 1)

    def upgrade_fuel(self):
        """Upgrades the fuel tank or the pump, as `fuel_upgrade_wanted` says. Both stand beside the pump's end of the
        path, beyond the home view's right edge: the player touches each where its card last opened, and else the home
        view all over and then each of the views about it, the one where the pump's balloon showed first. The pump's
        card gives its upgrade's time, and the pump is upgraded only while the fuel would last that long."""
        what = self.fuel_upgrade_wanted()
        self.fuel_look_after = self.progress.races + 1
        if not what or not self.home_view():
            return
        self.upgrade_wanted, self.upgraded = what, False
        opened = self.open_fuel_card(what)
        minutes = self.upgrade_minutes()
        if not opened:
            # The touches found no card: they are not tried again for a while.
            self.fuel_look_after = self.progress.races + FUEL_CARD_MISSED_RACES
        elif self.screen.has("is busy"):
            self.builders_free_on = self.progress.days() + UPGRADE_DAYS
        elif not self.screen.has("Upgrade!", exact=True):
            # At its highest level.
            self.tank_full = self.tank_full and what != "fuel tank"
            self.upgrade_due = self.upgrade_due and what != "fuel pump"
        elif not self.upgrade_due and minutes > SPARE_FUEL_UPGRADE_MINUTES:
            # The fuel holds out: the builders are kept for the Data Shed and the laboratory.
            self.spare_fuel_upgrade = False
        elif what == "fuel pump" and not self.fuel_lasts(minutes):
            self.pump_upgrade_minutes = minutes
            self.note(f"the pump's upgrade would take {minutes}m, longer than the fuel would last")
        else:
            self.pump_upgrade_minutes = minutes if what == "fuel pump" else self.pump_upgrade_minutes
            self.upgrade_shown()
        while self.talking():
            self.enter()
        if self.upgraded:
            self.fuel_upgrade_ends = self.progress.days() + minutes / 1440
            self.builders_free_on = max(self.builders_free_on, self.fuel_upgrade_ends)
            # Whether the tank fills up is watched again from here.
            self.upgrade_due, self.spare_fuel_upgrade, self.tank_full = False, False, False
            if what == "fuel pump":
                self.pump_upgrade_minutes = None
        self.upgrade_wanted = None
        self.leave_to_base()
        if self.at_base():
            self.look(*HOLD_VIEW)

    def open_fuel_card(self, what):
        """Opens the card of the tank or the pump; True when it is open. A pump that holds fuel gives it to a touch
        without a word, and only a touch on an empty one opens its card: the pump is touched again where the first
        touch opened nothing."""
        facility = "Fuel Tank" if what == "fuel tank" else "Fuel Pump"
        known = (self.tank_view, self.tank_place) if what == "fuel tank" else (self.pump_view, self.pump_body)
        views = [known] if known[1] else []
        searched = [self.fuel_view] if self.fuel_place else []
        searched += [view for view in [None] + list(range(len(VIEW_SEARCH_PANS))) if view not in searched]
        views += [(view, None) for view in searched]
        for view, only in views:
            if not self.home_view(view):
                return False
            for place in [only] if only else FUEL_SWEEP:
                self.leave_to_base()
                if not self.at_base():
                    return False
                self.look(f"tap {place[0]} {place[1]}")
                if what == "fuel pump" and self.at_base():
                    self.look(f"wait {CROP_FRAMES}", f"tap {place[0]} {place[1]}")
                if self.card_of(facility):
                    if known != (view, place):
                        self.note(f"the {what}'s card opened at {place}" +
                                  ("" if view is None else f" in view {view + 1}"))
                    if what == "fuel tank":
                        self.tank_place, self.tank_view = place, view
                    else:
                        self.pump_body, self.pump_view = place, view
                    return True
                while self.talking():
                    self.enter()
        self.note(f"the {what}'s card did not open")
        return False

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
