"""The garage: the cars, their models and parts, and the tuning of their bodies."""

import re

from career.rules import (
    BADLY_SUITED,
    BETTER_MODEL_MARGIN,
    CREW_BUSY,
    ESCAPES_TO_BASE,
    FIRST_SLOT,
    GARAGE_LABELS,
    LOSING_PLACE,
    LOST_ROUNDS,
    MINUTES_IN,
    MODELS_TO_BROWSE,
    MODELS_TO_TRY,
    MODEL_LIST_DRAGS,
    MODEL_LIST_TOP,
    MOST_MODEL_LIST_DRAGS,
    MOST_PART_ROWS,
    MOST_TUNE_ROWS,
    PART_NAME_RIGHT,
    PART_ROWS,
    PART_ROW_STEP,
    PART_ROW_Y,
    PART_SLOTS,
    ROADS,
    ROAD_MARKS,
    SLOT_STEP,
    TIME_PARTS,
    TUNED_SPECS,
    TUNE_LABEL_LEFT,
    TUNE_LONGEST,
    TUNE_STEPS,
    TUNE_TIME,
)


class Garage:
    """Mixed into the player, whose state its methods keep."""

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
        on_car = set()
        for slot in range(PART_SLOTS):
            self.look(f"tap {FIRST_SLOT[0] + slot * SLOT_STEP} {FIRST_SLOT[1]}")
            if not self.screen.has("Change Parts"):
                self.leave_to("Potential")
                continue
            # The list of a slot that holds a part begins with a row to remove it, and that part.
            if self.screen.has("[Remove part]", exact=True) and self.part_rows():
                on_car.add(self.part_rows()[0].text)
            fitted = self.try_parts()
            if fitted:
                on_car.add(fitted)
            self.leave_to("Potential")
        self.car_parts = on_car

    def part_rows(self):
        """The parts that the list of the parts window shows, top to bottom."""
        return [t for t in self.screen.front() if t.form == "SubForm" and t.x < PART_NAME_RIGHT and
                PART_ROW_Y - 2 <= t.y <= PART_ROW_Y + PART_ROW_STEP * (PART_ROWS - 1) + 2 and
                abs((t.y - PART_ROW_Y + 2) % PART_ROW_STEP - 2) <= 2 and t.text != "[Remove part]"]

    def try_parts(self):
        """A tap on a part shows the car with it; a second tap on the same part fits it. A slot that holds a part lists
        a row to remove it first, and the store's parts below. The list shows a few rows: the down key moves the
        cursor past the last of them, and the list on by a row, until it comes round to its start. The name of the part
        fitted, if any."""
        front = [t for t in self.screen.front() if t.form == "SubForm"]
        # The list holds only the parts that fit the slot: those of its type, or in a free slot those of any type but
        # the main ones. A free slot takes no type that the car has already, which the game says when it is fitted.
        before = self.car_specs()
        tried = {}
        for _ in range(MOST_PART_ROWS):
            rows = [row for row in self.part_rows() if row.text not in tried]
            if not rows:
                break
            for row in rows:
                self.look(f"tap {row.x} {row.y}")
                specs = self.car_specs()
                tried[row.text] = (sum(specs), -len(tried), specs)
            self.look("key down")
        # Tyres, brakes and the like lift what the parts window does not show: an empty slot takes the best part
        # that costs the car nothing, a full one only a part that makes the car faster. A free slot refuses a type
        # that the car has already, such as a second engine, which sums highest: the next best part is tried then,
        # since a part that only turns better is worth a lot on its own. The keys move the preview too, so a tap on
        # the part's row may fit it at once.
        empty = not any(t.text == "[Remove part]" for t in front)
        for name, (total, _, after) in sorted(tried.items(), key=lambda entry: entry[1], reverse=True):
            if total < sum(before) or (total == sum(before) and not empty):
                return None
            row = self.show_part(name)
            if not row:
                return None
            self.look(f"tap {row.x} {row.y}")
            if self.screen.has("Change Parts") and not self.refused():
                self.look(f"tap {row.x} {row.y}")
            if not self.refused():
                if self.screen.has("Change Parts"):
                    return None
                self.note(f"fitting {name}: {before} to {after}")
                return name
            while self.screen.has("OK", exact=True):
                self.tap("OK")
        return None

    def refused(self):
        return self.screen.has("already fitted") or self.screen.has("is fitted already")

    def show_part(self, name):
        """Moves the list's cursor until the list shows the part's row."""
        for _ in range(MOST_PART_ROWS):
            row = next((t for t in self.part_rows() if t.text == name), None)
            if row:
                return row
            self.look("key down")
        return None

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
        self.listed_models()
        # A model further along the list is priced once a drag has shown it.
        price = self.model_prices.get(name)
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
        worth = [self.road_worth(road, marks.get(road, "○")) for road in self.roads.get(self.target) or ["Tarmac"]]
        return round(specs * (sum(worth) / len(worth) + min(worth)) / 2)

    def road_worth(self, road, mark):
        """What a mark is worth on a road of the championship: nothing where the road is lost to a body that suits it
        as badly or better."""
        if mark in BADLY_SUITED and any(self.lost_road(road, lost) for lost in BADLY_SUITED[BADLY_SUITED.index(mark):]):
            return 0
        return ROAD_MARKS[mark]

    def lost_road(self, road, mark):
        """Whether the car lost each of its last rounds on the road of the championship with a body of that mark."""
        places = self.road_places.get((self.target, road, mark), [])
        return len(places) >= LOST_ROUNDS and all(place > LOSING_PLACE for place in places)

    def count_round(self, place):
        """Keeps the car's last places on each road of the championship that the player is after, by the mark of the
        car that raced, which is still the old one while the crew builds the new; and looks at the models again once a
        road is lost."""
        roads = self.roads.get(self.target) or []
        if self.racing != self.target or not self.race_round or self.race_round > len(roads):
            return
        road = roads[self.race_round - 1]
        model, _, marks = self.previous_model if self.building else (self.model, self.model_specs, self.model_marks)
        mark = marks.get(road, "○")
        if mark not in BADLY_SUITED:
            return
        was_lost = self.lost_road(road, mark)
        places = self.road_places.setdefault((self.target, road, mark), [])
        places.append(place)
        del places[:-LOST_ROUNDS]
        if self.lost_road(road, mark) and not was_lost:
            self.note(f"the {model} ({mark}) lost its last {LOST_ROUNDS} rounds on {road}: looking at the models again")
            self.model_look_due = True

    def model_item(self, name):
        """The price under a model's name in the list along the bottom, when the list shows that model."""
        front = [t for t in self.screen.front() if t.form == "SubForm"]
        for index, text in enumerate(front[:-1]):
            after = front[index + 1]
            if text.text == name and text.y > MODEL_LIST_TOP and after.text.endswith("Ｇ"):
                return after
        return None

    def listed_models(self):
        """The models that the list along the bottom shows, each with its price, which the player remembers."""
        front = [t for t in self.screen.front() if t.form == "SubForm"]
        listed = [(text.text, after.text) for text, after in zip(front, front[1:])
                  if text.y > MODEL_LIST_TOP and after.text.endswith("Ｇ")]
        self.model_prices.update({name: int(re.sub(r"\D", "", price) or 0) for name, price in listed})
        return listed

    def decide_model(self, name):
        """Brings the model into the list along the bottom, marks it with one tap and decides on it with another. The
        list is dragged towards its end and back, each way until it shows nothing new."""
        for drag in MODEL_LIST_DRAGS.values():
            for _ in range(MOST_MODEL_LIST_DRAGS):
                listed = self.listed_models()
                item = self.model_item(name)
                if item:
                    if self.model_prices[name] > self.money:
                        return False
                    self.look(f"tap {item.x} {item.y}")
                    if self.screen.has("Choose a Model") and self.model_item(name):
                        self.look(f"tap {item.x} {item.y}")
                    return not self.screen.has("Choose a Model")
                self.look(f"drag {drag[0]} {drag[1]} {drag[2]} {drag[3]}")
                if self.listed_models() == listed:
                    break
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
        self.wreck_replaced = replacing
        # The car's own model shows its body as tuned so far, and its style.
        self.model_specs = next((specs for name, specs, _, _, _ in seen if name == self.model), self.model_specs)
        self.model_style = styles.get(self.model, self.model_style)
        ours = self.suited(self.model_specs, self.model_marks)
        if self.cars and not replacing:
            affordable = [model for model in affordable if model[0] >= ours + BETTER_MODEL_MARGIN]
            self.save_for_model(seen, ours)
        if not affordable and (not self.cars or replacing):
            name, specs, _, marks, _ = seen[-1]
            affordable = [(self.suited(specs, marks), -(len(seen) - 1), name, specs, marks)]
        chosen = next((model for model in affordable[:MODELS_TO_TRY] if self.decide_model(model[2])), None)
        if not chosen:
            if affordable:
                self.note(f"could not choose the {affordable[0][2]}")
            self.model_waits_for_crew = False
            self.old_cars = []
            self.back()
            return self.leave_to_base()
        self.previous_model = (self.model, self.model_specs, self.model_marks)
        self.model, self.model_specs, self.model_marks = chosen[2], chosen[3], chosen[4]
        self.previous_style, self.model_style = self.model_style, styles.get(self.model)
        self.building = True
        roads = ", ".join(self.roads.get(self.target) or ["Tarmac"])
        self.note(f"building a car: {self.model} ({self.model_specs}, {chosen[0]} on {roads})")

    def save_for_model(self, seen, ours):
        """Keeps back the price of the best model that beats the car's body but costs more than the team has: the
        training that would spend it waits, so that a kit won as a prize (25,000 Ｇ and up) is built in the end."""
        better = sorted(((self.suited(specs, marks), -index, name, price)
                         for index, (name, specs, price, marks, _) in enumerate(seen)
                         if price is not None and self.suited(specs, marks) >= ours + BETTER_MODEL_MARGIN), reverse=True)
        best = better[0] if better else None
        fund = best[3] if best and best[3] > self.money else 0
        if fund and fund != self.model_fund:
            self.note(f"saving up for the {best[2]}: {fund:,} G")
        self.model_fund = fund

    def back(self):
        return self.tap("Back")

    def give_to_crew(self):
        """The crew builds the chosen model, unless it is busy, tuning a body: the player then keeps its car, and looks
        at the models again after the next race."""
        self.tap("Give it to this crew")
        self.model_waits_for_crew = self.screen.has(CREW_BUSY)
        if not self.model_waits_for_crew:
            return
        self.note(f"the crew is busy: not building the {self.model}")
        if self.wreck_replaced:
            # The car is a wreck, and no race waits for a tuning: the crew stops it, to build the next car.
            self.stop_tuning = True
        self.model, self.model_specs, self.model_marks = self.previous_model
        self.model_style = self.previous_style
        self.building = False
        self.old_cars = []
        while self.talking():
            self.enter()
        self.leave_to_base()

    def tune(self):
        """Menu, Research, and the last subject of the list, Tune a Model: the crew tunes the body of the car a step
        further, for research data. What it cannot pay for, or a crew that is busy, it leaves for next time."""
        self.tune_due = False
        specs = [TUNED_SPECS[(self.tunings + turn) % len(TUNED_SPECS)] for turn in range(len(TUNED_SPECS))]
        spec = next((spec for spec in specs if (self.model, spec) not in self.long_tunings), None)
        if not spec:
            return
        self.tap("Menu")
        if self.screen.has("Research", exact=True):
            self.tap("Research")
            self.look("key up")
        if not self.screen.has("Tune a model"):
            return self.leave_to_base()
        self.look("key enter")
        for _ in range(TUNE_STEPS):
            if self.screen.has(CREW_BUSY):
                break
            if self.talking():
                self.enter()
            elif self.screen.has("is tuning it"):
                break
            elif self.screen.has("Start tuning", exact=True):
                minutes = self.tune_minutes()
                if minutes > TUNE_LONGEST:
                    # Its steps only grow longer; the next spec's step may be a shorter one.
                    self.long_tunings.add((self.model, spec))
                    self.tunings += 1
                    self.note(f"not tuning the {self.model}: {spec} would keep the crew {minutes / 60:.0f} hours")
                    break
                self.tap("Start tuning")
                if self.screen.has(CREW_BUSY):
                    break
                self.tunings += 1
                self.note(f"tuning the {self.model}: {spec}")
                break
            elif self.screen.has("Tap to start tuning"):
                label = min((t for t in self.screen.front() if t.text == spec and t.x < TUNE_LABEL_LEFT),
                            key=lambda t: t.y, default=None)
                if not label:
                    break
                self.look(f"tap {label.x} {label.y}")
                if self.screen.has("Tap to start tuning") and not self.talking():
                    # Tuned all the way, or short of data: the next spec's turn comes next time.
                    self.tunings += 1
                    break
            elif self.screen.has("Tune a Model"):
                row = self.tune_row()
                if not row:
                    break
                self.look(f"tap {row.x} {row.y}")
            else:
                break
        while self.talking():
            self.enter()
        self.leave_to_base()

    def tune_minutes(self):
        """How long the crew says that the tuning would take, in minutes: "Done in about 2d", "6h" or "1h 30m"."""
        said = next((TUNE_TIME.search(t.text) for t in self.screen.front() if TUNE_TIME.search(t.text)), None)
        if not said:
            return 0
        return sum(int(count) * MINUTES_IN[unit] for count, unit in TIME_PARTS.findall(said.group(1)))

    def tune_row(self):
        """The car's model in the list of models to improve. The list puts the highest rank first and shows six rows,
        so a model of a lower rank shows once the down key has moved the cursor, and the list with it, far enough."""
        for _ in range(MOST_TUNE_ROWS):
            row = next((t for t in self.screen.front() if t.form == "SubForm" and
                        (t.text == self.model or self.model.startswith(t.text + " "))), None)
            if row or not self.screen.has("Tune a Model"):
                return row
            self.look("key down")
        return None

    def car_finished(self):
        if self.old_cars:
            self.selling = True
            self.fitting_due = True
