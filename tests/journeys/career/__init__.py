"""The parts of the career player, tests/journeys/career_play.py."""
