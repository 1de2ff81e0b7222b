"""The crew's room: the driver's training and odd jobs, and the money that the team may spend."""

import re

from career.rules import (
    CREW_AT_WORK,
    CREW_TUNING,
    MOST_TRAININGS,
    ODD_JOBS,
    STOP_WORK,
    TRAININGS,
    TRAINING_RESERVE,
)


class Crew:
    """Mixed into the player, whose state its methods keep."""

    def crew_page(self):
        work = [t.text for t in self.screen.front() if CREW_AT_WORK.match(t.text)]
        if self.building and self.cars and not any(w.startswith(("Building", "Designing")) for w in work):
            # The word that the car was finished may come while a race plays; the crew's card tells all the same.
            self.cars += 1
            self.building = False
            self.note("the crew has finished the new car")
            self.car_finished()
        if self.stop_tuning:
            self.stop_tuning = False
            tuning = next((w for w in work if w.startswith(CREW_TUNING)), None)
            if tuning and self.screen.has(STOP_WORK, exact=True):
                # The game asks whether to stop, and the player's answer to a question is yes.
                self.note(f"stopping the crew's work, to mend or replace the car: {tuning}")
                return self.tap(STOP_WORK)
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
        """The money that the player may spend on the team: what it has beyond a licence fee and a model's price that
        it saves for."""
        return max(self.money - self.licence_fee - self.model_fund, 0)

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
