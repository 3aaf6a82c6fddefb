"""The first loop of a new game, played by the executable from a script of inputs (first-loop.input): the
consent panel, then the register, the first generator and the first shelf paid for, the shelf stocked, customers
served and their money taken. The saved game is read back and checked.

Run by CTest with the game's path:  python3 tests/scenarios/test_first_loop.py build/nibbolt
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = None  # set from the command line

START_MONEY = 40  # what a new game gives: enough for the register, the first generator and shelf and an upgrade
PAID = 10 + 10 + 10  # the register, GENERATOR_A_1 and SHELF_1 at rank 1
APPLE_PRICE = 1  # a one-node product at income multiplier 1 and rank 1
APPLES_BROUGHT = 8  # two full stacks of four


def without_dates(value):
    """The record without its wall-clock dates (the income timer starts at the real time of the run)."""
    if isinstance(value, dict):
        return {k: without_dates(v) for k, v in value.items()}
    if isinstance(value, list):
        return [without_dates(v) for v in value]
    if isinstance(value, str) and re.match(r"\d{4}-\d\d-\d\dT", value):
        return "<date>"
    return value


def play(seconds, data_dir, screenshot=None):
    command = [GAME, "--headless", "--seed", "1", "--seconds", str(seconds), "--data-dir", data_dir,
               "--input", os.path.join(HERE, "first-loop.input")]
    if screenshot:
        command += ["--screenshot", screenshot]
    run = subprocess.run(command, capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        raise AssertionError("the game failed:\n" + run.stderr[-3000:])
    with open(os.path.join(data_dir, "prefs.json"), encoding="utf-8") as f:
        return json.loads(json.load(f)["SavedGame"]), run.stderr


class FirstLoop(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.save, cls.log = play(90, cls.dir.name)
        cls.market = cls.save["Markets"]["FruitOasis"]

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_the_first_three_objects_are_bought_and_the_next_one_is_on_offer(self):
        self.assertTrue(self.market["CashRegisterData"]["IsUnlocked"])
        self.assertTrue(self.market["GeneratorsData"]["GENERATOR_A_1"]["IsUnlocked"])
        self.assertTrue(self.market["ShelvesData"]["SHELF_1"]["IsUnlocked"])
        self.assertTrue(self.market["GeneratorsData"]["GENERATOR_B_1"]["IsUnlockable"])
        self.assertFalse(self.market["GeneratorsData"]["GENERATOR_B_1"]["IsUnlocked"])

    def test_the_first_money_taken_ended_the_tutorial(self):
        self.assertTrue(self.save["JoystickFTUEDone"])
        self.assertFalse(self.save["FTUEInProgress"])

    def test_the_money_is_what_was_left_and_what_the_apples_sold_for(self):
        left = START_MONEY - PAID
        money = self.save["Player"]["CurrentMoney"]
        in_register = self.market["CashRegisterData"]["CurrentMoney"]
        on_shelf = self.market["ShelvesData"]["SHELF_1"]["CurrentStock"]
        sold = (money + in_register - left) // APPLE_PRICE
        self.assertEqual((money + in_register - left) % APPLE_PRICE, 0)
        self.assertGreater(money, left, "the mascot took money from the register")
        self.assertGreaterEqual(sold, 1)
        self.assertLessEqual(sold + on_shelf, APPLES_BROUGHT)

    def test_nothing_went_wrong_on_the_way(self):
        errors = [line for line in self.log.splitlines() if "[error]" in line.lower()]
        self.assertEqual(errors, [])

    def test_the_same_seed_plays_the_same_game(self):
        with tempfile.TemporaryDirectory() as again:
            save, _ = play(90, again)
        self.assertEqual(save["Player"], self.save["Player"])
        self.assertEqual(without_dates(save["Markets"]), without_dates(self.save["Markets"]))


if __name__ == "__main__":
    GAME = os.path.abspath(sys.argv.pop(1))
    unittest.main()
