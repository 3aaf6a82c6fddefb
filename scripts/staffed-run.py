"""Plays the fully staffed Pizzeria headless with the mascot's round (scripts/staffed-round) and reads the run's
report: shared by scripts/staffed-hour and the scenario test of a few minutes."""
import json
import os
import pathlib
import re
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
SAVE = ROOT / "assets" / "testsaves" / "1.1-Market5UnlockedFull.json"  # every assistant of the Pizzeria hired
PIZZERIA = 3  # the save's number for the market it plays
ASSISTANTS = ["Servant_SERVANT_1", "Servant_SERVANT_2", "Chef_CHEF_1", "Chef_CHEF_2"]
REPORT = re.compile(r"^report at (\d+) s: money (-?\d+), errors (\d+), rss (\d+) kB(.*)$")
WORK = re.compile(r"; (\S+) (\d+) deliveries (\d+) sleeps (\d+) wake-ups")


def parse(stderr):
    """The report lines as dicts, and the warning and error lines."""
    reports, problems = [], []
    for line in stderr.splitlines():
        if line.startswith("[warning]") or line.startswith("[error]"):
            problems.append(line)
        match = REPORT.match(line)
        if not match:
            continue
        work = {name: {"deliveries": int(d), "sleeps": int(s), "wake-ups": int(w)}
                for name, d, s, w in WORK.findall(match.group(5))}
        reports.append({"seconds": int(match.group(1)), "money": int(match.group(2)),
                        "errors": int(match.group(3)), "rss": int(match.group(4)), "work": work})
    return reports, problems


def play(game, seconds, every, seed=1, on_start=None):
    """Runs the game; returns its reports, its warning and error lines and its exit status."""
    save = json.loads(SAVE.read_text())
    save["CurrentMarket"] = PIZZERIA
    with tempfile.TemporaryDirectory() as data:
        (pathlib.Path(data) / "prefs.json").write_text(json.dumps({"SavedGame": json.dumps(save)}))
        script = pathlib.Path(data) / "round.input"
        script.write_text(subprocess.run([str(ROOT / "scripts" / "staffed-round"), str(seconds)],
                                         capture_output=True, text=True, check=True).stdout)
        run = subprocess.Popen([str(game), "--headless", "--seconds", str(seconds), "--input", str(script),
                                "--data-dir", data, "--seed", str(seed)],
                               stderr=subprocess.PIPE, text=True, env={**os.environ, "NIBBOLT_REPORT": str(every)})
        if on_start:
            on_start(run)
        _, stderr = run.communicate()
    reports, problems = parse(stderr)
    return reports, problems, run.returncode
