"""The shops, the laboratory and its technology, and the Data Shed that makes research data."""

import re

from career.rules import (
    BANANAS_PER_VISIT,
    BANANAS_SHORT,
    CELL_HALF_HEIGHT,
    CELL_HALF_WIDTH,
    CHEAPEST_PART,
    CROP_FRAMES,
    CUT_OFF,
    DATA_SHED_MONEY,
    ESCAPES_TO_BASE,
    FUEL_SWEEP,
    FUEL_UPGRADE_MONEY,
    GOODS_BOTTOM,
    GOODS_END_PRESSES,
    GOODS_NAME_RIGHT,
    GOODS_SCROLLS,
    GOODS_TOP,
    HOLD_VIEW,
    LABORATORY_MONEY,
    LAB_BUSY,
    LAB_GOALS,
    MEDALS_SHORT,
    NO_PATH_QUESTION,
    NO_PATH_TALK,
    OWNED_LABEL,
    PARTS_PER_VISIT,
    PATH_COLUMN,
    PATH_ROW,
    PART_SHARE,
    QUIET_MINUTES,
    RACES_BETWEEN_SCIENCE,
    ROUND_DUE,
    SAFE_MAP_AREA,
    SHED_GOALS,
    SHED_HELD,
    SHED_LAWN,
    SHED_VIEW,
    SHED_UPGRADE_MINUTES,
    SHOPS,
    SHOP_TAB,
    UPGRADE_DAYS,
    UPGRADE_TIME,
    VIEW_SEARCH_PANS,
)


class Science:
    """Mixed into the player, whose state its methods keep."""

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
            # A part's row also shows how many the store holds, labelled.
            if name.text == OWNED_LABEL or name.text.lstrip("x").isdigit():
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
        car's parts looked over: those that make it faster are fitted. A part lost from the store is bought again."""
        self.parts_due = False
        if self.spare() < PART_SHARE * CHEAPEST_PART or not self.open_shop("Car Shop"):
            return self.leave_shop()
        # A store that holds more than it has room for throws out what is beyond its room after a while: a part bought
        # before that is neither in the store nor on the car, as the player last saw its slots, is bought once more,
        # before any new part, since the team had found it worth its price.
        lost = {name for name in self.parts_bought - self.parts_bought_again
                if self.car_parts is not None and name not in self.car_parts}
        wanted = sorted(((name in lost, price, name) for name, (price, owned) in self.all_goods().items()
                         if price and not owned and (name not in self.parts_bought or name in lost) and
                         price * PART_SHARE <= self.spare()), reverse=True)[:PARTS_PER_VISIT]
        for _, price, name in wanted:
            if not self.buy(name, self.spare() // PART_SHARE):
                break
            if name in self.parts_bought:
                self.parts_bought_again.add(name)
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

    def science(self):
        """Buys and builds a Laboratory once it has the money, then feeds it bananas bought with medals and has it
        raise the technology of its car's style, which makes the style's cars better and brings its bigger bodies."""
        self.science_due = False
        if self.spare() >= FUEL_UPGRADE_MONEY and self.pump_built and not self.lab_upgrade_due:
            # A rich team does not wait for the fuel to run short before it upgrades the tank or the pump, unless the
            # builders' next job is the laboratory, whose level holds a technology back; but only a short upgrade.
            self.spare_fuel_upgrade = True
        if not self.shed_built and self.spare() >= DATA_SHED_MONEY:
            self.build_data_shed()
        elif self.shed_built and not self.shed_place:
            # A round interrupted the search for the shed's card: it is looked for again.
            self.find_shed()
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
        if self.open_shop("Medal Shop"):
            bought = 0
            while bought < BANANAS_PER_VISIT and self.buy("Banana"):
                bought += 1
            if bought:
                self.note(f"bought {bought} bananas")
        self.leave_shop()
        self.research(f"{style} Tech")

    def build_data_shed(self):
        """Buys a Data Shed in the item shop, builds it on the lawn beside the path in a quiet moment, and then looks
        for its card."""
        if not self.shed_bought and self.open_shop("Item Shop"):
            self.shed_bought = self.buy("Data Shed", self.spare() // 2)
            if self.shed_bought:
                self.note("bought a Data Shed")
            self.leave_shop()
        if not self.shed_bought or self.minutes_to_round() < QUIET_MINUTES:
            return
        self.built_held = None
        self.shed_built = self.build_facility("Data Shed", SHED_GOALS, steer=self.steer_by_view, view=SHED_VIEW)
        if self.shed_built:
            self.note(f"the Data Shed stands at {self.shed_built}")
            # It stands where it was let go, in a view that the player can bring back.
            self.shed_place, self.shed_view = self.built_held, SHED_VIEW
            self.find_shed()

    def steer_by_view(self, goals):
        """From where the facility is held at first, drags it up the lawn until the game names a free plot under it,
        then to each goal in turn, and builds on the first goal that the game names and links to the path; the plot,
        or None."""
        held, plot = SHED_HELD, self.plot_under()
        for place in SHED_LAWN:
            if plot:
                break
            self.look(f"drag {held[0]} {held[1]} {place[0]} {place[1]}")
            held, plot = place, self.plot_under()
            if not self.placing():
                return None
        if not plot:
            self.note("no free plot for the Data Shed")
            return None
        origin, known = held, plot
        left, top, right, bottom = SAFE_MAP_AREA
        for goal in goals:
            if goal[1] == PATH_ROW or (goal[0] == PATH_COLUMN and goal[1] > PATH_ROW):
                continue
            columns, rows = goal[0] - known[0], goal[1] - known[1]
            target = (origin[0] + CELL_HALF_WIDTH * (columns - rows), origin[1] + CELL_HALF_HEIGHT * (columns + rows))
            if not (left <= target[0] <= right and top <= target[1] <= bottom):
                continue
            if target != held:
                self.look(f"drag {held[0]} {held[1]} {target[0]} {target[1]}")
                held = target
                if not self.placing():
                    return None
            if self.plot_under() != goal:
                continue
            self.look("key enter")
            if self.screen.has(NO_PATH_QUESTION):
                # The game would build it where no path leads: the player says no and tries the next plot.
                self.note(f"no path leads to {goal}")
                self.tap("No")
                if not self.placing():
                    return None
                continue
            if self.screen.has(NO_PATH_TALK):
                self.note(f"the Data Shed stands at {goal}, where no path leads")
            self.built_plot = goal
            self.built_held = held
            return goal
        return None

    def find_shed(self):
        """Touches the Data Shed where it was let go, or else the home view all over and then each of the views about
        it, until its card opens; keeps where it opened, and notes a shed that is cut off from the path. Where its card
        does not open, the player keeps the place where the shed was let go."""
        expected = [(SHED_VIEW, [self.built_held])] if self.built_held else []
        for view, places in expected + [(view, FUEL_SWEEP) for view in [None] + list(range(len(VIEW_SEARCH_PANS)))]:
            if not self.home_view(view):
                return
            for place in places:
                self.leave_to_base()
                if not self.at_base():
                    return
                self.look(f"tap {place[0]} {place[1]}")
                if self.card_of("Data Shed"):
                    self.shed_place, self.shed_view = place, view
                    self.note(f"the Data Shed's card opened at {place}" + ("" if view is None else f" in view {view + 1}"))
                    if self.screen.has(CUT_OFF):
                        self.note("the Data Shed is cut off from the path")
                    self.data_due = True
                    self.leave_to_base()
                    if self.at_base():
                        self.look(*HOLD_VIEW)
                    return
                while self.talking():
                    self.enter()
        self.note("the Data Shed's card did not open")
        self.leave_to_base()

    def see_to_data(self):
        """Touches the Data Shed where its card last opened, in the view where it opened: collects its research data,
        and upgrades it when the builders are free."""
        self.data_due = False
        place = self.shed_place
        if not place or not self.home_view(self.shed_view):
            return
        self.look(f"tap {place[0]} {place[1]}")
        if not self.card_of("Data Shed") and self.at_base():
            # A touch on a facility that holds something collects it, and only a touch on an empty one opens its
            # card: a second touch, once the game takes one again, tells whether the first collected from the shed.
            self.look(f"wait {CROP_FRAMES}", f"tap {place[0]} {place[1]}")
        if self.card_of("Data Shed"):
            if self.screen.has(CUT_OFF):
                self.note("the Data Shed is cut off from the path")
            self.collect_data()
        elif self.at_base():
            # A neighbour's balloon or a passer-by may take the touches: the shed does not move, so the player touches
            # the same place after the next race.
            self.note("the Data Shed's card did not open where it last opened")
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
        """Touches the laboratory where its card last opened, or else the view where the Data Shed's card opened all
        over (the laboratory stands a row above the path beside the shed, beyond the home view's right edge), and then
        the home view and each of the other views about it, and upgrades it. A full search takes longer than the gap
        between two rounds, so the view beside the shed comes first."""
        self.upgrade_wanted, self.upgraded = "laboratory", False
        known = [(self.lab_view, self.lab_place)] if self.lab_place else []
        searched = [self.shed_view] if self.shed_place else []
        searched += [view for view in [None] + list(range(len(VIEW_SEARCH_PANS))) if view not in searched]
        views = known + [(view, None) for view in searched]
        found = False
        for view, only in views:
            if not self.home_view(view):
                break
            if not only:
                self.shot(f"lab search race {self.progress.races} view {0 if view is None else view + 1}")
            for place in [only] if only else FUEL_SWEEP:
                self.leave_to_base()
                if not self.at_base():
                    break
                self.look(f"tap {place[0]} {place[1]}")
                if self.card_of("Laboratory"):
                    if (self.lab_view, self.lab_place) != (view, place):
                        self.note(f"the laboratory's card opened at {place}" +
                                  ("" if view is None else f" in view {view + 1}"))
                    self.lab_place, self.lab_view, found = place, view, True
                    self.upgrade_shown()
                    break
                while self.talking():
                    self.enter()
            if found or not self.at_base():
                break
        if not found and not self.at_base():
            # A round or a word took the player away from the base before the search was done.
            self.note("the search for the laboratory's card was interrupted")
        elif not found:
            self.note("the laboratory's card did not open")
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
        if not self.screen.has("The Next Advance"):
            self.look(f"tap {row.x} {row.y}")
        if not self.screen.has("The Next Advance") and not self.lab_busy():
            # The technology stands at the most that the laboratory's level allows: the laboratory is upgraded.
            self.lab_upgrade_due = True
        if self.screen.has("The Next Advance"):
            self.tap("Start")
            said = next((busy for busy in LAB_BUSY if self.screen.has(busy)), None)
            if said == BANANAS_SHORT:
                self.bananas_short_at = self.progress.races
            if not said and not self.screen.has("The Next Advance"):
                self.note(f"researching {technology}")
        while self.talking():
            self.enter()
        self.leave_to_base()
