"""A few minutes of the fully staffed Pizzeria, played by the executable with the mascot's round of inputs
(scripts/staffed-round): the assistants stock, the buyers pay, the assistants fall asleep and the mascot wakes
them, the money it takes from the register rises, and nothing goes wrong. The run's own report is read.

Run by CTest with the game's path:  python3 tests/scenarios/test_staffed_market.py build/nibbolt
"""
import importlib.util
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("staffed_run", os.path.join(HERE, "..", "..", "scripts", "staffed-run.py"))
staffed_run = importlib.util.module_from_spec(spec)
spec.loader.exec_module(staffed_run)
GAME = None  # set from the command line
SECONDS = 240
EVERY = 60


class StaffedMarket(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.reports, cls.problems, cls.status = staffed_run.play(GAME, SECONDS, EVERY)

    def test_the_run_ends_well_with_a_report_every_minute(self):
        self.assertEqual(self.status, 0, "\n".join(self.problems[-10:]))
        self.assertEqual([r["seconds"] for r in self.reports][:SECONDS // EVERY],
                         list(range(EVERY, SECONDS + 1, EVERY)))

    def test_nothing_went_wrong_on_the_way(self):
        self.assertEqual(self.reports[-1]["errors"], 0)
        self.assertEqual([p for p in self.problems if p.startswith("[error]")], [])

    def test_the_money_rises_every_minute_after_the_first(self):
        money = [r["money"] for r in self.reports[:SECONDS // EVERY]]
        for before, after in zip(money, money[1:]):
            self.assertGreater(after, before, money)

    def test_every_assistant_stocks_falls_asleep_and_is_woken(self):
        work = self.reports[-1]["work"]
        for name in staffed_run.ASSISTANTS:
            with self.subTest(name):
                self.assertGreater(work[name]["deliveries"], 0)
                self.assertGreater(work[name]["sleeps"], 0)
                self.assertGreater(work[name]["wake-ups"], 0)


if __name__ == "__main__":
    GAME = os.path.abspath(sys.argv.pop(1))
    unittest.main()
