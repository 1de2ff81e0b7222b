"""What the player knows of the game's screens, and the rules by which it plays."""

import re
from datetime import datetime, timezone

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
# The store's rows of parts, so far apart, of which so many show; part names lie left of this. The list of a slot
# holds at most so many parts.
PART_ROW_STEP = 40
PART_ROWS = 5
MOST_PART_ROWS = 30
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
# A mark says only roughly what a road costs a body against the field that races there; the rounds say it plainly. A
# round is lost where the car places in the back half of the field of eight (a place or two off the podium is still the
# driver's pace, which the next body would not mend). Where the car's body suits a road of the championship badly
# (× or △) and has lost each of its last so many rounds there, the road counts as lost, worth nothing, for every body
# that suits it no better: a body tuned round by round stays ahead in its specs of a new one that suits the road, but
# not in the rounds that it keeps losing. The results heading of a round of a grand prix gives the round's number, and
# its road comes from the list of roads that the entry window showed.
LOSING_PLACE = 4
LOST_ROUNDS = 4
BADLY_SUITED = ["×", "△"]
ROUND_RESULTS = re.compile(r"^R(\d+) .+ Results$")
MODELS_TO_BROWSE = 40
# Models that the player tries to decide on, best first, when the game will not build the first: it costs too much.
MODELS_TO_TRY = 3
# Windows and talks that the player passes through to start a tuning.
TUNE_STEPS = 8
# A crew at work on a tuning mends no car, and each step of a model takes longer than the last, from a quarter of an
# hour to days: the player starts none that the crew says would take longer than this, in minutes, since its one crew
# must keep the car that races in repair (a car raced unmended all day in the Master Championship is a wreck).
TUNE_LONGEST = 6 * 60
TUNE_TIME = re.compile(r"Done in about (.+)")
TIME_PARTS = re.compile(r"(\d+)\s*([dhms])")
MINUTES_IN = {"d": 24 * 60, "h": 60, "m": 1, "s": 1 / 60}
# The list of models to improve holds every model that can be tuned, and the player moves down it at most so far.
MOST_TUNE_ROWS = 40
# What is said when the crew is already at work.
CREW_BUSY = "has its hands full"
# The list of models runs along the bottom of the window below this line, a model's price under its name; it is dragged
# sideways to show the rest, about five models a drag, towards its end and then back to its start, each way until a
# drag shows nothing new, since the list grows with every body and kit that the team finds.
MODEL_LIST_TOP = 400
MODEL_LIST_DRAGS = {"towards the end": (420, 490, 60, 490), "towards the start": (60, 490, 420, 490)}
MOST_MODEL_LIST_DRAGS = 20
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
# The view still drifts (a word that interrupts a placing leaves the next drag to move the view), so before the player
# touches or builds anything on the map it brings the view home: it drags the view into the map's lower left corner,
# where the camera stops whatever the view was, and from there pans it to the view of a new base. A pan moves the
# finger a step at a time and ends with a step of one pixel, so that the view does not glide on after the release:
# from the corner, the same pans give the same view. A drag's glide has ended after so many frames.
VIEW_TO_CORNER = (100, 500, 400, 200)
VIEW_TO_CORNER_DRAGS = 10
GLIDE_FRAMES = 20
VIEW_HOME_PANS = [(380, 250, 90, 371), (380, 250, 90, 371), (300, 300, 242, 332)]
PAN_STEP = 40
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
# Pans from the home view, each followed by a sweep, when the balloon is not in the home view: up the path towards the
# yard, down towards the road, and to either side.
VIEW_SEARCH_PANS = [(300, 250, 100, 450), (100, 450, 300, 250), (200, 250, 200, 500), (200, 500, 200, 250),
                    (400, 380, 100, 380), (100, 380, 400, 380)]
FUEL_SWEEP = [(x, y) for y in range(120, 640, 40) for x in range(20, 470, 40)]
REPAIR_WAIT = "30m"
# What the window that sends the car off says of a car too broken for the Hall of Fame.
BROKEN_CAR = "Repair it first."
# An upgrade keeps the builders busy for a quarter of an hour, in days.
UPGRADE_DAYS = 16 / 1440
# The shops open from the tab at the right edge of the base: the car shop sells parts, the item shop supplies and
# buildings, the treasure shop takes GP medals only. Each lists its goods a row at a time.
SHOP_TAB = (465, 320)
SHOPS = {"Car Shop": (410, 150), "Item Shop": (410, 240), "Medal Shop": (410, 325)}
GOODS_TOP, GOODS_BOTTOM = 250, 470
GOODS_NAME_RIGHT = 250
GOODS_SCROLLS = 45
OWNED_LABEL = "Have"
# Presses that change nothing, after which the list has ended: two goods in a row may share a description.
GOODS_END_PRESSES = 3
MEDALS_SHORT = ["Not enough GP medals", "Not enough GP Medals", "Medals short"]
# The player sees to its science after so many races: once it has so much money it buys a Laboratory, then it buys
# bananas with its GP medals, so many at a visit, and has the laboratory raise the technology of its car's style. Once
# the laboratory stands, it looks after every race whether it is idle, and then has it research at once.
RACES_BETWEEN_SCIENCE = 4
LABORATORY_MONEY = 20000
FUEL_UPGRADE_MONEY = 60000
# The fuel upgrades, once the fuel has run short (or every four races for a rich team). A pump that is being upgraded
# draws nothing and loses what it held, and its upgrade takes longer at every level (a quarter of an hour, half an hour,
# an hour, three hours, and so on), so upgrading it each time the fuel ran short kept it in the builders' hands and the
# team withdrew from round after round; a tank that is being upgraded still holds and takes fuel. So the player
# upgrades the tank when the pump has filled it since the last fuel upgrade (the pump kept up, but the tank held too
# little for the rounds in a row), and else the pump, but only while the fuel left after the last race would carry the
# team through the races that it runs at its pace while the upgrade lasts, and so many more. The fuel that a race takes
# and the fuel in stock show as the team sets off ("5.4 oz. / 33.8"). It starts one fuel upgrade at a time, and none
# before the last one's time, as its card gave it, has passed.
FUEL_RESERVE_RACES = 1
# A rich team's fuel upgrade, while the fuel holds out, takes at most so long: the tank's longer upgrades (six hours,
# twelve, a day) kept the builders from the Data Shed and the laboratory (a career so played took 40 races for the
# Passport Series, where the same career without fuel upgrades took 10).
SPARE_FUEL_UPGRADE_MINUTES = 60
# Races after which the player touches for a card again that its touches did not open.
FUEL_CARD_MISSED_RACES = 10
FUEL_USE = re.compile(r"(\d[\d,]*(?:\.\d+)?) ?oz\.")
FUEL_STOCK = re.compile(r"\d[\d,]*(?:\.\d+)?")
# The team's pace: the middle of the gaps between its last so many races, a long wait for fuel weighing no more than a
# short one; until it has raced so often, a race every so many minutes.
RACES_FOR_PACE = 9
RACE_MINUTES = 20
# Research data pays for the tuning, and a Data Shed makes it: the player buys one (on sale from team rank 6) once it
# has so much money, and builds it on the lawn beside the path (it makes nothing without one), a few plots along from
# the pump: a touch collects from the nearest balloon, and the shed's must not take the touches meant for the pump's.
# It collects from the shed after every race, where its card last opened (the touches that look for the pump's balloon
# find it too); a facility takes another touch after so many frames.
DATA_SHED_MONEY = 8000
CROP_FRAMES = 70
# The game lets a facility stand on the path itself, and one there cuts the path for all that lies beyond it: the fuel
# tank and the pump at the path's far end would then be reached from nowhere, the tank's capacity would no longer
# count, and the pump would make nothing. So the shed goes only on the row of lawn plots that the path runs along,
# never on a plot of the path (its row, and the column that runs down to the gate). Along that row the builders' hut,
# the pump, the tank and the vending machines stand: the plot between the tank and the machines is the one left free.
PATH_ROW = 36
PATH_COLUMN = 30
SHED_GOALS = [(column, PATH_ROW - 1) for column in (27, 30, 29)]
# A facility that is held moves under the finger, but the view scrolls on whenever the finger comes near an edge, and a
# drag that starts off the facility moves the facility the other way instead: a drag towards a plot beyond the view
# loses it. So the player builds the shed in the view about the home view that shows the pump's end of the path in its
# middle (the fifth), where the facility is held at first in the middle of the view, and it keeps every drag inside a
# margin of the map's edges; where the game names no free plot under the facility, the player knows the plot from the
# cells that it moved.
SHED_VIEW = 4
SHED_HELD = (240, 355)
SAFE_MAP_AREA = (60, 150, 420, 620)
SHED_LAWN = [(240, 355 - 30 * step) for step in range(1, 5)]
# What the game asks, or says once, when the plot is not linked to the path; and what a facility's card says when it is
# cut off.
NO_PATH_QUESTION = "No path leads there"
NO_PATH_TALK = "No path leads to that"
CUT_OFF = "No path from the entrance"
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
# The store holds ten things, and more with a warehouse; parts on a car take no room. Where it holds more than its room,
# the game throws out what is beyond it a day later, the least valuable first. The prizes of the championships fill it
# past its room: a player that bought no more than the store had room for bought nothing from the National Championship
# on (a career's store held 10 to 13 things in room for 10 for 120 races), so the player buys all the same, and buys
# again a part that it lost.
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
# The hall of fame's car page enters the shown car by the first icon of its command strip, whose label is a picture.
FAME_ENTRY_ICON = (116, 520)
FAME_CAR_PAGE = re.compile(r"^Car to Enter (\d+)/(\d+)$")
# What the crew's card says that it is doing.
CREW_AT_WORK = re.compile(r"^\w+ .+: \d+%$")
CREW_TUNING = "Tuning "
# The crew's card stops its work with this; the game asks first, and gives back the research data that it took.
STOP_WORK = "Stop"
# A round is told with its place; the last round of a grand prix is told only by the standings that it leaves (or by
# the title), so its place comes from the table of its results, where the team's name stands in its row.
PLACED = re.compile(r"We finished (\d+)(?:st|nd|rd|th)")
SERIES_ENDED = re.compile(r"We end (.+) (\d+)(?:st|nd|rd|th) overall\.")
RESULTS = " Results"
ROUND_OFFER = re.compile(r"Enter the (.+)\? Yes No")
CHAMPIONS = re.compile(r"(?:the champions of the|we've won) (.+?)!")
# The game's frames a second on the base and in races, by which frames played become in-game time.
FRAMES_PER_SECOND = 20

TEXT_LINE = re.compile(r'^\s*(-?\d+)\s+(-?\d+)\s+(\d+)x(\d+)\s+"(.*)"(?:\s\s(\S+))?( \(behind\))?$')


def on_map(x, y):
    """A place kept inside the part of the screen that shows the base."""
    return (min(max(x, MAP_AREA[0]), MAP_AREA[2]), min(max(y, MAP_AREA[1]), MAP_AREA[3]))


def pan(x0, y0, x1, y1):
    """The commands that move a finger from one place to another without letting the view glide on."""
    steps = max(1, max(abs(x1 - x0), abs(y1 - y0)) // PAN_STEP)
    commands = [f"press {x0} {y0}", "wait 2"]
    for step in range(1, steps):
        commands += [f"press {x0 + (x1 - x0) * step // steps} {y0 + (y1 - y0) * step // steps}", "wait 2"]

    def toward(start, end):
        return (end > start) - (end < start)

    commands += [f"press {x1 - toward(x0, x1)} {y1 - toward(y0, y1)}", "wait 2", f"press {x1} {y1}", "wait 7",
                 "release", f"wait {GLIDE_FRAMES}"]
    return commands


def pump_plots():
    """Places on the lawn behind the workshop, row by row, to which the held pump is dragged until one is free."""
    return [(x, y) for y in PUMP_LAWN_ROWS for x in PUMP_LAWN_COLUMNS]
